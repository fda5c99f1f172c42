// A dialog holding one of each control, as the test-entry dialogs will place them. With
// ZELVO_BILDER set to a folder, the dialog, the splash and the please-wait window are saved
// there as pictures to look at.
#include "controls/AnforderungEdit.h"
#include "controls/AutoRichEdit.h"
#include "controls/Label.h"
#include "controls/ListCtrl.h"
#include "controls/MaterialListe.h"
#include "controls/MomentBitte.h"
#include "controls/MultiStatic.h"
#include "controls/QxButton.h"
#include "controls/RecentComboBox.h"
#include "controls/RestrictEdit.h"
#include "controls/Splash.h"
#include "platform/Datei.h"
#include "records/MaterialDefinition.h"
#include "records/QxDialog.h"

#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Each number ties a row of the template to the BindeControl call for the same control, so a new
// control needs an entry here, a row in kControls and a binding.
enum {
    ID_GUT = 1100,
    ID_SCHLECHT,
    ID_ORANGE,
    ID_VERLAUF,
    ID_DREID,
    ID_LINK,
    ID_FORMEL,
    ID_FORMEL_R,
    ID_SOLL1,
    ID_SOLL2,
    ID_NUMMER,
    ID_COMBO,
    ID_KNOPF1,
    ID_KNOPF2,
    ID_KNOPF3,
    ID_LISTE,
    ID_MATERIAL,
    ID_RTF
};

// A row holds id, kind, caption, position and size, and optionally style flags. The plain captions
// share IDC_STATIC because nothing binds to them or looks them up.
const SDlgControl kControls[] = {
    {IDC_STATIC, DlgKind::Static, "Status:", 7, 9, 40, 8},
    {ID_GUT, DlgKind::Static, "", 50, 7, 10, 10},
    {ID_SCHLECHT, DlgKind::Static, "", 64, 7, 10, 10},
    {ID_ORANGE, DlgKind::Static, "", 78, 7, 10, 10},
    {ID_VERLAUF, DlgKind::Static, "Verlauf mit Text", 95, 6, 110, 12, DLG_CENTER | DLG_VCENTER},
    {ID_DREID, DlgKind::Static, "3-D-Schrift", 210, 6, 70, 12, DLG_VCENTER},
    {ID_LINK, DlgKind::Static, "www.beispiel.de", 285, 7, 80, 10, DLG_NOTIFY},
    {IDC_STATIC, DlgKind::Static, "Rohdichte:", 7, 27, 40, 8},
    {ID_FORMEL, DlgKind::Static, "<fs>r<fn><t>a<n> [Mg/m<h>3<n>]", 50, 24, 80, 14},
    {ID_FORMEL_R, DlgKind::Static, "t<t>m<n> / t<t>0<n> = <fs>h<fn>", 140, 24, 90, 14},
    {IDC_STATIC, DlgKind::Static, "Soll:", 240, 27, 20, 8},
    {ID_SOLL1, DlgKind::Edit, "1.0_LE", 262, 24, 45, 13, DLG_READONLY},
    {ID_SOLL2, DlgKind::Edit, "0.063-2", 312, 24, 53, 13, DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "Prüfnummer:", 7, 45, 45, 8},
    {ID_NUMMER, DlgKind::Edit, "", 55, 43, 70, 13},
    {IDC_STATIC, DlgKind::Static, "Geprüft durch:", 135, 45, 50, 8},
    {ID_COMBO, DlgKind::ComboBox, "", 188, 43, 90, 60},
    {ID_KNOPF1, DlgKind::Button, "Neu", 7, 62, 50, 16},
    {ID_KNOPF2, DlgKind::Button, "Suchen", 60, 62, 50, 16},
    {ID_KNOPF3, DlgKind::CheckBox, "Filter", 113, 62, 50, 16},
    {ID_LISTE, DlgKind::ListView, "", 7, 82, 170, 70},
    {ID_MATERIAL, DlgKind::ListView, "", 182, 82, 183, 70},
    {ID_RTF, DlgKind::Custom, "", 7, 156, 358, 58, DLG_BORDER},
    {IDOK, DlgKind::DefPushButton, "OK", 260, 220, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 315, 220, 50, 14},
};
const SDlgTemplate kVorlage = {9901, "Alle Steuerelemente", 372, 240, kControls};

// Owns the controls and the data they show. The constructor ties each member to its template id,
// and OnInitDialog fills them with samples chosen to show many looks in one picture.
class CSchaufenster : public CqxDialog
{
public:
    CSchaufenster() : CqxDialog(kVorlage)
    {
        // The bindings are made in the constructor, so they stand before the test calls Create().
        BindeControl(ID_GUT, &m_gut);
        BindeControl(ID_SCHLECHT, &m_schlecht);
        BindeControl(ID_ORANGE, &m_orange);
        BindeControl(ID_VERLAUF, &m_verlauf);
        BindeControl(ID_DREID, &m_dreiD);
        BindeControl(ID_LINK, &m_link);
        BindeControl(ID_FORMEL, &m_formel);
        BindeControl(ID_FORMEL_R, &m_formelR);
        BindeControl(ID_SOLL1, &m_soll1);
        BindeControl(ID_SOLL2, &m_soll2);
        BindeControl(ID_NUMMER, &m_nummer);
        BindeControl(ID_COMBO, &m_combo);
        BindeControl(ID_KNOPF1, &m_knopf1);
        BindeControl(ID_KNOPF2, &m_knopf2);
        BindeControl(ID_KNOPF3, &m_knopf3);
        BindeControl(ID_LISTE, &m_liste);
        BindeControl(ID_MATERIAL, &m_material);
        BindeControl(ID_RTF, &m_rtf);
    }

