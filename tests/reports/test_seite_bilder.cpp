// Pages B, C and D as a lab prints them, at 254 dpi (one pixel is 0.1 mm), written to
// testausgabe/ to be looked at: the example data folder's chipping (page B) and RC record
// (page C), and the fixtures of page C in layout 2 with all four blocks and of page D.
#include "test_seite_bcd_hilfe.h"

#include "records/Datenbank.h"
#include "records/StrHelfer.h"
#include "reports/GleisschotterTabelle.h"

#include <QImage>

namespace
{
QImage Male(CVersuch& v, char cBuchstabe)
{
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten);
    for (const auto& p : seiten)
        if (p->Seitenbuchstabe() == cBuchstabe)
            return SeitenBild254(*p);
    ADD_FAILURE() << "no page " << cBuchstabe;
    return QImage();
}

// Dark pixels in a rectangle of the picture (pixels, 0.1 mm).
int Tinte(const QImage& bild, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += qGray(bild.pixel(x, y)) < 128;
    return n;
}

struct SBeispiel {
    CDiagrammUmgebung umgebung;
    std::vector<CVersuch*> versuche;
    SBeispiel()
    {
        umgebung.app.m_einstellungen.m_strDatenpfad = ZELVO_SOURCE_DIR "/data";
        EXPECT_TRUE(LadeDatenbank(versuche, ZELVO_SOURCE_DIR "/data"));
    }
    ~SBeispiel()
    {
        for (CVersuch* p : versuche)
            delete p;
    }
    CVersuch* Mit(const char* status)
    {
        for (CVersuch* p : versuche)
            if (p->GetStatusliste().find(status) != std::string::npos)
                return p;
        return nullptr;
    }
};
} // namespace

TEST(SeiteBilder, PetrographieDesEdelsplitts)
{
    SBeispiel b;
    CVersuch* v = b.Mit("[VA_PETRO:8]");
    ASSERT_NE(v, nullptr);
    EXPECT_NE(v->GetFeld(18).find("Edelsplitt 8/11"), std::string::npos);
    const QImage bild = Male(*v, 'B');
    EXPECT_TRUE(bild.save(TestAusgabe("seite_b_edelsplitt_254dpi.png")));
    // the group labels read upward from y = T - 4000 - 20700 (page pixel 2550) in the strip
    // x = L + 2500 + 1100 .. 1800 (pixels 530 .. 600) from their point x + 1300 (pixel 550):
    // their ink lies right of that x and above that y, inside the strip
    EXPECT_GT(Tinte(bild, 551, 2100, 580, 2549), 200);
    EXPECT_EQ(Tinte(bild, 533, 2100, 549, 2549), 0);
    EXPECT_EQ(Tinte(bild, 551, 2553, 580, 2567), 0);
}

TEST(SeiteBilder, WeitereDesRcMaterials)
{
    SBeispiel b;
    CVersuch* v = b.Mit("[VA_RCZUS:1]");
    ASSERT_NE(v, nullptr);
    const QImage bild = Male(*v, 'C');
    EXPECT_TRUE(bild.save(TestAusgabe("seite_c_rc_254dpi.png")));
}

TEST(SeiteBilder, WeitereLayout2UndDatenblockD)
{
    CDiagrammUmgebung umgebung;
    CVersuch c = bcd::LadeFixture("seite_c_layout2.txt");
    EXPECT_TRUE(Male(c, 'C').save(TestAusgabe("seite_c_layout2_254dpi.png")));
    c.SetFeldTeil(20, 19, "0"); // the older layout of the same values
    EXPECT_TRUE(Male(c, 'C').save(TestAusgabe("seite_c_layout0_254dpi.png")));
    CVersuch d = bcd::LadeFixture("seite_d.txt");
    EXPECT_TRUE(Male(d, 'D').save(TestAusgabe("seite_d_254dpi.png")));
}

