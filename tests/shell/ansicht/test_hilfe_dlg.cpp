// The tips window of command 9014 and the backup help of the general settings: the file they
// read, reloading, hiding, and texts that are missing, empty, plain or broken.
#include "platform/fenster/Befehle.h"
#include "shell/ansicht/HilfeDlg.h"
#include "shell/einstellungen/EinstellungenAllgDlg.h"
#include "tests/shell/einstellungen/test_einstellungen_hilfe.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QPushButton>

namespace
{
class HilfeDlgTest : public CEinstellungenTest
{
protected:
    void SetUp() override
    {
        CEinstellungenTest::SetUp();
        ErzeugeOrdner(Programm() + "/hlp");
        Starte();
    }
    void SchreibeTipps(const std::string& inhalt, const char* thema = "tipps_und_tricks")
    {
        ASSERT_TRUE(SchreibeDatei(Programm() + "/hlp/" + thema + ".rtf", inhalt));
    }
    CHilfeDlg* Tipps()
    {
        BefehlsRegister().AktualisiereZustaende();
        EXPECT_TRUE(BefehlsRegister().Ausfuehren(9014));
        return TippsFenster(*view);
    }
    // the shown text without the paragraph end of its last line
    static std::string Text(CHilfeDlg* p)
    {
        std::string t = toAnsi(p->Text().toPlainText());
        if (!t.empty() && t.back() == '\n')
            t.pop_back();
        return t;
    }
};

TEST_F(HilfeDlgTest, EinFensterNeuGeladenVerborgenWiederGezeigt)
{
    SchreibeTipps("{\\rtf1\\ansi\\ansicpg1252 Erste Fassung mit \\'fcbung\\par}\r\n");
    EXPECT_EQ(TippsFenster(*view), nullptr);
    CHilfeDlg* p = Tipps();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parentWidget(), view->window()); // owned by the main window, a window of its own
    EXPECT_TRUE(p->isWindow());
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->isModal());
    EXPECT_EQ(p->TextPfad(), Programm() + "/hlp/tipps_und_tricks.rtf");
    EXPECT_EQ(p->GetWindowText(), "Tipps und Tricks");
    EXPECT_EQ(p->GetDlgItemText(IDOK), "Schließen");
    EXPECT_EQ(Text(p), "Erste Fassung mit übung");
    EXPECT_TRUE(laeufer.m_aLaeufe.empty()); // modeless

    // "Schließen" hides; the next command shows the same window with the file read again
    p->Item<QPushButton>(IDOK)->click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_NE(app->GetProfileString("WinPos", "Hlptipps_und_tricks", "-"), "-"); // place kept per topic
    SchreibeTipps("{\\rtf1 Zweite Fassung\\par}");
    EXPECT_EQ(Tipps(), p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(Text(p), "Zweite Fassung");

    // a missing file keeps what is shown
    LoescheDatei(p->TextPfad());
    Tipps();
    EXPECT_EQ(Text(p), "Zweite Fassung");
    EXPECT_TRUE(ui->m_aBoxen.empty());

    // the window goes with its view
    QPointer<CHilfeDlg> pFenster(p);
    view.reset();
    EXPECT_TRUE(pFenster.isNull());
}

TEST_F(HilfeDlgTest, NebenDemHauptfensterUndVorneBeiJederWahl)
{
    SchreibeTipps("{\\rtf1 Tipps\\par}");
    QWidget* pHaupt = view->window();
    pHaupt->setGeometry(20, 30, 320, 400);
    pHaupt->show();
    pHaupt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pHaupt));
    CHilfeDlg* p = Tipps();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->HatGespeichertenPlatz());
    EXPECT_FALSE(p->frameGeometry().intersects(pHaupt->frameGeometry()));
    EXPECT_GT(p->frameGeometry().left(), pHaupt->frameGeometry().right());
    // (a transient window counts as active with its owner: ask the application)
    const auto aktiv = [](QWidget* w) { return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }); };
    EXPECT_TRUE(aktiv(p));

    // a click into the main window puts it behind; choosing it again brings it to the front
    pHaupt->activateWindow();
    ASSERT_TRUE(aktiv(pHaupt));
    EXPECT_EQ(Tipps(), p);
    EXPECT_TRUE(aktiv(p));
}

