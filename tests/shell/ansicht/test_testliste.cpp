// The owner-drawn rows of the test list: backgrounds, bars, marks, and the remark pop-up.
#include "platform/zeichnen/CDCPainter.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "shell/ansicht/AnzeigeBemerkungDlg.h"
#include "shell/ansicht/TestListe.h"
#include "tests/shell/test_form1view_hilfe.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
constexpr int BREITEN[17] = {83, 147, 67, 76, 200, 96, 77, 77, 74, 66, 69, 81, 68, 75, 75, 75, 75};

// A status cell of the given width drawn into a white picture.
QImage StatusZelle(const CVersuch* pVersuch, int breite = 200, int hoehe = 26)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    CQtDC dc(&bild);
    CExListCtrl::ZeichneStatusspalte(&dc, CRect(0, 0, breite, hoehe), pVersuch);
    return bild;
}

// True when some pixel of the area is close to the colour (text is smoothed).
bool HatFarbe(const QImage& bild, QRect bereich, QColor farbe, int toleranz = 40)
{
    bereich = bereich.intersected(bild.rect());
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (std::abs(c.red() - farbe.red()) <= toleranz && std::abs(c.green() - farbe.green()) <= toleranz &&
                std::abs(c.blue() - farbe.blue()) <= toleranz)
                return true;
        }
    return false;
}

class CListeTest : public ::testing::Test
{
protected:
    QWidget eltern; // the view; the pop-up needs the list to have one
    CExListCtrl& liste = *new CExListCtrl(&eltern);

    void SetUp() override
    {
        g_nBemerkungZeile = -1;
        liste.SetScale(130, 130);
        for (int c = 0; c < 17; ++c)
            liste.SetSpaltenbreite(c, BREITEN[c]);
    }
    int Neu(CVersuch* p) { return liste.Modell()->FuegeEin(liste.GetItemCount(), p); }
    void Texte(int z, const std::string& zeile)
    {
        std::array<std::string, LISTE_ANZ_SPALTEN> a;
        for (int c = 0; c < 16; ++c)
            a[size_t(c)] = StrGetFeld(zeile, '|', c);
        liste.Modell()->SetzeTexte(z, a);
    }
    QImage Zeile(int z, bool bAusgewaehlt)
    {
        QImage bild(1600, liste.GetZeilenhoehe(), QImage::Format_RGB32);
        bild.fill(Qt::magenta);
        CQtDC dc(&bild);
        liste.DrawItem(&dc, z, bAusgewaehlt);
        return bild;
    }
};
} // namespace

TEST(TestListeBalken, StatusDerTestartImStatustext)
{
    struct SFall {
        const char* liste;
        const char* key;
        int erwartet;
    };
    const SFall faelle[] = {
        {"[VA_GRUND:1][VA_SIEBL:8]", "VA_SIEBL", 8},
        {"[VA_GRUND:1][VA_SIEBL:8]", "VA_KORNF", CExListCtrl::STATUS_FEHLT},
        {"[VA_GRUND:0]", "VA_GRUND", 0},
        {"[VA_KORNF:7]", "VA_KORNF", 7},
        {"[VA_KORNF:9]", "VA_KORNF", 9},
        // An unknown digit keeps its own code instead of taking the bar before it.
        {"[VA_SIEBL:8][VA_KORNF:3]", "VA_KORNF", 3},
        {"[VA_SIEBL:8][VA_KORNF:x]", "VA_KORNF", CExListCtrl::STATUS_ANDERS},
        {"[VA_SIEBL:8][VA_KORNF]", "VA_KORNF", CExListCtrl::STATUS_ANDERS},
        {"VA_KORNF:", "VA_KORNF", CExListCtrl::STATUS_ANDERS},
        {"", "VA_GRUND", CExListCtrl::STATUS_FEHLT},
    };
    for (const SFall& f : faelle)
        EXPECT_EQ(CExListCtrl::GetBalkenStatus(f.liste, f.key), f.erwartet) << f.liste << " " << f.key;
    EXPECT_EQ(CExListCtrl::GetBalkenFarbe(3), RGB(0, 0, 0));
    EXPECT_EQ(CExListCtrl::GetBalkenFarbe(CExListCtrl::STATUS_ANDERS), RGB(0, 0, 0));
    EXPECT_EQ(CExListCtrl::GetBalkenFarbe(7), CExListCtrl::GetBalkenFarbe(8));
}

