/*
 * Lays out and drives a table dialog for the grain shape of single fractions and the index SI of
 * the whole mixture. The grid is computed: IdAus maps row and column to a control id, and the
 * layout, the handlers and the data exchange address the cells through it. The numbers live in the
 * model; leaving an input box starts Berechne, which reads the boxes, lets the model calculate and
 * writes the results back. Material text and stored data have to be set before the dialog opens,
 * because OnInitDialog loads the model from them.
 */
#include "testentry/kornform/KornformSDMDlg.h"

#include "controls/Label.h"
#include "records/Versuch.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <QLabel>
#include <QPixmap>
#include <vector>

namespace
{
using Z = CKornformSDMModell;
// One row more than there are fractions: the last index, ANZ_ZEILEN, is the sum row, and m_aZeilen
// is indexed with it as well.
constexpr int kZeilen = Z::ANZ_ZEILEN + 1;

int IdAus(CKornformSDMDlg::Spalte s, int i)
{
    const bool bSumme = i == Z::ANZ_ZEILEN;
    // Ids advance by five per row up to row 5 and by eight from row 6 on: GUT gives 1076 + 25 =
    // 1101 for row 5, 1118 for row 6 and 1126 for row 7.
    auto fuenfAcht = [i](int nStart5, int nStart8) { return i < 6 ? nStart5 + 5 * i : nStart8 + 8 * (i - 6); };
    switch (s) {
    case CKornformSDMDlg::FRAKTION: return bSumme ? 0 : 1189 + i;
    // Rows 0 and 1 have ids of their own; from row 2 this column takes the even numbers from 1214,
    // between the odd ones MINDEST uses up to row 12.
    case CKornformSDMDlg::RUECKSTAND: return bSumme ? 1239 : (i == 0 ? 1243 : (i == 1 ? 1616 : 1214 + 2 * (i - 2)));
    case CKornformSDMDlg::MINDEST: return bSumme ? 1242 : (i < 13 ? 1213 + 2 * i : 1240 + (i - 13));
    case CKornformSDMDlg::SCHLECHT: return bSumme ? 1204 : (i < 6 ? 1069 + i : 1117 + 8 * (i - 6));
    case CKornformSDMDlg::GUT: return bSumme ? 1205 : fuenfAcht(1076, 1118);
    case CKornformSDMDlg::SUMME: return bSumme ? 1208 : fuenfAcht(1078, 1121);
    case CKornformSDMDlg::SII: return bSumme ? 1206 : fuenfAcht(1075, 1119);
    case CKornformSDMDlg::VI: return bSumme ? 1207 : fuenfAcht(1077, 1120);
    case CKornformSDMDlg::SIIVI: return bSumme ? 1615 : 1600 + i;
    case CKornformSDMDlg::SOLL: return bSumme ? 1209 : fuenfAcht(1079, 1122);
    case CKornformSDMDlg::NICHT: {
        static const int a[6] = {1106, 1115, 1107, 1109, 1111, 1113};
        return bSumme ? 1210 : (i < 6 ? a[i] : 1123 + 8 * (i - 6));
    }
    case CKornformSDMDlg::ERFUELLT: {
        static const int a[6] = {1105, 1108, 1110, 1112, 1114, 1116};
        return bSumme ? 1212 : (i < 6 ? a[i] : 1124 + 8 * (i - 6));
    }
    default: return 0;
    }
}

struct SSpalte {
    int x, cx;
    const char *kopf, *einheit;
};
// Indexed by Spalte, so the order must match the enum. The two pictures share x = 455 because at
// most one of them is shown; their null headings are not used, as the heading loop ends at SOLL.
const SSpalte kSpalten[CKornformSDMDlg::ANZ_SPALTEN] = {
    {7, 40, "Korn-\nfraktion", "[mm]"},
    {50, 52, "Rückstand auf den Sieben der Korngrößenvert.", "[g]"},
    {105, 52, "Mindestmenge\nder Probe\n(nur informativ)", ""},
    {160, 42, "schlecht", "[g]"},
    {205, 42, "gut", "[g]"},
    {250, 42, "Summe", "[g]"},
    {295, 36, "SIi", "[%]"},
    {334, 36, "Vi", "[%]"},
    {373, 40, "SIi*Vi", "[%²]"},
    {416, 36, "Soll\nschlecht\ngeformt", "[%]"},
    {455, 12, nullptr, nullptr},
    {455, 12, nullptr, nullptr},
};
constexpr int kY0 = 52, kDy = 13;

std::vector<SDlgControl> Controls()
{
    std::vector<SDlgControl> c = {
        {IDC_STATIC, DlgKind::Static, "Anteil an geformtem Korn", 160, 2, 132, 11, DLG_CENTER | DLG_VCENTER | DLG_BORDER},
        {IDC_STATIC, DlgKind::Static, "Anteil im Baustoffgemisch", 295, 2, 118, 11, DLG_CENTER | DLG_VCENTER | DLG_BORDER},
    };
    for (int s = 0; s < CKornformSDMDlg::SOLL + 1; ++s) {
        const SSpalte& sp = kSpalten[s];
        c.push_back({IDC_STATIC, DlgKind::Static, sp.kopf, sp.x, 15, sp.cx, 26, DLG_CENTER});
        c.push_back({IDC_STATIC, DlgKind::Static, sp.einheit, sp.x, 42, sp.cx, 8, DLG_CENTER});
    }
    for (int i = 0; i < kZeilen; ++i) {
        // Row 2 lies at 52 + 2 * 13 = 78; the sum row moves down 4 more units to stand apart.
        const int y = kY0 + i * kDy + (i == Z::ANZ_ZEILEN ? 4 : 0);
        if (i == Z::ANZ_ZEILEN)
            c.push_back({IDC_STATIC, DlgKind::Static, "Summe:", 7, y + 2, 40, 8, DLG_NOWRAP});
        for (int s = 0; s < CKornformSDMDlg::ANZ_SPALTEN; ++s) {
            const auto sp = CKornformSDMDlg::Spalte(s);
            const int nID = IdAus(sp, i);
            if (nID == 0)
                continue;
            const bool bEingabe = sp == CKornformSDMDlg::MINDEST || sp == CKornformSDMDlg::SCHLECHT ||
                                  sp == CKornformSDMDlg::GUT;
            if (sp == CKornformSDMDlg::NICHT || sp == CKornformSDMDlg::ERFUELLT)
                c.push_back({nID, DlgKind::Picture, "", kSpalten[s].x, y, 12, 12, DLG_HIDDEN});
            else
                c.push_back({nID, DlgKind::Edit, "", kSpalten[s].x, y, kSpalten[s].cx, 12,
                             (bEingabe ? 0u : DLG_READONLY) |
                                 (sp == CKornformSDMDlg::FRAKTION || sp == CKornformSDMDlg::SOLL ? DLG_CENTER
                                                                                                 : DLG_RIGHT)});
        }
    }
    const int y = kY0 + kZeilen * kDy + 10;
    c.push_back({IDC_STATIC, DlgKind::Static, "Kornformkennzahl SI [%]:", 160, y + 2, 132, 8, DLG_RIGHT | DLG_NOWRAP});
    c.push_back({IDC_KS_SI, DlgKind::Edit, "", 295, y, 36, 12, DLG_READONLY | DLG_RIGHT});
    c.push_back({IDOK, DlgKind::DefPushButton, "OK", 361, y + 20, 50, 14});
    c.push_back({IDCANCEL, DlgKind::Button, "Abbrechen", 416, y + 20, 52, 14});
    return c;
}

const SDlgTemplate& Vorlage()
{
    // The controls come first because the template is initialised from them. Both are static, so
    // the returned reference stays valid after the call.
    static const std::vector<SDlgControl> s_c = Controls();
    static const SDlgTemplate s_v = {CKornformSDMDlg::IDD, "Kornform", 475, kY0 + kZeilen * kDy + 48, s_c};
    return s_v;
}
} // namespace

