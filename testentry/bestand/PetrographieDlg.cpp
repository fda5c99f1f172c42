/*
 * Lets the user enter the masses of the petrographic constituents and shows percentages, sums and
 * nine requirement results beside them. Each mass edit that loses the focus triggers Berechne,
 * which fetches the controls, lets m_modell calculate and writes everything back. The five
 * descriptions take another path: they are edited in a small modal dialog, kept in the model and
 * shown shortened to one line, with the full text in a popup under mouse control. Uebernehme
 * finally takes the data and the status from the model.
 */
#include "testentry/bestand/PetrographieDlg.h"

#include "platform/fenster/ModalLaeufer.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/PruefBild.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>

namespace
{

enum {
    IDC_PT_POPUP = 1171,
    IDC_PT_MASSENSUMME = 1137,
    IDC_PT_PROZENTSUMME = 1138,
    IDC_PT_EDIT = 8001,
};
// The index 0 to 4 stands for A1, A2, A3, B and C. It is shared by this list, kBeschreibung,
// kZeilenStatic and the descriptions in the model, so their orders must agree.
const int kKnopf[5] = {1141, 1165, 1166, 1167, 1168};
const int kBeschreibung[5] = {1169, 1174, 1175, 1176, 1177};
// pictures met / not met of the nine requirement cells (Summe A, B, C by use)
const int kBildJa[9] = {1140, 1150, 1152, 1154, 1156, 1158, 1160, 1162, 1164};
// The index runs through the uses first and then through the rows: 4 is row B for "Kappen", with
// edit 1132 and the pictures 1156 and 1155. The results of the model follow the same index.
const int kBildNein[9] = {1139, 1149, 1151, 1153, 1155, 1157, 1159, 1161, 1163};

// Template 546, "Petrographie". Rows: y and height; the requirement cells sit in rows 5-7.
#define ZEILE(label, text, masse, prozent, y, h)                                                                       \
    {label, DlgKind::Static, text, 7, y + 2, 196, h}, {masse, DlgKind::Edit, "", 206, y, 44, 12, DLG_RIGHT},           \
    {                                                                                                                  \
        prozent, DlgKind::Edit, "", 254, y, 40, 12, DLG_RIGHT | DLG_READONLY                                           \
    }
// The text field is one line high and does not wrap, which is why Berechne fills it with a
// one-line form of the description.
#define BESCHR(knopf, anzeige, y)                                                                                      \
    {knopf, DlgKind::Button, "...", 298, y, 14, 12},                                                                   \
    {                                                                                                                  \
        anzeige, DlgKind::Static, "", 315, y + 2, 128, 8, DLG_NOWRAP                                                   \
    }
// Both pictures share one place and start hidden; ZeigePruefBilder is given the pair together with
// the result.
#define ANF(edit, bildJa, bildNein, x, y)                                                                              \
    {edit, DlgKind::Edit, "", x, y, 38, 12, DLG_CENTER | DLG_READONLY},                                                \
        {bildNein, DlgKind::Picture, "", x + 40, y, 12, 12, DLG_HIDDEN},                                               \
    {                                                                                                                  \
        bildJa, DlgKind::Picture, "", x + 40, y, 12, 12, DLG_HIDDEN                                                    \
    }

// The masses have the IDs 1112 to 1119, the percentages 1120 to 1127 and the requirement texts
// 1128 to 1136, each without a gap. DoDataExchange and Berechne reach them by base plus index, so
// the numbers cannot be changed one at a time.
const SDlgControl kPetrographie[] = {
    {3008, DlgKind::Static, "Bestandteile\n(Zusammensetzung)", 7, 14, 196, 16, DLG_CENTER},
    {3009, DlgKind::Static, "Einwaage\n[g]", 206, 14, 44, 16, DLG_CENTER},
    {3010, DlgKind::Static, "Ist\n[M.-%]", 254, 14, 40, 16, DLG_CENTER},
    {3019, DlgKind::Static, "Eigenschaften\n(bes. Merkmale\nFarbe u.a.)", 298, 6, 145, 24, DLG_CENTER},
    {3011, DlgKind::Static, "Anforderungen an den Betonzuschlag für", 448, 2, 166, 8, DLG_CENTER},
    {3012, DlgKind::Static, "Deckschichten", 448, 13, 54, 8, DLG_CENTER},
    {3013, DlgKind::Static, "Kappen", 504, 13, 54, 8, DLG_CENTER},
    {3014, DlgKind::Static, "Sichtflächen", 560, 13, 54, 8, DLG_CENTER},
    {3015, DlgKind::Static, "[M.-%]", 448, 24, 40, 8, DLG_CENTER},
    {3016, DlgKind::Static, "[M.-%]", 504, 24, 40, 8, DLG_CENTER},
    {3017, DlgKind::Static, "[M.-%]", 560, 24, 40, 8, DLG_CENTER},
    ZEILE(3000, "Summe unbedenkliche Bestandteile", 1112, 1120, 36, 10),
    ZEILE(3001, "Summe Flint (Gesamtgehalt) inkl. A1", 1113, 1121, 52, 10),
    ZEILE(3002, "A1: Kreide u. kreidekrusteführende Flinte", 1114, 1122, 68, 10),
    BESCHR(1141, 1169, 68),
    ZEILE(3003, "A2: poröse Kalk- und Mergelsteine", 1115, 1123, 84, 10),
    BESCHR(1165, 1174, 84),
    ZEILE(3004, "A3: gering verfestigte Ton-, Schluff- u. Sandsteine\nu. andere quellfähige anorganische Bestandteile",
          1116, 1124, 100, 18),
    BESCHR(1166, 1175, 100),
    {3005, DlgKind::Static, "Summe A: ungeeignete Bestandteile", 7, 126, 196, 10},
    {1117, DlgKind::Edit, "", 206, 124, 44, 12, DLG_RIGHT | DLG_READONLY},
    {1125, DlgKind::Edit, "", 254, 124, 40, 12, DLG_RIGHT | DLG_READONLY},
    ANF(1128, 1140, 1139, 448, 124),
    ANF(1129, 1150, 1149, 504, 124),
    ANF(1130, 1152, 1151, 560, 124),
    ZEILE(3006,
          "B: im alkalischen Milieu lösliche anorganische\nBestandteile u. gering verfestigte\n(oxydische) "
          "Eisenverbindungen",
          1118, 1126, 140, 26),
    BESCHR(1167, 1176, 140),
    ANF(1131, 1154, 1153, 448, 140),
    ANF(1132, 1156, 1155, 504, 140),
    ANF(1133, 1158, 1157, 560, 140),
    ZEILE(3007, "C: quellfähige, organische Bestandteile", 1119, 1127, 172, 10),
    BESCHR(1168, 1177, 172),
    ANF(1134, 1160, 1159, 448, 172),
    ANF(1135, 1162, 1161, 504, 172),
    ANF(1136, 1164, 1163, 560, 172),
    {3018, DlgKind::Static, "Summe:", 7, 192, 196, 10, DLG_RIGHT},
    {IDC_PT_MASSENSUMME, DlgKind::Edit, "", 206, 190, 44, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_PT_PROZENTSUMME, DlgKind::Edit, "", 254, 190, 40, 12, DLG_RIGHT | DLG_READONLY},
    {IDOK, DlgKind::DefPushButton, "OK", 508, 210, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 564, 210, 50, 14},
    {IDC_PT_POPUP, DlgKind::Static, "", 7, 210, 200, 20, DLG_HIDDEN},
};
#undef ZEILE
#undef BESCHR
#undef ANF
const SDlgTemplate kPetrographieVorlage = {546, "Petrographie", 621, 231, kPetrographie};

// The five captions overlap at one position and are all hidden; OnInitDialog shows the one that
// belongs to m_nIndex.
const SDlgControl kPetroTextEdit[] = {
    {3000, DlgKind::Static, "Eigenschaften zu:", 7, 7, 70, 8, DLG_NOWRAP},
    {1144, DlgKind::Static, "A: Kreide u. kreidekrusteführende Flinte", 80, 7, 240, 8, DLG_HIDDEN | DLG_NOWRAP},
    {1006, DlgKind::Static, "A: poröse Kalk- und Mergelsteine", 80, 7, 240, 8, DLG_HIDDEN | DLG_NOWRAP},
    {1145, DlgKind::Static,
     "A: gering verfestigte Ton-, Schluff- u. Sandsteine u. andere quellfähige anorganische Bestandteile", 80, 7, 240,
     16, DLG_HIDDEN},
    {1146, DlgKind::Static,
     "B: im alkalischen Milieu lösliche anorganische Bestandteile u. gering verfestigte (oxydische) Eisenverbindungen",
     80, 7, 240, 16, DLG_HIDDEN},
    {1147, DlgKind::Static, "C: quellfähige, organische Bestandteile", 80, 7, 240, 8, DLG_HIDDEN | DLG_NOWRAP},
    {IDC_PT_EDIT, DlgKind::MultiEdit, "", 7, 26, 313, 40},
    {IDOK, DlgKind::DefPushButton, "OK", 214, 72, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 270, 72, 50, 14},
};
const SDlgTemplate kPetroTextEditVorlage = {591, "", 327, 93, kPetroTextEdit};
const int kZeilenStatic[5] = {1144, 1006, 1145, 1146, 1147};

// COLORREF has no alpha channel, so the transparency of the palette colour is dropped.
COLORREF AlsColorref(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

// ---------------------------------------------------------------------------------------

CPetroTextEditDlg::CPetroTextEditDlg(QWidget* pParent) : CqxDialog(kPetroTextEditVorlage, pParent) {}

BOOL CPetroTextEditDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    if (auto* e = Item<QPlainTextEdit>(IDC_PT_EDIT))
        e->setLineWrapMode(QPlainTextEdit::NoWrap); // the lines kept are the lines shown
    SetDlgItemText(IDC_PT_EDIT, CPetrographieModell::TextFuerEditor(m_strBeschreibung));
    SetzeCourierFont(IDC_PT_EDIT);
    // An index out of range leaves all captions hidden instead of reading past the array.
    if (m_nIndex >= 0 && m_nIndex < 5)
        ShowDlgItem(kZeilenStatic[m_nIndex], SW_SHOW);
    return TRUE;
}

void CPetroTextEditDlg::OnOK()
{
    // While OK is locked the dialog stays open and the description unchanged.
    if (m_bOkGesperrt)
        return;
    // The description is replaced only here, so closing with Cancel leaves the one handed in.
    m_strBeschreibung = CPetrographieModell::BeschreibungAusText(GetDlgItemText(IDC_PT_EDIT));
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------------------

CPetrographieDlg::CPetrographieDlg(QWidget* pParent) : CPruefDlg(kPetrographieVorlage, pParent)
{
    BindeControl(IDC_PT_POPUP, &m_popup);
    // 1117 is left out because it is the read-only sum A, which the user cannot type into.
    for (int nID : {1112, 1113, 1114, 1115, 1116, 1118, 1119})
        OnEnKillFocus(nID, [this] { Berechne(); });
    for (int i = 0; i < 5; ++i)
        OnBnClicked(kKnopf[i], [this, i] { BearbeiteText(i); });
    // Without tracking Qt reports mouse moves only while a button is held, and the popup would not
    // follow plain hovering.
    setMouseTracking(true);
}

void CPetrographieDlg::DoDataExchange(CDataExchange* pDX)
{
    CPetrographieModell& m = m_modell;
    DDX_Text(pDX, IDC_PT_MASSENSUMME, m.m_strMassenSumme);
    DDX_Text(pDX, IDC_PT_PROZENTSUMME, m.m_strProzentSumme);
    for (int i = 0; i < 8; ++i) {
        // The masses go through DDX_Zahl as numeric input, the other fields through DDX_Text. Slot
        // 5 is the sum A.
        DDX_Zahl(pDX, 1112 + i, m.m_strMasse[i]);
        DDX_Text(pDX, 1120 + i, m.m_strProzent[i]);
    }
    for (int i = 0; i < 9; ++i)
        DDX_Text(pDX, 1128 + i, m.m_strAnzeige[i]);
}

BOOL CPetrographieDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5300, "Petrographie   Prüf-Nr.: ") + m_strPruefNr);
    m_modell.LeseDaten(m_strDaten);
    // The loaded values must be in the controls before Berechne runs, because it starts with
    // UpdateData(TRUE) and would otherwise overwrite the model with the still empty edits.
    UpdateData(FALSE);
    const QPalette pal = palette();
    // The popup takes the tooltip colours of the current palette. Its fixed-width font matches the
    // one of the editor, so aligned columns look the same in both.
    m_popup.SetTextColor(AlsColorref(pal.color(QPalette::ToolTipText)))
        .SetBkColor(AlsColorref(pal.color(QPalette::ToolTipBase)))
        .SetFontName("Courier New")
        .SetBorder(TRUE);
    Berechne();
    return TRUE;
}