TEST(TestListeBalken, BalkenDerAllgemeinenListe)
{
    std::unique_ptr<CVersuch> v(mvtest::Versuch("", "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:3][VA_PETRO:0]"));
    const QImage bild = StatusZelle(v.get());
    const int y = 13;
    EXPECT_EQ(bild.pixelColor(3 + 2, y), QColor(0, 0, 0));                // VA_GRUND at offset 3
    EXPECT_EQ(bild.pixelColor(10 + 2, y), QColor(0, 191, 0));             // VA_SIEBL at offset 10
    EXPECT_EQ(bild.pixelColor(17 + 2, y), QColor(0, 0, 0));               // VA_KORNF 3: its own black, not green
    EXPECT_EQ(bild.pixelColor(45, y), QColor(0, 0, 0));                   // VA_PETRO 0: black frame ...
    EXPECT_EQ(bild.pixelColor(45 + 2, y), QColor(255, 255, 255));         // ... white inside
    EXPECT_EQ(bild.pixelColor(24 + 2, y), QColor(191, 191, 191));         // not in the list: grey
    EXPECT_EQ(bild.pixelColor(3 + 7 * 14 + 2, y), QColor(191, 191, 191)); // 15th bar
    EXPECT_EQ(bild.pixelColor(3 + 7 * 15 + 2, y), QColor(255, 255, 255)); // there is no 16th
    // Bars leave 3 pixels above and below, and 2 between each other.
    EXPECT_EQ(bild.pixelColor(5, 2), QColor(255, 255, 255));
    EXPECT_EQ(bild.pixelColor(5, 3), QColor(0, 0, 0));
    EXPECT_EQ(bild.pixelColor(8, y), QColor(255, 255, 255));
}

TEST(TestListeBalken, EingebauteMaterialienZeigenDieGleisschotterListe)
{
    std::unique_ptr<CVersuch> gs(mvtest::Versuch("", "[VA_GS_UMWELT:9]", "[SDM-DBDBDB-GS-0001]"));
    const QImage bildGs = StatusZelle(gs.get());
    EXPECT_EQ(bildGs.pixelColor(3 + 7 * 8 + 2, 13), QColor(255, 0, 0)); // VA_GS_UMWELT is the 9th bar
    EXPECT_EQ(bildGs.pixelColor(3 + 7 * 9 + 2, 13), QColor(255, 255, 255));

    // BK, RK and RC mixtures get a 10th bar for the recycled-material composition.
    std::unique_ptr<CVersuch> bk(mvtest::Versuch("", "[VA_GRUND:1][VA_RCZUS:8]", "[SDM-DBDBDB-BK-0101]"));
    const QImage bildBk = StatusZelle(bk.get());
    EXPECT_EQ(bildBk.pixelColor(3 + 2, 13), QColor(0, 0, 0));
    EXPECT_EQ(bildBk.pixelColor(3 + 7 * 9 + 2, 13), QColor(0, 191, 0));
}

TEST(TestListeBalken, StatSortiermarkeUndBemerkung)
{
    std::unique_ptr<CVersuch> v(mvtest::Versuch("", ""));
    const QRect stat(110, 0, 23, 26), marke(135, 0, 10, 26), ib(150, 0, 40, 26);

    // Only "0" in item 4 of field 1 draws the struck-through "Stat".
    for (const char* wert : {"", "1", "0"}) {
        v->SetFeldTeil(1, 4, wert);
        EXPECT_EQ(StatusZelle(v.get()).pixelColor(120, 13) == QColor(255, 0, 0), std::string(wert) == "0") << wert;
    }
    // Sort mark 1 is a green tick; 2, 5 and any other number a red exclamation mark.
    struct SMarke {
        const char* wert;
        bool gruen, rot;
    };
    for (const SMarke& m : {SMarke{"1", true, false}, SMarke{"2", false, true}, SMarke{"5", false, true},
                            SMarke{"0", false, false}, SMarke{"", false, false}, SMarke{"abc", false, false}}) {
        v->SetFeldTeil(18, 7, m.wert);
        const QImage bild = StatusZelle(v.get());
        EXPECT_EQ(HatFarbe(bild, marke, QColor(0, 127, 0), 0), m.gruen) << m.wert;
        EXPECT_EQ(HatFarbe(bild, marke, QColor(191, 0, 0), 0), m.rot) << m.wert;
    }
    // "i.B." in blue for a test with a remark, and clipped to the cell.
    EXPECT_FALSE(HatFarbe(StatusZelle(v.get()), ib, QColor(63, 63, 255)));
    v->SetFeldTeil(1, 21, "Probe nass");
    EXPECT_TRUE(HatFarbe(StatusZelle(v.get()), ib, QColor(63, 63, 255)));
    const QImage schmal = StatusZelle(v.get(), 147);
    EXPECT_FALSE(HatFarbe(schmal, QRect(147, 0, 53, 26), QColor(63, 63, 255), 100));
}

