/*
 * Builds and runs two dialogs that turn the masses of recycled-material constituents into shares.
 * The control lists are computed at program start from row constants and the id functions, which
 * the exchange and the handlers use too, so a row number is enough to reach its controls. In both
 * dialogs OnInitDialog loads the model, fills the controls and computes once; after that, leaving
 * a mass field runs Berechne over the whole table. Uebernehme copies the model's texts to the
 * members the opener reads. The first dialog also shows targets and a coloured verdict per row.
 */
#include "testentry/bestand/ZusammRecycDlg.h"

#include "records/Sprache.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <vector>

namespace
{

enum { IDC_RZ_SUMME_MASSE = 1030, IDC_RZ_SUMME_ANTEIL = 1031 };

// The heads of both templates over name, mass and share.
void Koepfe(std::vector<SDlgControl>& v, int xName, int cxName, int xMasse, int xAnteil)
{
    v.push_back({3000, DlgKind::Static, "Material", xName, 11, cxName, 8, DLG_CENTER});
    v.push_back({3002, DlgKind::Static, "Masse", xMasse, 7, 46, 8, DLG_CENTER});
    v.push_back({IDC_STATIC, DlgKind::Static, "[g]", xMasse, 16, 46, 8, DLG_CENTER});
    v.push_back({3001, DlgKind::Static, "Anteil in", xAnteil, 7, 46, 8, DLG_CENTER});
    v.push_back({IDC_STATIC, DlgKind::Static, "[M.-%]", xAnteil, 16, 46, 8, DLG_CENTER});
}

// The totals row of both templates.
void Summen(std::vector<SDlgControl>& v, int y, int xMasse, int xAnteil)
{
    // The label ends 4 units left of the mass column and starts 2 units lower than the fields,
    // which centres its 8 units on their 12.
    v.push_back({3003, DlgKind::Static, "Summe:", xMasse - 54, y + 2, 50, 8, DLG_RIGHT});
    v.push_back({IDC_RZ_SUMME_MASSE, DlgKind::Edit, "", xMasse, y, 46, 12, DLG_RIGHT | DLG_READONLY});
    v.push_back({IDC_RZ_SUMME_ANTEIL, DlgKind::Edit, "", xAnteil, y, 46, 12, DLG_RIGHT | DLG_READONLY});
}

// Template 561: eleven constituents in grams, the totals, then the volume row apart under
// its own units.
constexpr int kXName = 7, kCxName = 134, kXMasse = 145, kXAnteil = 195, kXSoll = 245, kXPunkt = 295;
constexpr int kZeile0 = 27, kZeilenAbstand = 14;
// For eleven constituents this is 27 + 14 * 11 + 4 = 185, which puts the volume row at 213.
// Buttons and dialog height hang on these values, so another row moves everything below it.
constexpr int kYSumme = kZeile0 + kZeilenAbstand * CZusammRecycModell::VOLUMEN_ZEILE + 4;
constexpr int kYVolumen = kYSumme + 28;

std::vector<SDlgControl> Steuerelemente561()
{
    std::vector<SDlgControl> v;
    Koepfe(v, kXName, kCxName, kXMasse, kXAnteil);
    v.push_back({3004, DlgKind::Static, "Sollwert", kXSoll, 7, 46, 8, DLG_CENTER});
    v.push_back({IDC_STATIC, DlgKind::Static, "[M.-%]", kXSoll, 16, 46, 8, DLG_CENTER});
    // One row of five controls. The volume row is built by it as well and takes its ids from the
    // same functions, so loops up to ANZ_ZEILEN reach it like the others.
    auto zeile = [&](int r, int y) {
        v.push_back({CZusammRecycDlg::IdName(r), DlgKind::Edit, "", kXName, y, kCxName, 12, DLG_READONLY});
        v.push_back({CZusammRecycDlg::IdMasse(r), DlgKind::Edit, "", kXMasse, y, 46, 12, DLG_RIGHT});
        v.push_back({CZusammRecycDlg::IdAnteil(r), DlgKind::Edit, "", kXAnteil, y, 46, 12, DLG_RIGHT | DLG_READONLY});
        v.push_back({CZusammRecycDlg::IdSoll(r), DlgKind::Edit, "", kXSoll, y, 46, 12, DLG_READONLY});
        v.push_back({CZusammRecycDlg::IdPunkt(r), DlgKind::Static, "", kXPunkt, y + 1, 10, 10});
    };
    for (int r = 0; r < CZusammRecycModell::VOLUMEN_ZEILE; ++r)
        zeile(r, kZeile0 + kZeilenAbstand * r);
    Summen(v, kYSumme, kXMasse, kXAnteil);
    v.push_back({3005, DlgKind::Static, "[cm³]", kXMasse, kYVolumen - 10, 46, 8, DLG_CENTER});
    v.push_back({3006, DlgKind::Static, "[cm³/kg]", kXAnteil, kYVolumen - 10, 46, 8, DLG_CENTER});
    v.push_back({3007, DlgKind::Static, "[cm³/kg]", kXSoll, kYVolumen - 10, 46, 8, DLG_CENTER});
    zeile(CZusammRecycModell::VOLUMEN_ZEILE, kYVolumen);
    v.push_back({IDOK, DlgKind::DefPushButton, "OK", 201, kYVolumen + 22, 50, 14});
    v.push_back({IDCANCEL, DlgKind::Button, "Abbrechen", 255, kYVolumen + 22, 50, 14});
    return v;
}
// Must stand before kVorlage561: objects of one source file are initialised in the order of their
// definition, and the template takes its controls from this list.
const std::vector<SDlgControl> k561 = Steuerelemente561();
const SDlgTemplate kVorlage561 = {CZusammRecycDlg::IDD, "stoffliche Zusammensetzung", 312, kYVolumen + 43, k561};

// Template 609: ten constituents with names typed in.
constexpr int kCxName609 = 130, kXMasse609 = 141, kXAnteil609 = 191;
// Ten rows give 27 + 14 * 10 + 4 = 171, and with it a dialog height of 214.
constexpr int kYSumme609 = kZeile0 + kZeilenAbstand * CZusammRecycDBKGModell::ANZ_ZEILEN + 4;

std::vector<SDlgControl> Steuerelemente609()
{
    std::vector<SDlgControl> v;
    Koepfe(v, kXName, kCxName609, kXMasse609, kXAnteil609);
    for (int r = 0; r < CZusammRecycDBKGModell::ANZ_ZEILEN; ++r) {
        const int y = kZeile0 + kZeilenAbstand * r;
        // No DLG_READONLY on the name, which the user may change here; template 561 only displays
        // the names of the material.
        v.push_back({CZusammRecycDBKGDlg::IdName(r), DlgKind::Edit, "", kXName, y, kCxName609, 12});
        v.push_back({CZusammRecycDBKGDlg::IdMasse(r), DlgKind::Edit, "", kXMasse609, y, 46, 12, DLG_RIGHT});
        v.push_back(
            {CZusammRecycDBKGDlg::IdAnteil(r), DlgKind::Edit, "", kXAnteil609, y, 46, 12, DLG_RIGHT | DLG_READONLY});
    }
    Summen(v, kYSumme609, kXMasse609, kXAnteil609);
    v.push_back({IDOK, DlgKind::DefPushButton, "OK", 133, kYSumme609 + 22, 50, 14});
    v.push_back({IDCANCEL, DlgKind::Button, "Abbrechen", 187, kYSumme609 + 22, 50, 14});
    return v;
}
// Defined ahead of its template for the same reason as k561.
const std::vector<SDlgControl> k609 = Steuerelemente609();
const SDlgTemplate kVorlage609 = {CZusammRecycDBKGDlg::IDD, "Zusammensetzung von Recyclingmaterial", 244,
                                  kYSumme609 + 43, k609};

} // namespace