    BOOL OnInitDialog() override
    {
        // The base class goes first, so the samples below are set on top of whatever it prepares.
        CqxDialog::OnInitDialog();
        m_gut.SetStatus(1);
        m_schlecht.SetStatus(2);
        m_orange.SetStatus(7);
        // The label's setters can be chained, so one statement sets colours, text colour and font.
        m_verlauf.SetBkColor(RGB(0, 64, 128), RGB(200, 230, 255), 1).SetTextColor(RGB(255, 255, 255)).SetFontBold(TRUE);
        m_dreiD.SetText3D(TRUE, TRUE).SetTextColor(RGB(0, 0, 128)).SetFontSize(11);
        m_link.SetLink(TRUE, FALSE).SetTextColor(RGB(0, 0, 255)).SetFontUnderline(TRUE);
        // 2 aligns the runs to the right edge; the other formula keeps the default, so the picture
        // shows both.
        m_formelR.m_nAusrichtung = 2;
        m_nummer.setText(QStringLiteral("123-AB_7"));
        m_combo.SetRecentList("Müller|Meier|Schulze");
        m_combo.setEditText(QStringLiteral("Meier"));
        // The flag an enter event would set; it is set by hand here because no such event is sent
        // to this dialog.
        m_knopf2.m_bMouseOnButton = TRUE; // as under the mouse
        m_knopf3.SetCheck(1);
        m_liste.InsertColumn(0, "Prüfnummer", LVCFMT_LEFT, 110);
        m_liste.InsertColumn(1, "Material", LVCFMT_LEFT, 140);
        m_liste.SetScale(130, 130);
        // InsertItem hands back the row, which SetItemText then uses to fill column 1 of that same
        // row.
        m_liste.SetItemText(m_liste.InsertItem(0, "4-7-2024-001"), 1, "Kies 2/8");
        m_liste.SetItemText(m_liste.InsertItem(1, "4-7-2024-002"), 1, "Sand 0/2");
        m_liste.SetItemSelected(1, true);
        // The columns are set up before the text with their widths is applied to them.
        m_material.InitSpalten();
        m_material.SetWidthsText("0;120;90;90;60;");
        m_def.SetWert("BEZEICHNUNG", "Gleisschotter 31,5/63");
        m_def.SetWert("SPEZ_1", "Gleisschotter");
        m_def.SetWert("SPEZ_2", "DBS 918 061");
        m_material.FuegeTrennzeileEin(0, " Eingebaute Definitionen");
        // The list is given the address of m_def, which is why the definition is a member and not
        // a local variable of this method: it has to be there after OnInitDialog returns.
        m_material.FuegeEin(1, &m_def);
        std::string rtf;
        LeseDatei(std::string(ZELVO_FIXTURES) + "/controls/tipps.rtf", rtf);
        m_rtf.SetRTF(rtf);
        return TRUE;
    }

    // The controls are held by value, so GetDlgItem must give back the addresses of these very
    // members once the dialog is created.
    CLabel m_gut, m_schlecht, m_orange, m_verlauf, m_dreiD, m_link;
    CMultiStatic m_formel, m_formelR;
    CSollEdit m_soll1, m_soll2;
    CRestrictEdit m_nummer;
    CRecentComboBox m_combo;
    CQxButton m_knopf1, m_knopf2, m_knopf3;
    JListCtrl m_liste;
    CMaterialListCtrl m_material;
    CAutoRichEditCtrl m_rtf;
    CMaterialDefinition m_def;
};

// Does nothing unless ZELVO_BILDER is set, so a normal run leaves no files behind. The pictures
// are only for looking at: the result of save() does not decide the test.
void Speichere(QWidget& w, const char* name)
{
    if (const char* ordner = std::getenv("ZELVO_BILDER"))
        w.grab().save(QString::fromLocal8Bit(ordner) + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

TEST(Schaufenster, EinDialogMitAllenSteuerelementen)
{
    CSchaufenster dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.GetDlgItem(ID_GUT), &dlg.m_gut);
    EXPECT_EQ(dlg.GetDlgItem(ID_RTF), &dlg.m_rtf);
    // The template's raw text "1.0_LE" is shown in readable form: the ending _LE becomes a leading
    // "<=", and 1.0 loses its needless decimal.
    EXPECT_EQ(dlg.m_soll1.GetAnzeigeText(), "<= 1");
    // The button class takes this from the kind CheckBox in the template; nothing in this dialog
    // sets it.
    EXPECT_TRUE(dlg.m_knopf3.m_bIsCheckBox);
    // The template makes OK the default button, so "Neu" must not report itself as one.
    EXPECT_EQ(dlg.m_knopf1.GetDlgCode() & DLGC_DEFPUSHBUTTON, 0u);
    Speichere(dlg, "zelvo_steuerelemente.png");

    CSplash splash;
    // The splash and the please-wait window are only created and pictured here; no property of
    // them is checked.
    splash.Create();
    Speichere(splash, "zelvo_splash.png");
    CMomentBitteDlg bitte;
    bitte.Create();
    bitte.Zeige(true);
    Speichere(bitte, "zelvo_momentbitte.png");
}
