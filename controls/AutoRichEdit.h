#pragma once
// A rich-text edit that is filled with RTF text (help and tips texts).
#include <QTextEdit>

#include <string>

class CAutoRichEditCtrl : public QTextEdit
{
    Q_OBJECT
public:
    explicit CAutoRichEditCtrl(QWidget* pParent = nullptr);
    // Replaces the contents with the RTF text (plain text when it is not RTF) and shows
    // its beginning.
    void SetRTF(const std::string& strRTF);
};
