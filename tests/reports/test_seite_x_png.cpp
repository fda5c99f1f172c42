// The railway-ballast pages X and Y and the armourstone pages E and F as a lab prints them, at
// 254 dpi (one pixel is 0.1 mm), written to testausgabe/ to be looked at: the example data
// folder's new and recycled ballast and its armourstone record, and small records of both
// armourstone kinds and of a ballast record with every test filled in.
#include "DiagrammTestHilfe.h"
#include "SeitenXYEFHilfe.h"

#include "platform/CDCPainter.h"
#include "records/Datenbank.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace
{
QString Ausgabe(const std::string& name)
{
    const QString ordner = QString::fromUtf8(ZELVO_BIN_DIR) + "/../testausgabe";
    QDir().mkpath(ordner);
    return ordner + "/" + QString::fromStdString(name);
}

// Every page of the record as seite_<name>_<letter>.png; returns the letters.
std::string SchreibeSeiten(CVersuch& v, const std::string& name)
{
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten);
    std::string buchstaben;
    for (auto& s : seiten) {
        QImage bild(2100, 2970, QImage::Format_RGB32);
        bild.setDotsPerMeterX(10000);
        bild.setDotsPerMeterY(10000);
        bild.fill(Qt::white);
        {
            CQtDC dc(&bild);
            dc.SetMapMode(MM_HIMETRIC);
            s->Drucken(&dc, xyef::L, xyef::T, xyef::R, xyef::B);
        }
        const char c = s->Seitenbuchstabe();
        buchstaben += c;
        EXPECT_TRUE(bild.save(Ausgabe("seite_" + name + "_" + std::string(1, char(std::tolower(c))) + ".png")));
        // something beyond the frame and the furniture was drawn
        int nTinte = 0;
        for (int y = 600; y < 2300; y += 2)
            for (int x = 200; x < 1950; x += 2)
                nTinte += qGray(bild.pixel(x, y)) < 128;
        EXPECT_GT(nTinte, 2000) << name << " " << c;
    }
    return buchstaben;
}
} // namespace

TEST(SeitenXYEFPng, BeispielDaten)
{
    CDiagrammUmgebung umgebung;
    umgebung.app.m_einstellungen.m_strDatenpfad = ZELVO_SOURCE_DIR "/data";
    std::vector<CVersuch*> versuche;
    ASSERT_TRUE(LadeDatenbank(versuche, ZELVO_SOURCE_DIR "/data"));
    int nGS = 0, nWBS = 0;
    for (CVersuch* p : versuche) {
        const std::string nr = p->GetFeldTeil(1, 0);
        if (p->IstGleisschotter()) {
            EXPECT_EQ(SchreibeSeiten(*p, "beispiel_" + nr), "XY");
            ++nGS;
        } else if (p->GetStatusliste().find("[VA_WBS:") != std::string::npos) {
            EXPECT_EQ(SchreibeSeiten(*p, "beispiel_" + nr), "EF");
            ++nWBS;
        }
    }
    EXPECT_EQ(nGS, 2);
    EXPECT_EQ(nWBS, 1);
    for (CVersuch* p : versuche)
        delete p;
}

TEST(SeitenXYEFPng, Fixturen)
{
    CDiagrammUmgebung umgebung;
    CVersuch neu = xyef::GleisschotterVersuch(true), rc = xyef::GleisschotterVersuch(false);
    neu.SetFeldTeil(18, 9, "1");
    neu.SetFeldTeil(18, 10, "1");
    EXPECT_EQ(SchreibeSeiten(neu, "gs_neu"), "XY");
    EXPECT_EQ(SchreibeSeiten(rc, "gs_rc"), "XY");
    CVersuch masse = xyef::WBSMassenVersuch(), sieb = xyef::WBSSiebVersuch();
    EXPECT_EQ(SchreibeSeiten(masse, "wbs_masse"), "EF");
    EXPECT_EQ(SchreibeSeiten(sieb, "wbs_sieb"), "EF");
}
