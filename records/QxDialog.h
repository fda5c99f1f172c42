#pragma once
// The program's dialog bases. Every dialog derives from CqxDialog, every property page
// from CqxPropertyPage, every property sheet from CqxPropertySheet, the main form from
// CqxFormView. They are built from control tables (platform/DlgTemplate.h, usage there),
// translate themselves through the language file before the data exchange, and keep OK
// unusable while editing is not permitted (CZelvoApp::m_bBearbeitbar 0): the button is
// disabled, and Enter, accept() or EndDialog(IDOK) end nothing either.
#include "platform/DlgTemplate.h"
#include "platform/PropertySheet.h"

#include <QBrush>
#include <QFont>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

// One entry of a dialog's colour table: a control's background colour and its brush.
struct CIDColor {
    UINT m_nID = 0;
    BOOL m_bAktiv = FALSE;
    std::unique_ptr<QBrush> m_pBrush; // owned; replaced when the colour changes
    COLORREF m_farbe = 0;
    // what the colour replaced (active, inactive, disabled), put back when it is switched off
    QBrush m_aAlterHintergrund[3];
    bool m_bAltesAutoFill = false;
    bool m_bGemerkt = false; // the three brushes above hold what the control had
};

// Whether editing is permitted now (no application object: yes).
bool IstBearbeitbar();

class CqxDialog : public CDialog
{
public:
    explicit CqxDialog(const SDlgTemplate& vorlage, QWidget* pParent = nullptr);
    ~CqxDialog() override;

    UINT m_nIDD;                          // template id, section of the language file
    int m_nSprachVariante = 0;            // second number of the language section
    unsigned char m_bButtonsBehalten = 0; // OK stays usable without edit permission
    UINT m_nIconID = 0;                   // command whose toolbar image becomes the dialog icon
    std::vector<CIDColor> m_aFarben;

    int DoModal() override { return CDialog::DoModal(); }
    // Translation, OK off without edit permission, data exchange, icon.
    BOOL OnInitDialog() override;

    // Gives a control a background colour, or takes it away (the entry stays for later).
    void SetzeFarbe(UINT nID, COLORREF farbe, bool bAn);
    // The brush of a control with an active colour entry; nullptr: the default.
    const QBrush* OnCtlColor(UINT nID) const;
    // The dialog's Courier font (Liberation Mono) at the dialog font's height for a control.
    void SetzeCourierFont(UINT nID);
    void EnableControl(UINT nID, BOOL bEnable);
    void ShowControl(UINT nID, int nCmdShow);
    void CopyToClipboard(const std::string& text);
    std::string PasteFromClipboard();

    void done(int r) override;

protected:
    bool m_bOkGesperrt = false; // set at initialisation without edit permission
    std::optional<QFont> m_fontCourier;
};

class CqxPropertyPage : public CPropertyPage
{
public:
    explicit CqxPropertyPage(const SDlgTemplate& vorlage);
    UINT m_nIDD;
    int m_nSprachVariante = 0;

    BOOL OnInitDialog() override;
    // Only while editing is permitted; otherwise ignored, so Apply never turns on.
    void SetModified(BOOL bChanged = TRUE) override;
    void SetzeCourierFont(UINT nID);
    void EnableControl(UINT nID, BOOL bEnable);

protected:
    std::optional<QFont> m_fontCourier;
};

class CqxPropertySheet : public CPropertySheet
{
public:
    explicit CqxPropertySheet(const std::string& caption, QWidget* pParent = nullptr, int nStartSeite = 0);
    // OK off without edit permission, then the pages.
    BOOL OnInitDialog() override;
    void done(int r) override;

protected:
    bool m_bOkGesperrt = false;
};

class CqxFormView : public CFormView
{
public:
    explicit CqxFormView(const SDlgTemplate& vorlage, QWidget* pParent = nullptr);
    UINT m_nIDD;
    int m_nSprachVariante = 0;
    // Translation first, then the data exchange.
    void OnInitialUpdate() override;
};

// Free functions used program-wide.
// Enables or disables the child with that id of a window built from a template.
void EnableDlgItem(QWidget* pFenster, UINT nID, BOOL bEnable);
// Selects the first item whose item data (Qt::UserRole) equals the value; FALSE and the
// selection unchanged when none does.
BOOL SelectComboItemByData(QComboBox* pCombo, long long nDaten);
BOOL CopyTextToClipboard(QWidget* pOwner, const std::string& text);
std::string GetClipboardText(QWidget* pOwner);
// "20240315" -> "15.03.2024", "202403151430" -> "15.03.2024 14:30", seconds only when not 0.
std::string FormatDatumZeit(const std::string& datum);
// The value under the key, "" when missing (the map is not changed).
std::string GetMapWert(const std::map<std::string, std::string>& map, const std::string& key);
