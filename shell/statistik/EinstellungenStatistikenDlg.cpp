/*
 * Keeps the statistics print options in the "Statistiken" section of the profile and lets the user
 * edit them as check boxes. Laden fills a CStatistikEinstellungen from the profile, DoDataExchange
 * couples its fields to the boxes, and Speichern writes them back. The exchange itself stores
 * nothing, so a change lasts only once Speichern has run. The ten numbered options are tied
 * together by index alone: control id, array element and profile key must agree.
 */
#include "shell/statistik/EinstellungenStatistikenDlg.h"

#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

#include <cstdio>

namespace
{
using C = CEinstellungenStatistikenDlg;

// The offset after IDC_PRINT0 is the index into m_abPrint and the number in the key: "Sollwerte
// ausgeben" has offset 4, so it sets m_abPrint[4] and is stored as Print04. Renumbering a row
// would give settings already stored another meaning.
const SDlgControl kControls[] = {
    {C::IDC_FIRMENLOGO, DlgKind::CheckBox, "Firmenlogo drucken", 10, 10, 280, 10},
    {C::IDC_STATISTIKDRUCK, DlgKind::CheckBox, "Anforderungsgerechte Prüfungen (%) drucken", 10, 24, 280, 10},
    {C::IDC_LEERE_SPALTEN, DlgKind::CheckBox, "Leere Spalten in der Statistik ausgeben:", 10, 40, 280, 10},
    {C::IDC_PRINT0 + 0, DlgKind::CheckBox, "Mittelwert ausgeben", 22, 56, 268, 10},
    {C::IDC_PRINT0 + 1, DlgKind::CheckBox, "Standardabweichung ausgeben", 22, 69, 268, 10},
    {C::IDC_PRINT0 + 2, DlgKind::CheckBox, "Variationskoeffizient ausgeben", 22, 82, 268, 10},
    {C::IDC_PRINT0 + 3, DlgKind::CheckBox, "Werktyp. Sieblinie ausgeben", 22, 95, 268, 10},
    {C::IDC_PRINT0 + 4, DlgKind::CheckBox, "Sollwerte ausgeben", 22, 108, 268, 10},
    {C::IDC_PRINT0 + 5, DlgKind::CheckBox, "Minimum ausgeben", 22, 121, 268, 10},
    {C::IDC_PRINT0 + 6, DlgKind::CheckBox, "Maximum ausgeben", 22, 134, 268, 10},
    {C::IDC_PRINT0 + 7, DlgKind::CheckBox, "Streuung  ausgeben", 22, 147, 268, 10},
    {C::IDC_PRINT0 + 8, DlgKind::CheckBox, "5% Quantil ausgeben (nur sinnvoll bei mindestens 20 Prüfnummern)", 22, 160,
     268, 10},
    {C::IDC_PRINT0 + 9, DlgKind::CheckBox, "10% Quantil ausgeben (nur sinnvoll bei mindestens 10 Prüfnummern)", 22, 173,
     268, 10},
    {IDOK, DlgKind::DefPushButton, "OK", 180, 193, 52, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 238, 193, 52, 14},
};
const SDlgTemplate kVorlage = {C::IDD, "Einstellungen für die Statistiken", 298, 214, kControls};

const char* const kSektion = "Statistiken";

std::string PrintSchluessel(size_t i)
{
    // Two digits at least, so index 3 gives "Print03". The 16 bytes hold "Print", the ten digits
    // of the largest int and the terminator.
    char name[16];
    std::snprintf(name, sizeof name, "Print%02d", int(i));
    return name;
}

// Reduces any stored number other than 0 to 1, so a hand-edited 5 counts as ticked. Without an
// application object the default passes through the same reduction.
int Lies(const char* key, int vorgabe)
{
    CZelvoApp* app = ZelvoApp();
    return (app ? app->GetProfileInt(kSektion, key, vorgabe) : vorgabe) != 0 ? 1 : 0;
}
} // namespace

void CStatistikEinstellungen::Laden()
{
    m_bStatistikdruck = Lies("statistikdruck", 0);
    m_bFirmenlogo = Lies("firmenlogodrucken", 0);
    m_bLeereSpalten = Lies("PrintEmpty", 0);
    // A freshly constructed object supplies the default of each numbered option, while the three
    // options above default to off.
    const CStatistikEinstellungen vorgabe;
    for (size_t i = 0; i < m_abPrint.size(); ++i)
        m_abPrint[i] = Lies(PrintSchluessel(i).c_str(), vorgabe.m_abPrint[i]);
}

bool CStatistikEinstellungen::Speichern() const
{
    CZelvoApp* app = ZelvoApp();
    if (!app)
        return false;
    bool ok = app->WriteProfileInt(kSektion, "firmenlogodrucken", m_bFirmenlogo ? 1 : 0);
    // The write stands before "&& ok", so an earlier failure doesn't skip the remaining keys.
    ok = app->WriteProfileInt(kSektion, "statistikdruck", m_bStatistikdruck ? 1 : 0) && ok;
    ok = app->WriteProfileInt(kSektion, "PrintEmpty", m_bLeereSpalten ? 1 : 0) && ok;
    for (size_t i = 0; i < m_abPrint.size(); ++i)
        ok = app->WriteProfileInt(kSektion, PrintSchluessel(i), m_abPrint[i] ? 1 : 0) && ok;
    // Reported once after all writes, however many failed; values already written stay.
    if (!ok)
        ZMessageBox(TranslateMsg(5990, "Die Einstellungen konnten nicht gespeichert werden.") + "\n\n  '" +
                        app->m_einstellungen.m_strIniPfad + "'",
                    MB_OK | MB_ICONERROR);
    return ok;
}

CEinstellungenStatistikenDlg::CEinstellungenStatistikenDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent)
{
    m_bButtonsBehalten = 1;
}

void CEinstellungenStatistikenDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_FIRMENLOGO, m_einstellungen.m_bFirmenlogo);
    DDX_Check(pDX, IDC_STATISTIKDRUCK, m_einstellungen.m_bStatistikdruck);
    DDX_Check(pDX, IDC_LEERE_SPALTEN, m_einstellungen.m_bLeereSpalten);
    for (size_t i = 0; i < m_einstellungen.m_abPrint.size(); ++i)
        DDX_Check(pDX, IDC_PRINT0 + int(i), m_einstellungen.m_abPrint[i]);
}