TEST_F(CListeTest, HintergruendeUndMarkierungen)
{
    const int z0 = Neu(mvtest::VersuchNr("P-1"));
    const int z1 = Neu(mvtest::VersuchNr("P-2", "", "[SDM-DBDBDB-GS-0001]"));
    Texte(z0, "P-1||0/32|RK|Kies 0/32");
    Texte(z1, "P-2||0/32|GS|Gleisschotter 32/63");
    const int mitte = liste.GetZeilenhoehe() / 2;
    const int xSpalte2 = 83 + 147 + 60; // right part of column 2, beyond its text

    EXPECT_EQ(Zeile(z0, false).pixelColor(xSpalte2, mitte), QColor(255, 255, 255));
    EXPECT_EQ(Zeile(z0, true).pixelColor(xSpalte2, mitte), QColor(255, 255, 127));
    liste.GetVersuch(z0)->m_bAusgewaehlt = true; // the one selected test
    EXPECT_EQ(Zeile(z0, true).pixelColor(xSpalte2, mitte), QColor(192, 192, 80));

    // Column separators, one pixel at the left edge of every column but the first.
    const QImage bild = Zeile(z0, false);
    EXPECT_EQ(bild.pixelColor(83, mitte), QColor(191, 191, 191));
    EXPECT_EQ(bild.pixelColor(84, 2), QColor(255, 255, 255));
    EXPECT_NE(bild.pixelColor(0, mitte), QColor(191, 191, 191));

    // F12: the first cell inside a one-pixel margin.
    liste.GetVersuch(z0)->SetFeldTeil(18, 3, "1");
    const QImage f12 = Zeile(z0, false);
    EXPECT_EQ(f12.pixelColor(1, 1), QColor(0, 255, 255));
    EXPECT_EQ(f12.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(f12.pixelColor(82, 1), QColor(255, 255, 255));

    // The material text of a built-in railway material is blue; other texts are black.
    const QRect material(83 + 147 + 67 + 76, 0, 200, liste.GetZeilenhoehe());
    EXPECT_TRUE(HatFarbe(Zeile(z1, false), material, QColor(0, 0, 255), 60));
    EXPECT_FALSE(HatFarbe(Zeile(z0, false), material, QColor(0, 0, 255), 60));
    EXPECT_TRUE(HatFarbe(Zeile(z0, false), material, QColor(0, 0, 0), 60));
}

TEST_F(CListeTest, SpaltenFolgeDesKopfs)
{
    Neu(mvtest::VersuchNr("P-1"));
    Texte(0, "P-1||0/32|RK|Kies");
    std::vector<int> folge = {4, 0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_TRUE(liste.SetSpaltenfolge(folge));
    EXPECT_EQ(liste.GetSpaltenfolge(), folge);
    // The status cell follows its column: now it starts after column 4 and column 0.
    liste.GetVersuch(0)->SetFeldDirekt(29, "[VA_GRUND:9]");
    EXPECT_EQ(Zeile(0, false).pixelColor(200 + 83 + 3 + 2, liste.GetZeilenhoehe() / 2), QColor(255, 0, 0));
    // Not a permutation: refused, the header keeps its order.
    EXPECT_FALSE(liste.SetSpaltenfolge(std::vector<int>(17, 0)));
    EXPECT_FALSE(liste.SetSpaltenfolge({0, 1, 2}));
    EXPECT_EQ(liste.GetSpaltenfolge(), folge);
}

TEST_F(CListeTest, SchlechteDatenWerdenGezeichnetSoweitMoeglich)
{
    const std::string lang(100000, 'x');
    auto* kaputt = new CVersuch;
    kaputt->SetFeldDirekt(29, "[[[:::]]][VA_GRUND:");
    kaputt->SetFeldDirekt(30, "nur eine Spalte");
    kaputt->SetFeldTeil(1, 21, lang);
    kaputt->SetFeldTeil(18, 7, "99999999999999999999");
    Neu(kaputt);
    Neu(new CVersuch); // all fields empty, no material id
    Neu(nullptr);      // a row without a record draws no status symbols
    Texte(0, lang + "|" + lang);
    for (int z = 0; z < 3; ++z)
        for (bool sel : {false, true})
            Zeile(z, sel);
    const QImage leer = Zeile(2, false);
    EXPECT_EQ(leer.pixelColor(83 + 3 + 2, leer.height() / 2), QColor(255, 255, 255)); // no bars

    liste.resize(900, 300);
    eltern.show();
    QImage bild(liste.viewport()->size(), QImage::Format_RGB32);
    liste.viewport()->render(&bild);
    liste.OnMouseMove(QPoint(83 + 155, liste.GetZeilenhoehe() * 2 + 3), QPoint(0, 0)); // the row without record
    EXPECT_EQ(g_nBemerkungZeile, -1);
}

TEST_F(CListeTest, BemerkungErscheintUeberDemHinweis)
{
    CAnzeigeBermerkungDlg dlg;
    ASSERT_TRUE(dlg.Erzeuge());
    liste.SetBemerkungDlg(&dlg);
    liste.SetSpaltenbreite(1, 200);
    auto* a = mvtest::VersuchNr("P-1");
    a->SetFeldTeil(18, 0, "Kies 0/32");
    a->SetFeldTeil(1, 21, "Probe feucht#CRLF#nachwiegen  ");
    auto* b = mvtest::VersuchNr("P-2");
    b->SetFeldTeil(1, 21, "zweite");
    Neu(a);
    Neu(b);
    Neu(mvtest::VersuchNr("P-3"));
    eltern.resize(900, 300);
    liste.resize(900, 300);
    eltern.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&eltern));
    const int h = liste.GetZeilenhoehe();
    const int x = 83 + 150;

    QTest::mouseMove(liste.viewport(), QPoint(x, h / 2));
    ASSERT_TRUE(mvtest::WarteBis([&] { return dlg.isVisible(); }));
    EXPECT_EQ(g_nBemerkungZeile, 0);
    EXPECT_EQ(dlg.GetDlgItemText(CAnzeigeBermerkungDlg::IDC_TITEL), "P-1  Kies 0/32");
    EXPECT_EQ(dlg.GetDlgItemText(CAnzeigeBermerkungDlg::IDC_BEMERKUNG), "Probe feucht\r\nnachwiegen");

    liste.OnMouseMove(QPoint(x + 12, h + 2), QPoint(500, 400)); // next row, right end of the band
    EXPECT_EQ(g_nBemerkungZeile, 1);
    EXPECT_EQ(dlg.GetDlgItemText(CAnzeigeBermerkungDlg::IDC_BEMERKUNG), "zweite");
    EXPECT_EQ(dlg.pos(), QPoint(520, 390));

    liste.OnMouseMove(QPoint(x, 10 * h), QPoint(0, 0)); // below the last row: stays
    EXPECT_EQ(g_nBemerkungZeile, -1);
    EXPECT_TRUE(dlg.isVisible());

    liste.OnMouseMove(QPoint(x + 13, h + 2), QPoint(0, 0)); // right of the band: hidden
    EXPECT_FALSE(dlg.isVisible());

    liste.OnMouseMove(QPoint(x, 2 * h + 2), QPoint(0, 0)); // a row without remark
    EXPECT_EQ(g_nBemerkungZeile, 2);
    EXPECT_FALSE(dlg.isVisible());
    liste.OnMouseMove(QPoint(x, h / 2), QPoint(0, 0));
    EXPECT_TRUE(dlg.isVisible());
}