// Every record of the example data folder prints every page its status list calls for, and
// page C for its entered sand equivalent where the list calls for none (100-12-2024-024 prints
// page A and the sand equivalent's page C); each page B, C or D carries content below its header.
TEST(SeiteBilder, BeispielDruckenAlleSeiten)
{
    SBeispiel b;
    ASSERT_FALSE(b.versuche.empty());
    std::string alle;
    for (CVersuch* v : b.versuche) {
        std::vector<std::unique_ptr<CDruckSeite>> seiten;
        ErzeugeDruckseiten(*v, seiten);
        // an entered sand equivalent has page C, an entered particle density page A, whether or
        // not the status list gives the record those pages
        const bool bSandC = v->GetStatusliste().find("[VA_SANDEQ:8]") != std::string::npos && !v->HatSeite("SEITE_C");
        const bool bDichteA = v->GetStatusliste().find("[VA_ROHDI:1]") != std::string::npos && !v->HatSeite("SEITE_A");
        EXPECT_EQ(int(seiten.size()), v->GetAnzahlSeiten() + (bSandC ? 1 : 0) + (bDichteA ? 1 : 0))
            << v->GetFeldTeil(1, 0);
        std::string buchstaben;
        for (const auto& p : seiten)
            buchstaben += p->Seitenbuchstabe();
        if (v->GetFeldTeil(1, 0) == "100-12-2024-024") {
            EXPECT_EQ(buchstaben, "AC");
        }
        if (v->GetFeldTeil(1, 0) == "100-12-2024-022" || v->GetFeldTeil(1, 0) == "100-12-2024-027") {
            EXPECT_EQ(buchstaben, "AEF");
        }
        for (const auto& p : seiten) {
            const char c = p->Seitenbuchstabe();
            alle += c;
            CRecorderDC dc(2540, 2100, 2970, true);
            dc.SetMapMode(MM_HIMETRIC);
            p->Drucken(&dc, bcd::L, bcd::T, bcd::R, bcd::B);
            if (c < 'B' || c > 'D')
                continue;
            int nInhalt = 0; // calls below the header block (y0 of page C and D, page B's table)
            for (const SAufruf& a : dc.Rec().m_aAufrufe)
                nInhalt += !a.punkte.empty() && a.punkte[0].y < bcd::T - 5000 && a.punkte[0].y > bcd::B + 2300;
            EXPECT_GT(nInhalt, 20) << c << " " << v->GetFeldTeil(1, 0); // one block of further tests is about 28
        }
    }
    EXPECT_NE(alle.find('B'), std::string::npos);
    EXPECT_NE(alle.find('C'), std::string::npos);
}

// The chippings' page A: the water-content row of the requirement table is the one the
// dialog writes (content and no requirement), and the masses of the test print nowhere.
TEST(SeiteBilder, BeispielWassergehaltZeileAufSeiteA)
{
    SBeispiel b;
    CVersuch* v = nullptr;
    for (CVersuch* p : b.versuche)
        if (p->GetFeldTeil(1, 0) == "100-12-2024-021")
            v = p;
    ASSERT_NE(v, nullptr);
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(*v, seiten);
    ASSERT_FALSE(seiten.empty());
    ASSERT_EQ(seiten.front()->Seitenbuchstabe(), 'A');
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    seiten.front()->Drucken(&dc, bcd::L, bcd::T, bcd::R, bcd::B);
    std::vector<std::string> texte;
    for (const SAufruf& a : dc.Rec().m_aAufrufe)
        if (!a.text.empty())
            texte.push_back(a.text);
    auto hat = [&](const std::string& t) { return std::find(texte.begin(), texte.end(), t) != texte.end(); };
    EXPECT_TRUE(hat("Wassergehalt [%]:"));
    EXPECT_TRUE(hat("0.4"));
    for (const char* masse : {"3107.5", "3132.5"})
        EXPECT_FALSE(hat(masse)) << masse;
}

// The ballast records of the example name their sieves as page X keys its requirements
// ("63", not "63.0"), so every sieve with a requirement shows it and its verdict.
TEST(SeiteBilder, BeispielGleisschotterZeigtSollJeSieb)
{
    SBeispiel b;
    int nGS = 0;
    for (CVersuch* v : b.versuche) {
        if (!v->IstGleisschotter())
            continue;
        ++nGS;
        std::string fraktionen, groessen, soll, erfuellt;
        BildeSiebfraktionen(v->GetFeldTeil(3, 2), fraktionen, groessen);
        BildeSollUndErfuellt(groessen, v->GetFeldTeil(4, 0), soll, erfuellt);
        const std::vector<std::string> siebe = {"63", "50", "40", "31.5", "22.4"};
        for (size_t i = 0; i < siebe.size(); ++i) {
            SCOPED_TRACE(v->GetFeldTeil(1, 0) + " " + siebe[i]);
            EXPECT_EQ(StrGetFeld(groessen, ';', int(i) + 1), siebe[i]);
            EXPECT_FALSE(StrGetFeld(soll, ';', int(i) + 1).empty());
            EXPECT_FALSE(StrGetFeld(erfuellt, ';', int(i) + 1).empty());
        }
    }
    EXPECT_EQ(nGS, 2);
}