int CKornformSDMDlg::Id(int nZeile, Spalte s) { return IdAus(s, nZeile); }

CKornformSDMDlg::CKornformSDMDlg(CVersuch* pVersuch, QWidget* pParent) : CPruefDlg(Vorlage(), pParent)
{
    if (pVersuch) { // the record is not kept
        m_strSiebe = pVersuch->GetFeldTeil(3, 2);
        m_strRueckstaende = pVersuch->GetFeldTeil(3, 8);
    }
    for (int i = 0; i < Z::ANZ_ZEILEN; ++i)
        for (Spalte s : {MINDEST, SCHLECHT, GUT})
            OnEnKillFocus(Id(i, s), [this] { Berechne(); });
}

BOOL CKornformSDMDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    m_modell.Lade(m_strMaterialText, m_strDaten, m_strSiebe, m_strRueckstaende);
    const std::string anzeige = m_modell.AnforderungAnzeige();
    for (int i = 0; i < kZeilen; ++i) {
        // Only rows with a fraction take input and show the limit here; the sum row counts as
        // having none, so its boxes are disabled, and it gets the limit after the loop.
        const bool bFraktion = i < Z::ANZ_ZEILEN && !m_modell.m_aZeilen[i].m_strFraktion.empty();
        if (bFraktion)
            SetDlgItemText(Id(i, SOLL), anzeige);
        else
            for (Spalte s : {MINDEST, SCHLECHT, GUT})
                EnableDlgItem(Id(i, s), FALSE);
        for (auto [s, nBild] : {std::pair{NICHT, 140}, std::pair{ERFUELLT, 139}})
            if (auto* l = Item<QLabel>(Id(i, s)))
                l->setPixmap(QPixmap::fromImage(CLabel::StatusBild(nBild)));
    }
    SetDlgItemText(Id(Z::ANZ_ZEILEN, SOLL), anzeige);
    // Must come before Berechne, which begins by reading the boxes: still unfilled, they would
    // overwrite the loaded masses.
    UpdateData(FALSE);
    Berechne();
    return TRUE;
}