// Home and End, with and without Ctrl, go to the first and last test and select it; the list
// does not scroll sideways, so the columns in view ("Prüf-Nr." among them) stay in view.
TEST_F(CListeTest, PosEinsUndEndeGehenZurErstenUndLetztenPruefung)
{
    for (int i = 0; i < 40; ++i)
        Texte(Neu(mvtest::VersuchNr("P-" + std::to_string(i))), "P-" + std::to_string(i) + "||0/32|RK|Kies");
    eltern.resize(500, 300);
    liste.setGeometry(0, 0, 500, 300);
    eltern.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&eltern));
    liste.setFocus();
    liste.SetFokusZeile(20);
    liste.SetAuswahl(20, true);
    struct SFall {
        int nTaste;
        Qt::KeyboardModifiers mods;
        int nZeile;
    };
    for (const SFall& f : {SFall{Qt::Key_End, Qt::NoModifier, 39}, SFall{Qt::Key_Home, Qt::NoModifier, 0},
                           SFall{Qt::Key_End, Qt::ControlModifier, 39}, SFall{Qt::Key_Home, Qt::ControlModifier, 0}}) {
        const bool bMitStrg = f.mods != Qt::NoModifier;
        QTest::keyClick(&liste, Qt::Key(f.nTaste), f.mods);
        EXPECT_EQ(liste.GetFokusZeile(), f.nZeile) << f.nTaste << " " << bMitStrg;
        EXPECT_EQ(liste.horizontalScrollBar()->value(), 0) << f.nTaste << " " << bMitStrg;
        EXPECT_EQ(liste.GetAusgewaehlteZeilen(), std::vector<int>{f.nZeile}) << f.nTaste << " " << bMitStrg;
        const QRect zeile = liste.visualRect(liste.Modell()->index(f.nZeile, 0));
        EXPECT_TRUE(liste.viewport()->rect().contains(zeile.topLeft())) << f.nTaste << " " << bMitStrg;
    }
    // Scrolled sideways by hand, the list stays where the user put it.
    liste.horizontalScrollBar()->setValue(120);
    QTest::keyClick(&liste, Qt::Key_End);
    EXPECT_EQ(liste.GetFokusZeile(), 39);
    EXPECT_EQ(liste.horizontalScrollBar()->value(), 120);
}
