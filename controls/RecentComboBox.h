#pragma once
// A combo box with a list of recently used entries and an editor for that list (Ctrl+E).
// The owner loads the list from its profile entries when the dialog opens
// (SetRecentList) and stores GetRecentList when the dialog closes with OK.
#include "platform/WinTypes.h"

#include <QComboBox>
#include <QDialog>

#include <string>

class QPlainTextEdit;

// Empties the combo and adds the '|'-separated entries up to the first empty one.
void FillRecentList(QComboBox* pCombo, const std::string& strList);
// The list to store: the trimmed current text first, then at most 15 other entries in
// list order, joined by '|'.
std::string GetRecentList(QComboBox* pCombo);

class CRecentComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CRecentComboBox(QWidget* pParent = nullptr);

    // List key "COMBO_" + name and the list the editor offers when the combo is empty.
    void SetListName(const std::string& strName, const char* pszDefaultList = nullptr);
    void SetRecentList(const std::string& strList) { FillRecentList(this, strList); }
    // The list editor; the text the user typed stays in the combo.
    void EditList();
    // The window text, trimmed (the control is not changed).
    std::string CleanText() const;
    // The window text, as the dialogs read it.
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);

    std::string m_strListKey;
    std::string m_strDefaultList;

protected:
    bool eventFilter(QObject* pObj, QEvent* e) override;
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool IstEditierKuerzel(QEvent* e) const;
    void ZeigeAnfang();
};

// The editor of a recent list: one line per entry.
class CEditRecentListDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CEditRecentListDlg(QWidget* pParent = nullptr);
    // Shows the dialog with m_strText; IDOK with the edited text in m_strText, else IDCANCEL.
    int DoModal();

    std::string m_strText; // lines separated by CR LF
    QPlainTextEdit* m_pEdit = nullptr;
};
