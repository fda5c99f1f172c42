#pragma once
// CSollEdit: an edit that shows its requirement text in reading form ("1.0_LE" as "<= 1"),
// centred on one line with an ellipsis when it is too long, in its own copy of the default
// GUI font. The text itself (GetText/setText) stays the stored requirement.
//
//     CSollEdit m_soll;                      // member of a dialog
//     BindeControl(IDC_SOLL, &m_soll);       // at the edit's place (read-only in the table)
//     m_soll.setText(fromAnsi(strAnforderung));
#include "platform/zeichnen/CDC.h"

#include <QLineEdit>

#include <string>

class CSollEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CSollEdit(QWidget* pParent = nullptr);
    ~CSollEdit() override;

    std::string GetWindowText() const;
    // The text as it is shown.
    std::string GetAnzeigeText() const;
    // Draws the reading form into the rectangle of a DC.
    void Zeichne(CDC& dc, const CRect& r);

    LOGFONT m_lf;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    CFont m_font;
};