void CKornformSDMDlg::DoDataExchange(CDataExchange* pDX)
{
    const bool bLaden = !pDX->m_bSaveAndValidate;
    for (int i = 0; i < kZeilen; ++i) {
        CKornformZeile& z = m_modell.m_aZeilen[i];
        DDX_Zahl(pDX, Id(i, MINDEST), z.m_strMindestmenge);
        DDX_Zahl(pDX, Id(i, SCHLECHT), z.m_strSchlecht);
        DDX_Zahl(pDX, Id(i, GUT), z.m_strGut);
        // On saving, only the three input columns are read; the other texts belong to the model
        // and go one way, to the screen.
        if (!bLaden)
            continue;
        if (i < Z::ANZ_ZEILEN) {
            DDX_Text(pDX, Id(i, FRAKTION), z.m_strFraktion);
            DDX_Text(pDX, Id(i, SII), z.m_strSIi);
        }
        DDX_Text(pDX, Id(i, RUECKSTAND), z.m_strRueckstand);
        DDX_Text(pDX, Id(i, SUMME), z.m_strSumme);
        DDX_Text(pDX, Id(i, VI), z.m_strVi);
        DDX_Text(pDX, Id(i, SIIVI), z.m_strSIiVi);
    }
    if (bLaden)
        DDX_Text(pDX, IDC_KS_SI, m_modell.m_strSI);
}

void CKornformSDMDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    for (int i = 0; i < kZeilen; ++i) {
        // 0 shows the "not met" picture, 1 the "met" picture, and another value hides both. The
        // sum row shows the model's own verdict.
        const int n = i < Z::ANZ_ZEILEN ? m_modell.m_aZeilen[i].m_nBewertung : m_modell.m_nBewertung;
        ShowDlgItem(Id(i, NICHT), n == 0 ? SW_SHOW : SW_HIDE);
        ShowDlgItem(Id(i, ERFUELLT), n == 1 ? SW_SHOW : SW_HIDE);
    }
    for (int i = 0; i < Z::ANZ_ZEILEN; ++i) {
        MarkiereMangel(*this, Id(i, SCHLECHT), m_modell.m_aZeilen[i].m_nMangelSchlecht);
        MarkiereMangel(*this, Id(i, GUT), m_modell.m_aZeilen[i].m_nMangelGut);
    }
}

bool CKornformSDMDlg::Uebernehme()
{
    // Takes the model as the last Berechne left it and does not read the boxes, so Berechne has to
    // have run after the last edit. A marked mass does not hold up the takeover, since the result
    // is true in every case.
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.Status();
    return true;
}