void CPetrographieDlg::Berechne()
{
    // Brings typed masses into the model first; the UpdateData(FALSE) at the end returns the
    // calculated sums and percentages to the controls.
    UpdateData(TRUE);
    m_modell.Berechne();
    // a mass that gives no percentage is marked red, with the reason where there is one
    for (int i = 0; i < 8; ++i) {
        MarkiereMangel(*this, 1112 + i, m_modell.m_anMangel[i]);
        SetzeFarbe(UINT(1112 + i), RGB(255, 0, 0), m_modell.m_abUngueltig[i]);
    }
    for (int i = 0; i < 9; ++i)
        ZeigePruefBilder(*this, kBildJa[i], kBildNein[i], m_modell.m_nErgebnis[i]);
    // The descriptions are not part of DoDataExchange and have to be set by hand. The model keeps
    // the full text.
    for (int i = 0; i < 5; ++i)
        SetDlgItemText(kBeschreibung[i], CPetrographieModell::EinZeilig(m_modell.m_strBeschreibung[i]));
    UpdateData(FALSE);
}

void CPetrographieDlg::BearbeiteText(int nIndex)
{
    CPetroTextEditDlg dlg;
    // The editor works on a copy of the description, and the index selects its caption.
    dlg.m_nIndex = nIndex;
    dlg.m_strBeschreibung = m_modell.m_strBeschreibung[nIndex];
    if (dlg.DoModal() == IDOK)
        m_modell.m_strBeschreibung[nIndex] = dlg.m_strBeschreibung;
    // Runs after Cancel as well; with an unchanged description it only refreshes the display.
    Berechne();
}

