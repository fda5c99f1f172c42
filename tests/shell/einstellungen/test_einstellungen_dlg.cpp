// The settings dialogs of the view: 9012 (new test numbers) and 9011 (general settings with
// the curve pens, the archive folder and the change of the data folder).
#include "platform/Ansi.h"
#include "platform/fenster/Befehle.h"
#include "records/StrHelfer.h"
#include "shell/einstellungen/EinstellungenAllgDlg.h"
#include "shell/einstellungen/EinstellungenDlg.h"
#include "test_einstellungen_hilfe.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>

#include <algorithm>

namespace
{
using A = CEinstellungenAllgDlg;

class EinstellungenDlgTest : public CEinstellungenTest
{
protected:
    void SetUp() override
    {
        CEinstellungenTest::SetUp();
        Starte();
    }
    // Runs a command with one answer for its dialog.
    template <class D> void Befehl(UINT nID, std::function<int(D&)> antwort)
    {
        laeufer.Antworte([antwort](QDialog& q) { return antwort(dynamic_cast<D&>(q)); });
        BefehlsRegister().AktualisiereZustaende();
        ASSERT_TRUE(BefehlsRegister().Ausfuehren(nID));
    }
    std::string Profil(const char* sektion, const std::string& schluessel)
    {
        return GetPrivateProfileString(sektion, schluessel, "-", Ini());
    }
    static QComboBox* Box(A& d, int nID) { return d.Item<QComboBox>(nID); }
    // Selects an entry as the user would (with the notification).
    static void Waehle(A& d, int nID, int nIndex)
    {
        CbSetCurSel(Box(d, nID), nIndex);
        d.SendeBefehl(nID, CBN_SELCHANGE);
    }
    static int Druecke(CDialog& d, int nID) { return CTestModalLaeufer::Druecke(nID)(d); }
};

TEST_F(EinstellungenDlgTest, NeuePruefnummernLeeresProfilAbbrechenUndOk)
{
    Befehl<CEinstellungenDlg>(9012, [](CEinstellungenDlg& d) {
        EXPECT_EQ(d.m_nIconID, 9012u);
        EXPECT_EQ(d.IsDlgButtonChecked(CEinstellungenDlg::IDC_SUMMENMODUS), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(CEinstellungenDlg::IDC_STETIG), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(CEinstellungenDlg::IDC_TROCKEN), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(CEinstellungenDlg::IDC_MEHRERE_KLASSEN), 1);
        d.CheckDlgButton(CEinstellungenDlg::IDC_SUMMENMODUS, 1);
        return IDCANCEL;
    });
    EXPECT_FALSE(DateiExistiert(Ini())); // Cancel writes nothing

    Befehl<CEinstellungenDlg>(9012, [](CEinstellungenDlg& d) {
        d.CheckDlgButton(CEinstellungenDlg::IDC_SUMMENMODUS, 1);
        d.CheckRadioButton(CEinstellungenDlg::IDC_STETIG, CEinstellungenDlg::IDC_POLYGON,
                           CEinstellungenDlg::IDC_POLYGON);
        d.CheckRadioButton(CEinstellungenDlg::IDC_NASS, CEinstellungenDlg::IDC_TROCKEN, CEinstellungenDlg::IDC_NASS);
        d.CheckRadioButton(CEinstellungenDlg::IDC_EINE_KLASSE, CEinstellungenDlg::IDC_MEHRERE_KLASSEN,
                           CEinstellungenDlg::IDC_EINE_KLASSE);
        return Druecke(d, IDOK);
    });
    EXPECT_EQ(Profil("Siebungen", "defaultSummenmodus"), "1");
    EXPECT_EQ(Profil("Siebungen", "defaultKurvenverlauf"), "1");
    EXPECT_EQ(Profil("Siebungen", "defaultTrockenNass"), "1");
    EXPECT_EQ(Profil("Bruchflaechigkeit", "BrechnungModus"), "0");
    EXPECT_TRUE(ui->m_aBoxen.empty());

    // a stored value no radio button offers is kept, not replaced by -1
    WritePrivateProfileString("Siebungen", "defaultTrockenNass", "7", Ini());
    Befehl<CEinstellungenDlg>(9012, [](CEinstellungenDlg& d) {
        EXPECT_EQ(d.GetCheckedRadioButton(CEinstellungenDlg::IDC_NASS, CEinstellungenDlg::IDC_TROCKEN), 0);
        return Druecke(d, IDOK);
    });
    EXPECT_EQ(Profil("Siebungen", "defaultTrockenNass"), "7");
}

TEST_F(EinstellungenDlgTest, NeuePruefnummernProfilNichtSchreibbar)
{
    app->m_einstellungen.m_strIniPfad = Daten() + "/fehlt/zelvo.ini";
    Befehl<CEinstellungenDlg>(9012, [](CEinstellungenDlg& d) { return Druecke(d, IDOK); });
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_NE(ui->m_aBoxen[0].text.find("Die Einstellungen konnten nicht gespeichert werden."), std::string::npos);
    EXPECT_NE(ui->m_aBoxen[0].text.find("/fehlt/zelvo.ini"), std::string::npos);
}

TEST_F(EinstellungenDlgTest, StiftzeilenBreiteSperrtStil)
{
    WritePrivateProfileString("Layout", "color4", "10,20,30,1,2,0", Ini());
    WritePrivateProfileString("Layout", "color5", "10,20,30,3,0,0", Ini());
    Befehl<A>(9011, [](A& d) {
        EXPECT_EQ(d.m_nIconID, 9011u);
        EXPECT_EQ(d.GetWindowText(), "Allgemeine Einstellungen");
        std::vector<std::string> texte;
        for (const QLabel* l : d.findChildren<QLabel*>())
            texte.push_back(toAnsi(l->text()));
        for (const char* t : {"WBS obere Grenzwertkurve:", "WBS untere Grenzwertkurve:"})
            EXPECT_NE(std::find(texte.begin(), texte.end(), t), texte.end()) << t;
        // pen 4: thin, dotted; pen 5: three-fold, so no style
        EXPECT_EQ(Box(d, A::BreitenId(4))->currentText(), fromAnsi("dünn"));
        EXPECT_EQ(Box(d, A::StilId(4))->currentIndex(), 2);
        EXPECT_TRUE(d.IsDlgItemEnabled(A::StilId(4)));
        EXPECT_FALSE(d.IsDlgItemEnabled(A::StilId(5)));
        Waehle(d, A::BreitenId(4), 1); // "2-fach"
        EXPECT_FALSE(d.IsDlgItemEnabled(A::StilId(4)));
        Waehle(d, A::BreitenId(4), 0); // back to "dünn"
        EXPECT_TRUE(d.IsDlgItemEnabled(A::StilId(4)));
        // pen 7 (the arrows) stays thin and solid; pen 1 has no row; 1580 is hidden
        Waehle(d, A::BreitenId(7), 0);
        EXPECT_FALSE(d.IsDlgItemEnabled(A::BreitenId(7)));
        EXPECT_FALSE(d.IsDlgItemEnabled(A::StilId(7)));
        EXPECT_EQ(d.GetDlgItem(A::IDC_ANDERN0 + 1), nullptr);
        EXPECT_EQ(d.GetDlgItem(A::IDC_FARBE0 + 1), nullptr);
        EXPECT_FALSE(d.GetDlgItem(A::IDC_LOGO)->isVisibleTo(&d));
        EXPECT_FALSE(d.IsDlgItemEnabled(A::IDC_LOGO));
        // the colour fields are painted in the pen's colour
        const QBrush* pBrush = d.OnCtlColor(A::IDC_FARBE0 + 4);
        EXPECT_TRUE(pBrush && pBrush->color() == QColor(10, 20, 30));
        return IDCANCEL;
    });
}

TEST_F(EinstellungenDlgTest, OkOhneAenderungSchreibtDieselbenWerte)
{
    // every pen stored in the form the program writes; pen 1 with values no row offers
    std::vector<std::string> vorher;
    for (int i = 0; i < CEinstellungen::ANZ_STIFTE; ++i) {
        std::string wert = std::to_string(i * 10) + ",5,250," +
                           (i == 7 ? std::string("0,0") : std::to_string(1 + i % 5) + "," + std::to_string(i % 5)) +
                           ",3";
        if (i == 1)
            wert = "1,2,3,9,9,7";
        WritePrivateProfileString("Layout", "color" + std::to_string(i), wert, Ini());
        vorher.push_back(wert);
    }
    WritePrivateProfileString("Archivierung", "Ordner", "/srv/archiv", Ini());
    Befehl<A>(9011, [](A& d) { return Druecke(d, IDOK); });
    for (int i = 0; i < CEinstellungen::ANZ_STIFTE; ++i)
        EXPECT_EQ(Profil("Layout", "color" + std::to_string(i)), vorher[size_t(i)]) << i;
    EXPECT_EQ(Profil("Archivierung", "Ordner"), "/srv/archiv");
    EXPECT_EQ(Profil("General", "NoDatasaveInfo"), "0");
}

TEST_F(EinstellungenDlgTest, GespeicherteStifteUnbrauchbar)
{
    // short, non-numeric, out of range: the dialog opens, and OK keeps what it cannot show
    WritePrivateProfileString("Layout", "color2", "255", Ini());
    WritePrivateProfileString("Layout", "color3", "a,b,c,d,e,f", Ini());
    WritePrivateProfileString("Layout", "color4", "300,-5,999999,9,7,0", Ini());
    Befehl<A>(9011, [](A& d) {
        EXPECT_EQ(Box(d, A::BreitenId(4))->currentIndex(), -1);
        EXPECT_EQ(Box(d, A::StilId(4))->currentIndex(), -1);
        EXPECT_FALSE(d.IsDlgItemEnabled(A::StilId(4)));
        return Druecke(d, IDOK);
    });
    const std::string pen4 = Profil("Layout", "color4");
    EXPECT_EQ(StrGetFeld(pen4, ',', 3), "9");
    EXPECT_EQ(StrGetFeld(pen4, ',', 4), "7");
    EXPECT_EQ(pen4.find("-1"), std::string::npos);
}

TEST_F(EinstellungenDlgTest, OkUebernimmtFarbeOrdnerUndErinnerung)
{
    ui->m_aFarben.push_back(RGB(200, 100, 50));
    ui->m_aPfade.push_back(Daten() + "/Archiv Süd/");
    Befehl<A>(9011, [](A& d) {
        d.SendeBefehl(A::IDC_ANDERN0 + 5, BN_CLICKED);
        const QBrush* pBrush = d.OnCtlColor(A::IDC_FARBE0 + 5);
        EXPECT_TRUE(pBrush && pBrush->color() == QColor(200, 100, 50));
        d.CheckDlgButton(A::IDC_KEINE_ERINNERUNG, 1);
        d.SendeBefehl(A::IDC_ARCHIV_WAHL, BN_CLICKED);
        EXPECT_EQ(d.IsDlgButtonChecked(A::IDC_KEINE_ERINNERUNG), 1); // the choice did not undo the box
        Waehle(d, A::BreitenId(6), 2);
        return Druecke(d, IDOK);
    });
    EXPECT_EQ(Profil("Layout", "color5").substr(0, 11), "200,100,50,");
    EXPECT_EQ(StrGetFeld(Profil("Layout", "color6"), ',', 3), "3");
    EXPECT_EQ(Profil("Archivierung", "Ordner"), Daten() + "/Archiv Süd");
    // the application's settings are reloaded and the view follows the switch
    EXPECT_EQ(app->m_einstellungen.m_aFarbe[5], RGB(200, 100, 50));
    EXPECT_EQ(app->m_einstellungen.m_bNoDatasaveInfo, 1);
    EXPECT_EQ(view->IsDlgButtonChecked(IDC_DATENSICHERUNG_CHECK), 1);

    // Cancel changes nothing
    ui->m_aFarben.push_back(RGB(1, 2, 3));
    Befehl<A>(9011, [](A& d) {
        d.SendeBefehl(A::IDC_ANDERN0 + 5, BN_CLICKED);
        d.CheckDlgButton(A::IDC_KEINE_ERINNERUNG, 0);
        return IDCANCEL;
    });
    EXPECT_EQ(Profil("Layout", "color5").substr(0, 11), "200,100,50,");
    EXPECT_EQ(app->m_einstellungen.m_bNoDatasaveInfo, 1);
}

TEST_F(EinstellungenDlgTest, AllgemeineEinstellungenProfilNichtSchreibbar)
{
    app->m_einstellungen.m_strIniPfad = Daten() + "/fehlt/zelvo.ini";
    Befehl<A>(9011, [](A& d) { return Druecke(d, IDOK); });
    ASSERT_FALSE(ui->m_aBoxen.empty());
    EXPECT_NE(ui->m_aBoxen.back().text.find("Die Einstellungen konnten nicht gespeichert werden."), std::string::npos);
}

class DatenordnerTest : public EinstellungenDlgTest
{
protected:
    std::string Zeiger() const { return Programm() + "/datapfad.dat"; }
    // Chooses the file in the picker (answering the question with nFrage) and reports what the
    // dialog did: ended (true) or still open.
    bool Waehle(const std::string& datei, int nFrage = IDYES)
    {
        ui->m_aPfade.push_back(datei);
        ui->m_aAntworten.push_back(nFrage);
        bool bBeendet = false;
        Befehl<A>(9011, [&bBeendet](A& d) {
            d.SendeBefehl(A::IDC_DATEN_WAHL, BN_CLICKED);
            bBeendet = d.m_bBeenden;
            return bBeendet ? d.result() : IDCANCEL;
        });
        ui->m_aAntworten.clear();
        return bBeendet;
    }
    std::string NeuerOrdner(const std::string& name)
    {
        const std::string ordner = Daten() + "/" + name;
        EXPECT_TRUE(ErzeugeOrdner(ordner));
        EXPECT_TRUE(SchreibeDatei(ordner + "/data.db", "x"));
        return ordner;
    }
};

TEST_F(DatenordnerTest, AbgelehnteWahlAendertNichts)
{
    SchreibeDatei(Daten() + "/data.db", "x");
    EXPECT_FALSE(Waehle(""));                     // cancelled
    EXPECT_FALSE(Waehle(Daten() + "/data.db"));   // the current folder
    EXPECT_FALSE(Waehle(Daten() + "/./data.db")); // the same, written otherwise
    EXPECT_FALSE(Waehle("/data.db"));             // a file directly in the root
    EXPECT_FALSE(Waehle("data.db"));              // no folder at all
    EXPECT_TRUE(ui->m_aBoxen.empty());
    ASSERT_FALSE(ui->m_aPicker.empty());
    EXPECT_EQ(ui->m_aPicker[0].titel, "Bitte den Datenordner mit der Datei data.db auswählen");
    EXPECT_EQ(ui->m_aPicker[0].filter, "Zelvo Datenbankdatei (data.db)|data.db||");
    EXPECT_EQ(ui->m_aPicker[0].startPfad, Daten());
    EXPECT_FALSE(ui->m_aPicker[0].bUeberschreibenFragen);

    // a folder without data.db: the next start would end at once, so it is refused with a word
    ErzeugeOrdner(Daten() + "/leer");
    EXPECT_FALSE(Waehle(Daten() + "/leer/data.db"));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_NE(ui->m_aBoxen[0].text.find(Daten() + "/leer"), std::string::npos);
    EXPECT_FALSE(PfadExistiert(Zeiger()));

    // "No" to the question
    const std::string neu = NeuerOrdner("werk2");
    EXPECT_FALSE(Waehle(neu + "/data.db", IDNO));
    EXPECT_EQ(ui->m_aBoxen.back().text, "Neuen Datenpfad einstellen und Programm beenden ?");
    EXPECT_FALSE(PfadExistiert(Zeiger()));
}

TEST_F(DatenordnerTest, NeuerOrdnerMitUmlautenWirdGespeichert)
{
    const std::string neu = NeuerOrdner("Werk Süd");
    SchreibeDatei(Zeiger(), "/alt\r\n");
    view->show();
    EXPECT_TRUE(Waehle(neu + "/data.db"));
    // the main window closes the normal way, once the dialog is gone
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(mvtest::WarteBis([&] { return !view->isVisible(); }));
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(Zeiger(), inhalt));
    EXPECT_EQ(inhalt, neu + "\r\n");
    // the folder arrives on the disk under its real (UTF-8) name
    EXPECT_TRUE(QDir(QString::fromStdString(Daten()) + fromAnsi("/Werk Süd")).exists());
    EXPECT_EQ(app->m_einstellungen.m_strDatenpfad, Daten()); // changes only with the next start
}

