/*
 * Builds the water-absorption dialog as a table with one row per stone and connects it to the
 * model. The Id functions turn a row index into control ids, and the layout, the data exchange and
 * the marks all go through them. Opening takes the requirement from the record and the values from
 * m_strDaten; leaving a dry or wet weight recomputes the table. The record is only read here: OK
 * puts the new data and status into m_strDaten and m_strStatus, and the opener has to store them.
 */
#include "testentry/dichte/WasseraufnahmeDlg.h"

#include "controls/Label.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <QLabel>
#include <QPixmap>

#include <vector>

namespace
{

enum { IDC_WA_MITTEL = 1125, IDC_WA_SOLL = 1126, IDC_WA_MITTEL_BILD = 1192 };

// The numbering jumps after row 5 (id 1066) to 1127 for row 6, because 1067 and 1068 belong to row
// 0's results. The scheme has room for 15 rows: a row with index 15 would collide with
// IdBemerkung(0) here, with IDC_WA_MITTEL in IdTrocken and with IDC_WA_MITTEL_BILD in IdBild.
int IdNr(int k) { return k <= 5 ? 1061 + k : 1127 + (k - 6); }
// Row 0 has ids of its own; from row 1 on, each row takes four consecutive ids for dry, wet, grams
// and percent: 1069 to 1072, then 1073 to 1076.
int IdTrocken(int k) { return k == 0 ? 1057 : 1069 + 4 * (k - 1); }
int IdFeucht(int k) { return k == 0 ? 1058 : 1070 + 4 * (k - 1); }
int IdGramm(int k) { return k == 0 ? 1067 : 1071 + 4 * (k - 1); }
// Needs no special case, since row 0's id 1068 lies exactly four below row 1's 1072.
int IdProzent(int k) { return 1068 + 4 * k; }
int IdBild(int k) { return 1177 + k; }
int IdBemerkung(int k) { return 1136 + k; }

// Template 555, "Wasseraufnahme".
std::vector<SDlgControl> Steuerelemente()
{
    std::vector<SDlgControl> v = {
        {3004, DlgKind::Static, "Stein-Nr.", 7, 7, 40, 8, DLG_CENTER},
        {3000, DlgKind::Static, "trocken", 51, 7, 46, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "[g]", 51, 16, 46, 8, DLG_CENTER},
        {3001, DlgKind::Static, "feucht", 101, 7, 46, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "[g]", 101, 16, 46, 8, DLG_CENTER},
        {3002, DlgKind::Static, "Wasseraufnahme", 151, 7, 86, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "[g]", 151, 16, 40, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "[%]", 195, 16, 40, 8, DLG_CENTER},
        {3005, DlgKind::Static, "Bemerkung", 257, 7, 110, 8, DLG_CENTER},
    };
    for (int k = 0; k < CWasseraufnahmeModell::ANZ_STEINE; ++k) {
        const int y = 27 + 14 * k;
        v.push_back({IdNr(k), DlgKind::Edit, "", 7, y, 40, 12});
        v.push_back({IdTrocken(k), DlgKind::Edit, "", 51, y, 46, 12, DLG_RIGHT});
        v.push_back({IdFeucht(k), DlgKind::Edit, "", 101, y, 46, 12, DLG_RIGHT});
        v.push_back({IdGramm(k), DlgKind::Edit, "", 151, y, 40, 12, DLG_RIGHT | DLG_READONLY});
        v.push_back({IdProzent(k), DlgKind::Edit, "", 195, y, 40, 12, DLG_RIGHT | DLG_READONLY});
        v.push_back({IdBild(k), DlgKind::Picture, "", 239, y, 12, 12});
        v.push_back({IdBemerkung(k), DlgKind::Edit, "", 257, y, 110, 12});
    }
    // The footer hangs below the last stone row, so it moves along when ANZ_STEINE changes.
    const int y = 27 + 14 * CWasseraufnahmeModell::ANZ_STEINE + 6;
    v.push_back({3006, DlgKind::Static, "Mittelwert:", 101, y + 2, 90, 8, DLG_RIGHT});
    v.push_back({IDC_WA_MITTEL, DlgKind::Edit, "", 195, y, 40, 12, DLG_RIGHT | DLG_READONLY});
    v.push_back({IDC_WA_MITTEL_BILD, DlgKind::Picture, "", 239, y, 12, 12});
    v.push_back({3003, DlgKind::Static, "Soll:", 101, y + 18, 90, 8, DLG_RIGHT});
    v.push_back({IDC_WA_SOLL, DlgKind::Edit, "", 195, y + 16, 40, 12, DLG_RIGHT | DLG_READONLY});
    v.push_back({IDOK, DlgKind::DefPushButton, "OK", 263, y + 36, 50, 14});
    v.push_back({IDCANCEL, DlgKind::Button, "Abbrechen", 317, y + 36, 50, 14});
    return v;
}
// Has to be defined before kWasserVorlage, which is built from it: objects at namespace scope in
// one source file are initialised in the order of their definition.
const std::vector<SDlgControl> kWasser = Steuerelemente();
// The height follows the same row formula: the buttons end 56 units below the last row's pitch,
// and 63 leaves a margin of 7.
const SDlgTemplate kWasserVorlage = {CWasseraufnahmeDlg::IDD, "Wasseraufnahme", 374,
                                     27 + 14 * CWasseraufnahmeModell::ANZ_STEINE + 63, kWasser};

// Translates a model verdict into a picture through CWasseraufnahmeModell::Bild; if the dialog has
// no label with this id, nothing happens.
void SetzeBild(CDlgFenster& dlg, int nID, int nErgebnis)
{
    if (auto* l = dlg.Item<QLabel>(nID))
        l->setPixmap(QPixmap::fromImage(CLabel::StatusBild(CWasseraufnahmeModell::Bild(nErgebnis))));
}

} // namespace

