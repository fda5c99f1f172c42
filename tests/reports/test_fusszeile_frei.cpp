// The program's stamps along the frame, the banner "erstellt mit zelvo …" inside its right
// edge and the version beside or inside its left edge, stand clear: on no sheet of any page
// kind does a text, a line or a shape of the page come onto them.
#include "SeitenFlussHilfe.h"
#include "SeitenXYEFHilfe.h"
#include "TextBoxen.h"
#include "test_seite_bcd_hilfe.h"

#include "records/Datenbank.h"
#include "records/Einstellungen.h"

#include <QPageLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace boxen;

// Every sheet of the record: nothing on the banner or the version; with the version inside
// the frame (a printer that cannot print left of it) too.
void PruefeStempel(const std::string& name, CVersuch& v)
{
    const CRect r = PdfBereich();
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten, r);
    for (bool bImRahmen : {false, true}) {
        Einstellungen().m_nDruckerRandLinks = bImRahmen ? r.left : 0;
        for (size_t i = 0; i < seiten.size(); ++i) {
            const std::string was = name + " sheet " + std::to_string(i + 1) + (bImRahmen ? " (inside)" : "");
            CRecorderDC dc(2540, 2100, 2970, true);
            dc.SetMapMode(MM_HIMETRIC);
            seiten[i]->Drucken(&dc, r.left, r.top, r.right, r.bottom);
            std::vector<SBox> texte, striche;
            Marken(dc.Rec(), texte, striche);
            std::vector<SBox> stempel;
            for (const SBox& t : texte)
                if (t.was == FusszeilenText() || t.was == ProgrammVersion())
                    stempel.push_back(t);
            // page X draws its own frame without the banner
            ASSERT_GE(stempel.size(), seiten[i]->Seitenbuchstabe() == 'X' ? 1u : 2u) << was;
            for (const SBox& s : stempel) {
                for (const SBox& t : texte)
                    if (&t != &s && t.was != s.was) {
                        EXPECT_FALSE(Schneidet(s, t)) << was << ": \"" << t.was << "\" on \"" << s.was << "\"";
                    }
                for (const SBox& t : striche)
                    EXPECT_FALSE(Schneidet(s, t)) << was << ": " << t.was << " (" << t.x0 << "," << t.y0 << ")-("
                                                  << t.x1 << "," << t.y1 << ") on \"" << s.was << "\"";
            }
        }
    }
    Einstellungen().m_nDruckerRandLinks = 0;
}
} // namespace

TEST(FusszeileFrei, BeispielUndHarteVersuche)
{
    CDiagrammUmgebung umgebung;
    std::vector<CVersuch*> beispiel;
    ASSERT_TRUE(LadeDatenbank(beispiel, ZELVO_SOURCE_DIR "/data"));
    for (CVersuch* v : beispiel) {
        PruefeStempel(v->GetFeldTeil(1, 0), *v);
        delete v;
    }
    for (fluss::SHart& h : fluss::HarteVersuche())
        PruefeStempel(h.name, h.v);
    // page A's requirement block down to the frame, its categories as far right as they go
    for (int n : {12, 40})
        for (bool bFeld8 : {false, true}) {
        CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
        if (bFeld8) // the settings in field 8, unwashed: the block starts further right
            v.SetFeldTeil(3, 0, "1");
        fluss::VieleSiebe(v, 30);
        std::string gruppen;
        for (int i = 0; i < n; ++i)
            gruppen += "{Anf-" + std::to_string(i) + "@" + std::to_string(i) + "@" + std::to_string(i) + ".5@<= 90@" +
                       (i % 2 ? "1a" : "2") + "@G<t>C<n>85/20}";
        v.SetFeldTeil(4, 0, v.GetFeldTeil(4, 0) + gruppen);
        PruefeStempel("anforderungen" + std::to_string(n) + (bFeld8 ? "_feld8" : ""), v);
    }
}