TEST(HilfeDlgPlatz, NebenDemHauptfenster)
{
    const QRect bildschirm(0, 0, 1600, 900);
    const QSize tipps(500, 400);
    const struct {
        const char* fall;
        QRect haupt;
        QRect erwartet;
    } faelle[] = {
        {"rechts frei", QRect(100, 50, 800, 600), QRect(900, 50, 500, 400)},
        {"nur links frei", QRect(700, 50, 800, 600), QRect(200, 50, 500, 400)},
        {"rechts schmaler", QRect(0, 50, 1300, 600), QRect(1300, 50, 300, 400)},
        {"unten zu knapp", QRect(100, 700, 800, 150), QRect(900, 500, 500, 400)},
        // neither side has the minimum width: that wide at the edge with more room, over
        // the main window no further than it needs (it covered the list's right third)
        {"bildschirmfüllend", QRect(0, 0, 1600, 900), QRect(1400, 0, 200, 400)},
        {"mittig, beide Seiten knapp", QRect(150, 50, 1300, 700), QRect(1400, 50, 200, 400)},
        {"rechts ausgerichtet", QRect(150, 50, 1450, 700), QRect(0, 50, 200, 400)},
        {"links knapp mehr", QRect(120, 50, 1400, 700), QRect(0, 50, 200, 400)},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(PlatzNebenHauptfenster(f.haupt, tipps, 200, bildschirm), f.erwartet) << f.fall;
}

TEST_F(HilfeDlgTest, UngewoehnlicheDateien)
{
    struct SFall {
        const char* name;
        std::string inhalt;
        std::string erwartet; // start of the plain text shown
    };
    std::string gross = "{\\rtf1\\ansi ";
    while (gross.size() < 5 * 1024 * 1024)
        gross += "Eine lange Zeile im Tipp-Text, damit die Datei gross wird.\\par\r\n";
    gross += "}";
    const SFall faelle[] = {
        {"leer", "", ""},
        {"kein RTF", "Nur Text\r\nzweite Zeile", "Nur Text\nzweite Zeile"},
        {"kaputte Gruppen", "{\\rtf1 A {\\b fett} B}}}{{ C", "A fett B"},
        {"offene Gruppen", "{\\rtf1 Anfang {\\i schraeg", "Anfang schraeg"},
        {"5 MB", gross, "Eine lange Zeile im Tipp-Text"},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        SchreibeTipps(f.inhalt);
        const std::string text = Text(Tipps());
        EXPECT_EQ(text.substr(0, f.erwartet.size()), f.erwartet) << text.substr(0, 80);
    }
}

TEST_F(HilfeDlgTest, DatensicherungAusDenAllgemeinenEinstellungen)
{
    SchreibeTipps("{\\rtf1 Sichern Sie den Datenordner.\\par}", "backup");
    std::string gesehen;
    laeufer.Antworte([&](QDialog& q) {
        auto& d = dynamic_cast<CEinstellungenAllgDlg&>(q);
        laeufer.Antworte([&](QDialog& h) {
            auto& hilfe = dynamic_cast<CHilfeDlg&>(h);
            EXPECT_EQ(hilfe.m_strThema, "backup");
            gesehen = Text(&hilfe);
            return IDOK;
        });
        d.SendeBefehl(CEinstellungenAllgDlg::ID_HILFE_BACKUP, BN_CLICKED);
        return IDCANCEL;
    });
    BefehlsRegister().AktualisiereZustaende();
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9011));
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 2u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, CHilfeDlg::IDD); // ended first, inside the settings
    EXPECT_EQ(gesehen, "Sichern Sie den Datenordner.");
}

TEST(HilfeTexte, LiegenNebenDemProgramm)
{
    // the build copies the shipped texts beside the program; both are RTF in German
    for (const char* thema : {"tipps_und_tricks", "backup"}) {
        std::string inhalt;
        ASSERT_TRUE(LeseDatei(PfadVerbinden(ZELVO_BIN_DIR "/hlp", std::string(thema) + ".rtf"), inhalt)) << thema;
        EXPECT_EQ(inhalt.rfind("{\\rtf1", 0), 0u) << thema;
        EXPECT_GT(inhalt.size(), 1500u) << thema;
    }
    // the test-type list is on the left of the main window
    std::string tipps;
    ASSERT_TRUE(LeseDatei(ZELVO_BIN_DIR "/hlp/tipps_und_tricks.rtf", tipps));
    EXPECT_NE(tipps.find("Die Liste links zeigt die Pr\\'fcfverfahren"), std::string::npos);
}
} // namespace
