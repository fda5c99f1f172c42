/*
 * Collects constituents by name and mass, shows each one's share of the reference mass and judges
 * the total share against the requirement in the record. The rows are generated in a loop, and the
 * same id arithmetic ties controls to model rows in the exchange, the handlers and the marks.
 * Opening loads requirement and field, then calculates; each mass field left repeats the
 * calculation. Uebernehme accepts an incomplete list after a note, and the model then gives the
 * status "0".
 */
#include "testentry/gleisschotter/ReinheitDlg.h"

#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/PruefBild.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <vector>

namespace
{

enum {
    IDC_RE_SUMME_MASSE = 1080,
    IDC_RE_SUMME_PROZENT = 1081,
    IDC_RE_SOLL = 1228,
    IDC_RE_NICHT_ERFUELLT = 1359,
    IDC_RE_ERFUELLT = 1360,
};

// Template 598: 14 rows of name, mass and percentage.
std::vector<SDlgControl> Steuerelemente()
{
    std::vector<SDlgControl> v = {
        {3000, DlgKind::Static, "Bestandteile", 7, 7, 170, 8, DLG_CENTER},
        {3001, DlgKind::Static, "Anteil [g]", 181, 7, 50, 8, DLG_CENTER},
        {3002, DlgKind::Static, "Anteil [%]", 235, 7, 50, 8, DLG_CENTER},
    };
    // The ids fill their range without a gap: names 1038 to 1051, then mass and percentage
    // alternating from 1052 to 1079, directly before the sums at 1080 and 1081. A fifteenth row
    // would give its name the id of the first mass (1052) and its mass that of the sum (1080).
    for (int k = 0; k < CReinheitModell::ANZ_ZEILEN; ++k) {
        const int y = 18 + 14 * k;
        v.push_back({1038 + k, DlgKind::Edit, "", 7, y, 170, 12});
        v.push_back({1052 + 2 * k, DlgKind::Edit, "", 181, y, 50, 12, DLG_RIGHT});
        v.push_back({1053 + 2 * k, DlgKind::Edit, "", 235, y, 50, 12, DLG_RIGHT | DLG_READONLY});
    }
    const int y = 18 + 14 * CReinheitModell::ANZ_ZEILEN + 6;
    v.push_back({3003, DlgKind::Static, "Summe:", 127, y + 2, 50, 8, DLG_RIGHT});
    v.push_back({IDC_RE_SUMME_MASSE, DlgKind::Edit, "", 181, y, 50, 12, DLG_RIGHT | DLG_READONLY});
    v.push_back({IDC_RE_SUMME_PROZENT, DlgKind::Edit, "", 235, y, 50, 12, DLG_RIGHT | DLG_READONLY});
    v.push_back({3004, DlgKind::Static, "Soll:", 127, y + 18, 50, 8, DLG_RIGHT});
    v.push_back({IDC_RE_SOLL, DlgKind::Edit, "", 235, y + 16, 50, 12, DLG_RIGHT | DLG_READONLY});
    v.push_back({IDC_RE_NICHT_ERFUELLT, DlgKind::Picture, "", 289, y + 16, 12, 12, DLG_HIDDEN});
    v.push_back({IDC_RE_ERFUELLT, DlgKind::Picture, "", 289, y + 16, 12, 12, DLG_HIDDEN});
    v.push_back({IDOK, DlgKind::DefPushButton, "OK", 197, y + 38, 50, 14});
    v.push_back({IDCANCEL, DlgKind::Button, "Abbrechen", 251, y + 38, 50, 14});
    return v;
}
// Globals of one file are initialised in the order they are defined, so the vector must stand
// before the template that is built from it.
const std::vector<SDlgControl> kReinheit = Steuerelemente();
const SDlgTemplate kReinheitVorlage = {CReinheitGSDlg::IDD, "Reinheit/Gesteinsbeschaffenheit", 308,
                                       18 + 14 * CReinheitModell::ANZ_ZEILEN + 65, kReinheit};

} // namespace

CReinheitGSDlg::CReinheitGSDlg(QWidget* pParent) : CPruefDlg(kReinheitVorlage, pParent)
{
    for (int k = 0; k < CReinheitModell::ANZ_ZEILEN; ++k)
        OnEnKillFocus(1052 + 2 * k, [this] { Berechne(); });
}

void CReinheitGSDlg::DoDataExchange(CDataExchange* pDX)
{
    CReinheitModell& m = m_modell;
    for (int k = 0; k < CReinheitModell::ANZ_ZEILEN; ++k) {
        DDX_Text(pDX, 1038 + k, m.m_strName[k]);
        DDX_Zahl(pDX, 1052 + 2 * k, m.m_strMasse[k]);
        DDX_Text(pDX, 1053 + 2 * k, m.m_strProzent[k]);
    }
    DDX_Text(pDX, IDC_RE_SUMME_MASSE, m.m_strSummeMasse);
    DDX_Text(pDX, IDC_RE_SUMME_PROZENT, m.m_strSummeProzent);
}

BOOL CReinheitGSDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5330, "Reinheit/Gesteinsbeschaffenheit   Prüf-Nr.: ") + m_strPruefNr);
    m_modell.m_strAnforderung =
        m_pVersuch ? StrGetFeld(m_pVersuch->GetNebenpruefung(VA_GS_REINHEIT), '|', 1) : std::string();
    const std::string anzeige = AnforderungAnzeigeText(m_modell.m_strAnforderung, 1);
    // The limit is not part of DoDataExchange, so later UpdateData calls leave this text alone.
    SetDlgItemText(IDC_RE_SOLL, anzeige.empty() ? "--" : anzeige);
    m_modell.Lies(m_strDaten);
    // The record is loaded after the base call, so its texts must be written to the controls here;
    // Berechne reads the controls first and would otherwise replace them with empty fields.
    UpdateData(FALSE);
    Berechne();
    return TRUE;
}

void CReinheitGSDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    for (int k = 0; k < CReinheitModell::ANZ_ZEILEN; ++k)
        MarkiereMangel(*this, 1052 + 2 * k, m_modell.m_anMangel[k]);
    // Masses that together exceed the reference mass are no single row's defect, so the sum is
    // marked: 600.0 g and 500.0 g against 1000.0 g show 1100.0 g and 110.0 %, without a verdict.
    MarkiereMangel(*this, IDC_RE_SUMME_MASSE, m_modell.m_nMangelSumme);
    ZeigePruefBilder(*this, IDC_RE_ERFUELLT, IDC_RE_NICHT_ERFUELLT, m_modell.m_nErgebnis);
}

bool CReinheitGSDlg::Uebernehme()
{
    // A row with a name but no mass makes the list incomplete. A new test starts with seven preset
    // names, so each needs a mass (0 counts) or its name cleared. The note does not stop the
    // take-over.
    if (!m_modell.m_bVollstaendig)
        ZMessageBox(TranslateMsg(5331, "Hinweis:\nZu jedem Bestandteil muss ein Anteilswert eingegeben werden!\nSonst "
                                       "erfolgt keine Bewertung!"),
                    MB_OK | MB_ICONEXCLAMATION, this, TranslateMsg(5332, "Reinheit/Gesteinsbeschaffenheit"));
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.Status();
    return true;
}