CWasseraufnahmeDlg::CWasseraufnahmeDlg(QWidget* pParent) : CPruefDlg(kWasserVorlage, pParent)
{
    // Only the two weights start a recalculation; stone number and remark reach the model with the
    // next exchange.
    for (int k = 0; k < CWasseraufnahmeModell::ANZ_STEINE; ++k) {
        OnEnKillFocus(IdTrocken(k), [this] { Berechne(); });
        OnEnKillFocus(IdFeucht(k), [this] { Berechne(); });
    }
}

void CWasseraufnahmeDlg::DoDataExchange(CDataExchange* pDX)
{
    CWasseraufnahmeModell& m = m_modell;
    for (int k = 0; k < CWasseraufnahmeModell::ANZ_STEINE; ++k) {
        DDX_Text(pDX, IdNr(k), m.m_strNr[k]);
        DDX_Zahl(pDX, IdTrocken(k), m.m_strTrocken[k]);
        DDX_Zahl(pDX, IdFeucht(k), m.m_strFeucht[k]);
        DDX_Text(pDX, IdGramm(k), m.m_strGramm[k]);
        DDX_Text(pDX, IdProzent(k), m.m_strProzent[k]);
        DDX_Text(pDX, IdBemerkung(k), m.m_strBemerkung[k]);
    }
    DDX_Text(pDX, IDC_WA_MITTEL, m.m_strMittel);
}

BOOL CWasseraufnahmeDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5370, "Wasseraufnahme    Prüf-Nr.: ") +
                  (m_pVersuch ? m_pVersuch->GetFeldTeil(1, 0) : std::string()));
    for (int k = 0; k < CWasseraufnahmeModell::ANZ_STEINE; ++k)
        SetzeCourierFont(IdBemerkung(k));
    // The requirement is item 1 of the side test, not part of m_strDaten, so it is set separately,
    // before Berechne runs. Without a record it is empty.
    m_modell.m_strAnforderung =
        m_pVersuch ? StrGetFeld(m_pVersuch->GetNebenpruefung(VA_GS_WASSER), '|', 1) : std::string();
    SetDlgItemText(IDC_WA_SOLL, AnforderungAnzeigeText(m_modell.m_strAnforderung, 1));
    m_modell.Lies(m_strDaten);
    // Puts the loaded values into the edits before Berechne reads them back; without this step the
    // still empty edits would overwrite what Lies has just loaded.
    UpdateData(FALSE);
    Berechne();
    return TRUE;
}

void CWasseraufnahmeDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    for (int k = 0; k < CWasseraufnahmeModell::ANZ_STEINE; ++k) {
        SetzeBild(*this, IdBild(k), m_modell.m_nErgebnis[k]);
        MarkiereMangel(*this, IdTrocken(k), m_modell.m_anMangelTrocken[k]);
        MarkiereMangel(*this, IdFeucht(k), m_modell.m_anMangelFeucht[k]);
    }
    // The mean has its own verdict, apart from those of the single stones.
    SetzeBild(*this, IDC_WA_MITTEL_BILD, m_modell.m_nMittel);
}

bool CWasseraufnahmeDlg::Uebernehme()
{
    // Uses the model as it stands, without computing again, so text and status come from the same
    // state.
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.m_strStatus;
    return true;
}