TEST_F(DatenordnerTest, ProgrammordnerNichtSchreibbar)
{
    const std::string neu = NeuerOrdner("werk3");
    SetzeProgrammOrdner(Daten() + "/gibt-es-nicht");
    EXPECT_FALSE(Waehle(neu + "/data.db")); // the dialog stays open
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);     // the question, then the error
    EXPECT_EQ(ui->m_aBoxen[1].icon, UINT(MB_ICONERROR));
    EXPECT_NE(ui->m_aBoxen[1].text.find("/gibt-es-nicht/datapfad.dat"), std::string::npos);
    EXPECT_NE(ui->m_aBoxen[1].text.find("Der Datenordner bleibt, wie er ist."), std::string::npos);
}
} // namespace

// The settings dialogs fit a screen of 1024 x 600 with room for a title bar and a panel.
TEST_F(EinstellungenDlgTest, DialogePassenAufEinenKleinenBildschirm)
{
    for (const UINT nID : {9011u, 9012u}) {
        QSize groesse;
        Befehl<CDialog>(nID, [&](CDialog& d) {
            groesse = d.frameGeometry().size();
            return IDCANCEL;
        });
        EXPECT_LE(groesse.width(), 1024) << nID;
        EXPECT_LE(groesse.height(), 550) << nID;
    }
}