// --- CZusammRecycDlg ---

int CZusammRecycDlg::IdMasse(int r)
{
    // Rows 1 to 9 have 1011 to 1019. The formula ends there because 1020 is already the share of
    // row 0; rows 10 and 11 use 1032 and 1034, each followed by the id of its share.
    if (r == 0)
        return 1009;
    return r < 10 ? 1010 + r : (r == 10 ? 1032 : 1034);
}

// The formula 1143 + r holds from row 2 on. For row 1 it would give 1144, which belongs to row 0,
// so row 1 has 1006.
int CZusammRecycDlg::IdPunkt(int r)
{
    return r == 0 ? 1144 : (r == 1 ? 1006 : 1143 + r);
}

CZusammRecycDlg::CZusammRecycDlg(QWidget* pParent) : CPruefDlg(kVorlage561, pParent)
{
    // Covers the volume row too. Every mass field recomputes the whole table, because one changed
    // mass shifts the total and with it the other shares.
    for (int r = 0; r < CZusammRecycModell::ANZ_ZEILEN; ++r) {
        m_aSoll[r].setReadOnly(true);
        BindeControl(IdSoll(r), &m_aSoll[r]);
        m_aPunkt[r].SetBorder(TRUE);
        BindeControl(IdPunkt(r), &m_aPunkt[r]);
        OnEnKillFocus(IdMasse(r), [this] { Berechne(); });
    }
}

