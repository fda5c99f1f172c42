#pragma once
// The program's dialog bases. Every dialog derives from CqxDialog, every property page
// from CqxPropertyPage, every property sheet from CqxPropertySheet, the main form from
// CqxFormView. They are built from control tables (platform/fenster/DlgTemplate.h, usage there),
// translate themselves through the language file before the data exchange, and keep OK
// unusable while editing is not permitted (CZelvoApp::m_bBearbeitbar 0): the button is
// disabled, and Enter, accept() or EndDialog(IDOK) end nothing either.
#include "platform/fenster/DlgTemplate.h"
#include "platform/fenster/PropertySheet.h"

#include <QBrush>
#include <QFont>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

// The number fields of a dialog or page, bound with DDX_Zahl (or read and set through
// LiesZahlfeld/SetzeZahlfeld). A text the user typed that is not wholly a number
// (PruefeZahlEingabe: "12a", "1.894,2", "1e3") is marked in the red status colour when the
// field is left and counts as empty until it is corrected; OK is refused meanwhile, with the
// focus in the field. Texts the program put in (a stored record, values taken over) are read
// as before, leading number and all.
class CZahlfelder
{
public:
    virtual ~CZahlfelder() = default;
    // The text the calculation gets: "" while the field holds a typed non-number.
    std::string LiesZahlfeld(int nID);
    // Shows a value; a marked field keeps its typed text while the value is empty.
    void SetzeZahlfeld(int nID, const std::string& text);
    bool IstKeineZahl(int nID) const { return m_setKeineZahl.count(nID) != 0; }
    // A window with number cells of its own (a grid) adds them in these two.
    virtual bool HatKeineZahl() const { return !m_setKeineZahl.empty(); }
    // Focus into the first marked field (template order); false when none is marked.
    virtual bool ZeigeKeineZahl();
    // The reason a field's value judges nothing (a stored value that is no number, a negative
    // mass; empty: none), as its tooltip and in the status line, as a typed non-number's. A
    // field marked for a typed non-number keeps that reason.
    void SetzeGrund(int nID, const std::string& grund);
    // The window closes: the status line no longer shows a reason of its fields.
    void VergissGrundAnzeige();

protected:
    explicit CZahlfelder(CDlgFenster& fenster) : m_fenster(fenster) {}
    // The red status colour on or off.
    virtual void FaerbeZahlfeld(int nID, bool bAn) = 0;

private:
    void Markiere(int nID, bool bAn, const QString& grund = QString());
    // The status line after the mark of nID changed: its reason, or another marked field's
    // when it has none (left), or nothing.
    void ZeigeGrund(QWidget* w, int nID);
    CDlgFenster& m_fenster;
    std::set<int> m_setKeineZahl;
    std::map<int, QString> m_mapGrund; // every marked field's reason, typed or stored
};

// DDX_Text for a number field of a CqxDialog or CqxPropertyPage (CZahlfelder).
void DDX_Zahl(CDataExchange* pDX, int nID, std::string& wert);

class CqxDialog : public CDialog, public CZahlfelder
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
    void FaerbeZahlfeld(int nID, bool bAn) override;
    // The background a control shows: red while it holds no number, else its table colour.
    void ZeigeHintergrund(UINT nID);
    bool m_bOkGesperrt = false; // set at initialisation without edit permission
    std::optional<QFont> m_fontCourier;
};

class CqxPropertyPage : public CPropertyPage, public CZahlfelder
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
    void FaerbeZahlfeld(int nID, bool bAn) override;
    std::optional<QFont> m_fontCourier;
    std::map<int, CIDColor> m_mapZahlFarbe; // what the red mark replaced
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