void CPetrographieDlg::ZeigeBeschreibung(const QPoint& punkt)
{
    bool bTreffer = false;
    for (int i = 0; i < 5; ++i) {
        QWidget* w = GetDlgItem(kBeschreibung[i]);
        // The field geometry and the mouse position are both relative to the dialog, so they can
        // be compared directly.
        if (!w || !w->geometry().contains(punkt))
            continue;
        std::string text = m_modell.m_strBeschreibung[i];
        // Stored descriptions mark their line breaks with "#CRLF#"; the replacement works on a
        // copy and leaves the model as it is.
        StrReplace(text, "#CRLF#", "\n");
        m_popup.SetText(text);
        const QRect r = w->geometry();
        // The popup ends 10 pixels above the field and so does not cover it: with the field at 200
        // it reaches from 135 to 190.
        m_popup.setGeometry(r.left(), r.top() - 65, 320, 55);
        m_popup.raise();
        bTreffer = true;
    }
    // Also hides the popup as soon as the pointer is over none of the five fields.
    m_popup.setVisible(bTreffer);
}

void CPetrographieDlg::mouseMoveEvent(QMouseEvent* e)
{
    ZeigeBeschreibung(e->position().toPoint());
    CqxDialog::mouseMoveEvent(e);
}

bool CPetrographieDlg::Uebernehme()
{
    // Data and status both come from the model as it stands, so it has to hold the latest input
    // and calculation by now.
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.Status();
    return true;
}
