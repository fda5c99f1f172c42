/*
 * Asks for the mass of the long grains and shows its share of the reference mass beside the
 * requirement and the verdict. One implementation serves two test kinds: the constructors choose
 * the template and the entry key, and the key decides which side-test entry of the record supplies
 * the requirement. On opening, requirement, mass and reference mass go into the model before the
 * first calculation; Uebernehme later hands out the field text and status that the last
 * calculation left.
 */
#include "testentry/gleisschotter/Laenger100Dlg.h"

#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "testentry/gemeinsam/PruefBild.h"
#include "testentry/gemeinsam/WertMangel.h"

namespace
{

enum {
    IDC_LG_MASSE = 1007,
    IDC_LG_ANTEIL = 1008,
    IDC_LG_SOLL = 1126,
    IDC_LG_NICHT_ERFUELLT = 1359,
    IDC_LG_ERFUELLT = 1360,
};

// Templates 501 and 535 hold the same controls.
const SDlgControl kLaenger100[] = {
    {IDC_STATIC, DlgKind::Static, "Körner länger\nals 100 mm\n[g]", 7, 7, 80, 26, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Anteil der Körner \nlänger als 100 mm\n[%]", 92, 7, 80, 26, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Anteil der Körner\nlänger als 100 mm\nSoll\n[%]", 177, 3, 80, 34, DLG_CENTER},
    {IDC_LG_MASSE, DlgKind::Edit, "", 17, 40, 60, 12, DLG_RIGHT},
    {IDC_LG_ANTEIL, DlgKind::Edit, "", 102, 40, 60, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_LG_SOLL, DlgKind::Edit, "", 187, 40, 60, 12, DLG_CENTER | DLG_READONLY},
    {IDC_LG_NICHT_ERFUELLT, DlgKind::Picture, "", 252, 40, 12, 12, DLG_HIDDEN},
    {IDC_LG_ERFUELLT, DlgKind::Picture, "", 252, 40, 12, 12, DLG_HIDDEN},
    {IDOK, DlgKind::DefPushButton, "OK", 160, 64, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 214, 64, 50, 14},
};
const SDlgTemplate kLaenger100Vorlage = {501, "Bestimmung der Körner mit einer Länge > 100 mm", 271, 85, kLaenger100};
const SDlgTemplate kLaenger100GSVorlage = {535, "Bestimmung der Körner mit einer Länge > 100 mm", 271, 85, kLaenger100};

} // namespace

CLaenger100Dlg::CLaenger100Dlg(QWidget* pParent) : CLaenger100Dlg(kLaenger100Vorlage, VA_100MM, pParent) {}

// Both public constructors end here, so the handler is registered once for either template; that
// works because the two share the same control ids.
CLaenger100Dlg::CLaenger100Dlg(const SDlgTemplate& vorlage, const char* key, QWidget* pParent)
    : CPruefDlg(vorlage, pParent), m_modell(key)
{
    OnEnKillFocus(IDC_LG_MASSE, [this] { Berechne(); });
}

CLaenger100GSDlg::CLaenger100GSDlg(QWidget* pParent) : CLaenger100Dlg(kLaenger100GSVorlage, VA_GS_LAENGER100, pParent)
{
}

void CLaenger100Dlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Zahl(pDX, IDC_LG_MASSE, m_modell.m_strMasse);
    DDX_Text(pDX, IDC_LG_ANTEIL, m_modell.m_strAnteil);
    DDX_Text(pDX, IDC_LG_SOLL, m_modell.m_strAnzeige);
}

BOOL CLaenger100Dlg::OnInitDialog()
{
    // Without a record the requirement is empty, but the dialog still opens and calculates the
    // share.
    const std::string anforderung =
        m_pVersuch ? std::string(StrFeld(m_pVersuch->GetNebenpruefung(m_modell.m_key), '|', 1)) : std::string();
    m_modell.Lies(m_strDaten, anforderung);
    // Lies does not set the reference mass, and without one Berechne gives no share. With 2000
    // here, a mass of 50.0 g becomes 2.5 %.
    m_modell.m_strBezugsmasse = m_strBezugsmasse;
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5250, "Körner länger 100 mm    Prüf-Nr.: ") +
                  (m_pVersuch ? m_pVersuch->GetFeldTeil(1, 0) : std::string()));
    Berechne();
    return TRUE;
}

void CLaenger100Dlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    // The mark can also mean a mass above the reference mass, found during the calculation. The
    // share then stays visible, but m_nBild is 0 and no verdict is shown.
    MarkiereMangel(*this, IDC_LG_MASSE, m_modell.m_nMangel);
    ZeigePruefBilder(*this, IDC_LG_ERFUELLT, IDC_LG_NICHT_ERFUELLT, m_modell.m_nBild);
}

bool CLaenger100Dlg::Uebernehme()
{
    // The digit in item 3 of the text is derived from the status ("8" gives 1, "9" gives 2,
    // anything else 0), so both must come from the same calculation.
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.m_strStatus;
    return true;
}