void CZusammRecycDlg::DoDataExchange(CDataExchange* pDX)
{
    CZusammRecycModell& m = m_modell;
    for (int r = 0; r < CZusammRecycModell::ANZ_ZEILEN; ++r) {
        // Names and targets are exchanged although they are read-only, so each UpdateData(TRUE)
        // replaces them in the model with what the controls hold.
        DDX_Text(pDX, IdName(r), m.m_strName[r]);
        DDX_Zahl(pDX, IdMasse(r), m.m_strMasse[r]);
        DDX_Text(pDX, IdAnteil(r), m.m_strAnteil[r]);
        DDX_Text(pDX, IdSoll(r), m.m_strSoll[r]);
    }
    DDX_Text(pDX, IDC_RZ_SUMME_MASSE, m.m_strSummeMasse);
    DDX_Text(pDX, IDC_RZ_SUMME_ANTEIL, m.m_strSummeAnteil);
}

BOOL CZusammRecycDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5385, "stoffliche Zusammensetzung   Prüf-Nr.: ") + m_strPruefNr);
    m_modell.Lies(m_strNamen, m_strSollwerte, m_strDaten);
    // Berechne begins with UpdateData(TRUE); without this transfer the fields, still unfilled,
    // would overwrite what Lies has just read.
    UpdateData(FALSE);
    Berechne();
    return TRUE;
}

void CZusammRecycDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    // Runs over all rows, also those without defect or verdict, so that what the previous
    // calculation showed is replaced.
    for (int r = 0; r < CZusammRecycModell::ANZ_ZEILEN; ++r) {
        MarkiereMangel(*this, IdMasse(r), m_modell.m_anMangel[r]);
        m_aPunkt[r].SetStatus(m_modell.m_nErgebnis[r]);
        m_aPunkt[r].update();
    }
}

bool CZusammRecycDlg::Uebernehme()
{
    // Nothing is computed here: the three texts describe the model as the last Berechne left it.
    m_strDaten = m_modell.Daten();
    m_strErgebnis = m_modell.Zusammenfassung();
    m_strStatus = m_modell.Status();
    return true;
}

// --- CZusammRecycDBKGDlg ---

CZusammRecycDBKGDlg::CZusammRecycDBKGDlg(QWidget* pParent) : CPruefDlg(kVorlage609, pParent)
{
    // Names have no handler, since they do not enter the calculation.
    for (int r = 0; r < CZusammRecycDBKGModell::ANZ_ZEILEN; ++r)
        OnEnKillFocus(IdMasse(r), [this] { Berechne(); });
}

void CZusammRecycDBKGDlg::DoDataExchange(CDataExchange* pDX)
{
    CZusammRecycDBKGModell& m = m_modell;
    for (int r = 0; r < CZusammRecycDBKGModell::ANZ_ZEILEN; ++r) {
        DDX_Text(pDX, IdName(r), m.m_strName[r]);
        DDX_Zahl(pDX, IdMasse(r), m.m_strMasse[r]);
        DDX_Text(pDX, IdAnteil(r), m.m_strAnteil[r]);
    }
    DDX_Text(pDX, IDC_RZ_SUMME_MASSE, m.m_strSummeMasse);
    DDX_Text(pDX, IDC_RZ_SUMME_ANTEIL, m.m_strSummeAnteil);
}

BOOL CZusammRecycDBKGDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5386, "RC-Zusammensetzung   Prüf-Nr.: ") + m_strPruefNr);
    // Has to be set before Lies, which chooses the default names by it when field 15 is empty.
    m_modell.m_bSchotter = m_bSchotter != 0;
    m_modell.Lies(m_strDaten);
    // Fills the controls before Berechne reads them back, the default names included.
    UpdateData(FALSE);
    Berechne();
    for (int r = 0; r < CZusammRecycDBKGModell::ANZ_ZEILEN; ++r)
        SetzeCourierFont(IdName(r));
    return TRUE;
}

void CZusammRecycDBKGDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    // Returns the names as well, because the model's Berechne trims them.
    UpdateData(FALSE);
    for (int r = 0; r < CZusammRecycDBKGModell::ANZ_ZEILEN; ++r)
        MarkiereMangel(*this, IdMasse(r), m_modell.m_anMangel[r]);
}

bool CZusammRecycDBKGDlg::Uebernehme()
{
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.Status();
    return true;
}
