// Page A of the example data folder's first record as a lab prints it, at 254 dpi (one
// pixel is 0.1 mm), written to testausgabe/ to be looked at.
#include "DiagrammTestHilfe.h"

#include "platform/CDCPainter.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "reports/DruckSeite.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace
{
QString Ausgabe(const char* name)
{
    const QString ordner = QString::fromUtf8(ZELVO_BIN_DIR) + "/../testausgabe";
    QDir().mkpath(ordner);
    return ordner + "/" + name;
}
} // namespace

TEST(DruckseitePng, SeiteADesBeispiels)
{
    CDiagrammUmgebung umgebung;
    umgebung.app.m_einstellungen.m_strDatenpfad = ZELVO_SOURCE_DIR "/data";
    std::vector<CVersuch*> versuche;
    ASSERT_TRUE(LadeDatenbank(versuche, ZELVO_SOURCE_DIR "/data"));
    ASSERT_FALSE(versuche.empty());
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(*versuche.front(), seiten);
    ASSERT_FALSE(seiten.empty());
    EXPECT_EQ(seiten.front()->Seitenbuchstabe(), 'A');

    QImage bild(2100, 2970, QImage::Format_RGB32);
    bild.setDotsPerMeterX(10000);
    bild.setDotsPerMeterY(10000);
    bild.fill(Qt::white);
    {
        CQtDC dc(&bild);
        dc.SetMapMode(MM_HIMETRIC);
        seiten.front()->Drucken(&dc, 1700, -800, 20000, -28300);
    }
    EXPECT_TRUE(bild.save(Ausgabe("seite_a_254dpi.png")));
    seiten.clear();
    for (CVersuch* p : versuche)
        delete p;
}
