// Records nobody types by hand, printed whole: constituent names the standard's way and
// without blanks, numbers of nine to twelve digits and negative ones, free texts with odd
// characters, on A4 and Letter. On every sheet no two texts overlap, no upright text is set
// below 6 pt, no ink comes within 4 mm of the paper's edge, no number is cut, and every word
// of a name is on the sheet or given up for a final "…".
#include "SeitenFlussHilfe.h"
#include "SeitenXYEFHilfe.h"
#include "TintenHilfe.h"
#include "test_seite_bcd_hilfe.h"

#include "records/Einstellungen.h"
#include "records/StrHelfer.h"
#include "reports/TextKasten.h"

#include <QPageLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace
{
const std::vector<std::string> kNamen = {
    "Rc Beton, Betonprodukte, Mörtel, Mauersteine aus Beton",
    "Ru Ungebundene Gesteinskörnungen, Naturstein, hydraulisch gebundene Gesteinskörnungen",
    "Rb Mauerziegel (d. h. Mauersteine und Ziegel), Kalksandsteine, nicht schwimmender Porenbeton",
    "Ra Bitumenhaltige Materialien",
    "Rg Glas",
    "X Sonstiges: bindige Materialien (d. h. Ton und Boden), verschiedene sonstige Materialien",
    "FL Schwimmendes Material im Volumen",
    "Betonbruchmitanhaftendemmörtelundziegelresten_ohne_jedes_leerzeichen_aufgeschrieben",
    "Zeichen € < > & \" „ “ « » § ½ µ ² ³ ° ± ‰",
    "Rc",
    "Ru+Rc",
};
const std::vector<std::string> kZahlen = {"123456789", "1234567890", "-12345678901", "123456789012",
                                          "-0.5",      "99999.999",  "-100000000",   "1.5"};

std::string Liste(const std::vector<std::string>& teile, size_t n, char trenner)
{
    std::string r;
    for (size_t i = 0; i < n; ++i)
        r += teile[i % teile.size()] + trenner;
    return r;
}

// Page C's composition from the material definition, with every number far too long, and
// the crushed surfaces' sums and class rows likewise.
CVersuch ZusammensetzungVoll()
{
    CVersuch v = bcd::LadeFixture("seite_c_layout2.txt");
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_BRUCH:9][VA_RCZUS:9][VA_SANDEQ:8][VA_100MM:8]");
    std::vector<std::string> anforderungen = {"10_LE", "90_GE", "5_LT", "1_GT", "10-20", "123456789_LE"};
    v.SetFeldDirekt(15, "123456789012|-12345678901|" + Liste(kNamen, 12, '@') + "|" + Liste(anforderungen, 12, '@') +
                            "|" + Liste(kZahlen, 12, '@') + "|" + Liste(kZahlen, 12, '@') + "|" +
                            Liste({"1", "2"}, 12, '@'));
    for (int i = 31; i <= 43; ++i)
        v.SetFeldTeil(20, i, kZahlen[size_t(i) % kZahlen.size()]);
    for (int k = 0; k < 10; ++k) {
        const std::string zeile = v.GetFeldTeil(20, 20 + k);
        if (!zeile.empty())
            v.SetFeldTeil(20, 20 + k, Liste(kZahlen, 14, '@'));
    }
    return v;
}

// The short composition of a recycled material: names typed in the dialog.
CVersuch ZusammensetzungKurz()
{
    CVersuch v = ZusammensetzungVoll();
    v.SetFeldDirekt(5, "SDM;;RC;;;;;;[SDM-DBDBDB-RC-0001];");
    std::string f15 = "123456789012|-12345678901|";
    for (size_t i = 0; i < 19; ++i)
        f15 += kNamen[i % kNamen.size()] + "|" + kZahlen[i % kZahlen.size()] + "|" + kZahlen[(i + 3) % kZahlen.size()] +
               "|";
    v.SetFeldDirekt(15, f15);
    return v;
}

// The railway-ballast record with free-text pH and conductivity and overlong numbers.
CVersuch Gleisschotter(bool bNeu)
{
    CVersuch v = xyef::GleisschotterVersuch(bNeu);
    v.SetFeldTeil(22, 6, "ca. 7,5 bis 8,2 (gemessen nach 24 h) € < > & „ “ « » § ½ µ ² ³ ° ± ‰ Ende");
    v.SetFeldTeil(22, 7, "Leitfähigkeit_ohne_Leerzeichen_sehr_lang_geschrieben_1234567890_µS/cm_Ende");
    for (int i : {11, 12, 13, 14, 16, 17})
        v.SetFeldTeil(12, i, kZahlen[size_t(i) % kZahlen.size()]);
    // purity: a constituent's name and share; water absorption: a stone's values and remark
    v.SetFeldTeil(14, 10, kNamen[1] + " " + kNamen[7]);
    v.SetFeldTeil(14, 11, "-12345678901");
    v.SetFeldTeil(17, 10, "123456789012@-12345678901@123456789@1234567890@-0.5@1@" + kNamen[8] + " " + kNamen[2]);
    v.SetFeldTeil(17, 4, "123456789012");
    // the grading table of page X
    v.SetFeldTeil(3, 8, Liste(kZahlen, 9, ';'));
    v.SetFeldTeil(3, 9, Liste({"-12345678901", "123456789012"}, 9, ';'));
    v.SetFeldTeil(3, 11, "123456789012");
    // stored line breaks in a header value of page X's fixed rows
    v.SetFeldTeil(1, 13, "K. Lang#CRLF#Labor Süd#CRLF##CRLF#Probenahme nach DIN EN 932-1, Haufwerk 3");
    return v;
}

// Page A's grading table of a damaged or imported record: sieve labels and values of any
// length.
CVersuch SiebtabelleKaputt()
{
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    v.SetFeldDirekt(4, ""); // the requirement block is another matter
    std::string siebe, massen, anteile, durchgang;
    for (size_t i = 0; i < 12; ++i) {
        const std::string t = i ? ";" : "";
        siebe += t + (i % 3 == 0 ? std::string("Siebgröße_unbekannt_€_½_µ") : std::to_string(63 - 5 * int(i)));
        massen += t + kZahlen[i % kZahlen.size()];
        anteile += t + kZahlen[(i + 1) % kZahlen.size()];
        durchgang += t + kZahlen[(i + 2) % kZahlen.size()];
    }
    v.SetFeldTeil(3, 2, siebe);
    v.SetFeldTeil(3, 8, massen);
    v.SetFeldTeil(3, 9, anteile);
    v.SetFeldTeil(3, 10, durchgang);
    v.SetFeldTeil(3, 11, "-123456789012");
    v.SetFeldTeil(3, 17, "");
    return v;
}

// Page A's characteristic values of a damaged or imported record: labels and a supplement
// without blanks or far too long, values of twenty digits and words.
const std::vector<std::string> kKennwerte = {
    "Ungleichförmigkeitszahl_ohne_Leerzeichen_sehr_lang_geschrieben_€_½_µ_Ende",
    "Krümmungszahl nach DIN 18196 mit einer Beschreibung, die weit über die Spalte hinaus geht",
    "ein Wert aus Wörtern, der nicht in seine Spalte passt",
    "(gleichförmig, nach Sichtprüfung aber mit Anteilen, die in keine Spalte passen)"};
CVersuch KennwerteKaputt()
{
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    v.SetFeldTeil(3, 32,
                  "d@12345678901234567890@" + kKennwerte[0] + "@-1234567890123456789@" + kKennwerte[1] + "@" +
                      kKennwerte[2] + "@U @21.4");
    v.SetFeldTeil(3, 33, kKennwerte[3]);
    return v;
}

// Every number of the armourstone field made twelve digits long, negative every third time.
CVersuch Lang(CVersuch v)
{
    const std::string alt = v.GetFeld(26);
    std::string neu;
    for (size_t i = 0, n = 0; i < alt.size();) {
        if (alt[i] >= '0' && alt[i] <= '9') {
            while (i < alt.size() && ((alt[i] >= '0' && alt[i] <= '9') || alt[i] == '.'))
                ++i;
            neu += n++ % 3 == 0 ? "-12345678901" : "123456789012";
        } else
            neu += alt[i++];
    }
    v.SetFeldDirekt(26, neu);
    // the kind and the weight class stay what they were
    for (int i : {0, 3})
        v.SetFeldTeil(26, i, StrGetFeld(alt, '|', i));
    return v;
}

// The alkali page with every value of its table far too long.
CVersuch AlkaliLang()
{
    CVersuch v = bcd::LadeFixture("seite_d.txt");
    const std::string alt = v.GetFeld(24);
    std::string neu;
    size_t n = 0;
    for (int i = 0; i < StrAnzahlFelder(alt, '|'); ++i) {
        const std::string paar = StrGetFeld(alt, '|', i);
        const size_t d = paar.find(':');
        const bool bZahl = d != std::string::npos && d + 1 < paar.size() && paar[d + 1] >= '0' && paar[d + 1] <= '9';
        neu += (i ? "|" : "") + (bZahl ? paar.substr(0, d + 1) + (n++ % 2 ? "-12345678901" : "123456789012") : paar);
    }
    v.SetFeldDirekt(24, neu);
    return v;
}

// The petrography laid sideways: long constituent names and properties in the property
// cells, every mass, share and requirement far too long.
const std::vector<std::string> kEigenschaften = {
    kNamen[2] + "#CRLF#" + kNamen[7] + "#CRLF#" + kNamen[8], kNamen[5], kNamen[7] + " " + kNamen[7],
    kNamen[1] + "#CRLF#" + kNamen[0], kNamen[8] + " " + kNamen[2]};
CVersuch Petrographie()
{
    CVersuch v;
    v.SetFeldDirekt(5, "SDM;;Kies;;;;;;[SDM-0001-0001];");
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_PETRO:8]");
    for (int i = 0; i < 5; ++i)
        v.SetFeldTeil(21, 11 + i, kEigenschaften[size_t(i)]);
    for (int i = 16; i <= 42; ++i)
        v.SetFeldTeil(21, i, i % 5 == 0 ? "Rückstand_ohne_Angabe_€_½_µ" : kZahlen[size_t(i) % kZahlen.size()]);
    for (int i = 43; i <= 51; ++i)
        v.SetFeldTeil(21, i, i % 2 ? "1" : "2");
    return v;
}

// Texts of 2,000 characters with and without blanks.
const std::string kMitBlanks = fluss::Wiederholt("Kategorie GC 85/20 nach TL Gestein-StB, Lieferkörnung ", 2000);
const std::string kOhneBlanks = fluss::Wiederholt("Kategorie_GC_85/20_nach_TL_Gestein-StB_Lieferkörnung_", 2000);

// Page A with the legend of the diagram's requirement lines and the requirement block's
// categories typed in the material editor at 2,000 characters, with and without blanks.
CVersuch LegendeLang()
{
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    v.SetFeldDirekt(25, v.GetFeld(25) + "{|Sollbereich|" + kMitBlanks + "|" + kOhneBlanks + "|||" + kMitBlanks + "}");
    std::string f4 = v.GetFeld(4);
    StrReplace(f4, "G<t>F<n>85", kMitBlanks);
    StrReplace(f4, "G<t>C<n>85/20", kOhneBlanks);
    v.SetFeldDirekt(4, f4);
    return v;
}

// Header values with stored line breaks: made only of them, 2,000 characters with a break
// every 100 or without a blank, and a title of 64 KB full of them.
CVersuch KopfUmbrueche(bool bBlanks)
{
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    const std::string& lang = bBlanks ? kMitBlanks : kOhneBlanks;
    std::string mitUmbruechen;
    for (size_t i = 0; i < lang.size(); i += 100)
        mitUmbruechen += lang.substr(i, 100) + "#CRLF#";
    v.SetFeldTeil(1, 12, "#CRLF##CRLF##CRLF##CRLF#");
    v.SetFeldTeil(1, 13, mitUmbruechen);
    v.SetFeldTeil(1, 20, lang);
    v.SetFeldTeil(1, 18, "Steinwerke#CRLF#GmbH#CRLF##CRLF#Nord");
    std::string titel;
    while (titel.size() < 64 * 1024)
        titel += (bBlanks ? "Kies 0/16 " : "Kies_0/16_") + std::to_string(titel.size()) + "#CRLF#";
    v.SetFeldTeil(18, 0, titel);
    // every other row of the header, its own site and layer captions and the "Vorschrift" too
    v.SetFeldTeil(1, 0, v.GetFeldTeil(1, 0) + "#CRLF#Kopie");
    v.SetFeldTeil(1, 7, "Halde 7#CRLF#" + lang.substr(0, 300));
    v.SetFeldTeil(1, 8, "Lage 2#CRLF##CRLF#unten");
    v.SetFeldTeil(1, 10, "#CRLF#");
    v.SetFeldTeil(1, 17, "Werk#CRLF#Nord");
    v.SetFeldTeil(1, 23, "Lagerplatz#CRLF#der Probe#CRLF#" + lang.substr(0, 300));
    v.SetFeldTeil(1, 24, "#CRLF##CRLF#");
    v.SetFeldTeil(30, 5, "DIN EN 12620#CRLF##CRLF#" + mitUmbruechen);
    return v;
}

// Every header value and caption made only of stored line breaks.
CVersuch KopfNurUmbrueche()
{
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    for (int i : {0, 7, 8, 10, 12, 13, 17, 18, 20, 23, 24})
        v.SetFeldTeil(1, i, "#CRLF##CRLF#");
    v.SetFeldTeil(30, 5, "#CRLF#");
    v.SetFeldTeil(18, 0, "#CRLF#");
    return v;
}

struct SHart {
    const char* name;
    CVersuch (*erzeuge)();
};
const SHart kHart[] = {
    {"zusammensetzung_voll", ZusammensetzungVoll},
    {"zusammensetzung_kurz", ZusammensetzungKurz},
    {"siebtabelle", SiebtabelleKaputt},
    {"kennwerte", KennwerteKaputt},
    {"alkali", AlkaliLang},
    {"petrographie", Petrographie},
    {"wbs_massen", [] { return Lang(xyef::WBSMassenVersuch()); }},
    {"wbs_sieb", [] { return Lang(xyef::WBSSiebVersuch()); }},
    {"gleisschotter", [] { return Gleisschotter(true); }},
    {"gleisschotter_umwelt", [] { return Gleisschotter(false); }},
    {"legende", LegendeLang},
    {"kopf_umbrueche", [] { return KopfUmbrueche(true); }},
    {"kopf_umbrueche_ohne_blanks", [] { return KopfUmbrueche(false); }},
    {"kopf_nur_umbrueche", KopfNurUmbrueche},
};

CRect Bereich(QPageSize::PageSizeId papier)
{
    CRect r;
    Einstellungen().BerechneDruckbereich(
        DruckerMasse(QPageLayout(QPageSize(papier), QPageLayout::Portrait, QMarginsF()), true), r);
    return r;
}

// The character height of a recorded font, as the fitting measures it.
int Zeichenhoehe(const LOGFONT& lf)
{
    static std::map<std::string, int> cache;
    const std::string schluessel =
        lf.lfFaceName + "/" + std::to_string(lf.lfHeight) + "/" + std::to_string(lf.lfWeight);
    if (auto it = cache.find(schluessel); it != cache.end())
        return it->second;
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    CFont f;
    f.CreateFontIndirect(&lf);
    dc.SelectObject(&f);
    const int h = ZeichenHoehe(&dc);
    WaehleZurueck(&dc, static_cast<CFont*>(nullptr));
    return cache[schluessel] = h;
}

bool Aufrecht(const SAufruf& a)
{
    return a.font.lfEscapement == 0 || a.font.lfEscapement == 1;
}

// Page B's texts read upwards along the sheet.
bool Gedreht(const SAufruf& a)
{
    return a.font.lfEscapement == 2700 || a.font.lfEscapement == 2701;
}

// The ink box of a recorded text's runs in device pixels (0.01 mm): from the baseline up
// three quarters of the character height, down a sixth of it.
struct SKasten {
    double x0, y0, x1, y1;
    std::string text;
};
std::vector<SKasten> Kaesten(const CDCRecorder& rec)
{
    std::vector<SKasten> r;
    for (const SAufruf& a : rec.m_aAufrufe) {
        if ((a.op != "TextOut" && a.op != "DrawText") || (!Aufrecht(a) && !Gedreht(a)))
            continue;
        const double h = Zeichenhoehe(a.font);
        for (const STextLauf& l : a.laeufe) {
            // blanks at either end take no ink
            const size_t s = l.text.find_first_not_of(' ');
            if (s == std::string::npos || l.breite <= 0)
                continue;
            if (Gedreht(a)) // the baseline runs up the sheet, the letters' tops to the left
                r.push_back({l.x - 0.75 * h, l.y - l.breite, l.x + h / 6, l.y, l.text});
            else
                r.push_back({l.x, l.y - 0.75 * h, l.x + l.breite, l.y + h / 6, l.text});
        }
    }
    return r;
}

// The first pair of texts whose ink boxes share a patch of 0.8 mm square, or "".
std::string Ueberlappung(const std::vector<SKasten>& k)
{
    for (size_t i = 0; i < k.size(); ++i)
        for (size_t j = i + 1; j < k.size(); ++j) {
            const double dx = std::min(k[i].x1, k[j].x1) - std::max(k[i].x0, k[j].x0);
            const double dy = std::min(k[i].y1, k[j].y1) - std::max(k[i].y0, k[j].y0);
            if (dx > 80 && dy > 80)
                return "\"" + k[i].text + "\" over \"" + k[j].text + "\" at (" + std::to_string(int(k[j].x0)) + "," +
                       std::to_string(int(k[j].y0)) + ")";
        }
    return {};
}

// The text without blanks and stored line breaks, as it reads over consecutive lines.
std::string OhneBlanks(std::string s)
{
    for (size_t p; (p = s.find("#CRLF#")) != std::string::npos;)
        s.erase(p, 6);
    std::string r;
    for (char c : s)
        if (c != ' ')
            r += c;
    return r;
}

// The name's words are all on the sheet, in order over consecutive texts, or a start of them
// stands there ended with "…".
bool NameDa(const std::string& alles, const std::string& name)
{
    const std::string n = OhneBlanks(name);
    if (alles.find(n) != std::string::npos)
        return true;
    for (size_t k = n.size(); k >= 2; --k)
        if (alles.find(n.substr(0, k) + "\x85") != std::string::npos)
            return true;
    return false;
}

void PruefeSeiten(const std::string& name, CVersuch& v, QPageSize::PageSizeId papier, double dBreite, double dHoehe,
                  const std::vector<std::string>& namen)
{
    const CRect r = Bereich(papier);
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten, r);
    ASSERT_FALSE(seiten.empty()) << name;
    std::string alles;
    for (size_t i = 0; i < seiten.size(); ++i) {
        const std::string was = name + " sheet " + std::to_string(i + 1);
        CRecorderDC dc(2540, 2100, 2970, true);
        dc.SetMapMode(MM_HIMETRIC);
        seiten[i]->Drucken(&dc, r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(Ueberlappung(Kaesten(dc.Rec())), "") << was;
        std::vector<const SAufruf*> texte = dc.Rec().Finde("TextOut");
        for (const SAufruf* a : dc.Rec().Finde("DrawText"))
            texte.push_back(a);
        for (const SAufruf* a : texte) {
            if (Aufrecht(*a) && a->text.find_first_not_of(' ') != std::string::npos) {
                EXPECT_GE(Zeichenhoehe(a->font), 212) << was << " " << a->text; // 6 pt
            }
            // a turned text is set no smaller than the 7 pt floor (the program's stamp along
            // the edge is no record's text)
            if (Gedreht(*a) && a->text.find_first_not_of(' ') != std::string::npos &&
                a->text != FusszeilenText() && a->text != ProgrammVersion()) {
                EXPECT_GE(Zeichenhoehe(a->font), MIN_HOEHE_TITEL) << was << " " << a->text;
            }
            alles += OhneBlanks(a->text);
            // a stored line break is a line, never the mark
            EXPECT_EQ(a->text.find("#CRLF"), std::string::npos) << was << " " << a->text;
            // a number is never cut: it shows "###" instead
            if (!a->text.empty() && a->text.back() == '\x85') {
                const std::string vorne = a->text.substr(0, a->text.size() - 1);
                EXPECT_NE(vorne.find_first_not_of("0123456789+-.,<>= "), std::string::npos) << was << " " << a->text;
            }
        }
        // at two pixels a millimetre, 4 mm are 8 pixels
        const QImage bild = Blatt(*seiten[i], r, dBreite, dHoehe, 2);
        const QRect tinte = Tintenkasten(bild);
        ASSERT_FALSE(tinte.isNull()) << was;
        EXPECT_GE(std::min(tinte.left(), tinte.top()), 8) << was;
        EXPECT_LT(tinte.right(), bild.width() - 8) << was;
        EXPECT_LT(tinte.bottom(), bild.height() - 8) << was;
        if (const char* ordner = std::getenv("ZELVO_BILDER"))
            Blatt(*seiten[i], r, dBreite, dHoehe, 6)
                .save(QString::fromLocal8Bit(ordner) + "/hart_" + QString::fromStdString(name) + "_" +
                      QString::number(i + 1) + ".png");
    }
    for (const std::string& n : namen)
        EXPECT_TRUE(NameDa(alles, n)) << name << ": " << n;
}
} // namespace

class SeitenHarteTexte : public ::testing::TestWithParam<SHart>
{
};

TEST_P(SeitenHarteTexte, JederTextInSeinemKasten)
{
    CDiagrammUmgebung umgebung;
    const SHart& h = GetParam();
    const std::string art = h.name;
    const std::vector<std::string> namen = art.rfind("zusammensetzung", 0) == 0 ? kNamen
                                           : art == "petrographie"              ? kEigenschaften
                                           : art == "kennwerte"                 ? kKennwerte
                                                                                : std::vector<std::string>{};
    CVersuch a4 = h.erzeuge();
    PruefeSeiten(std::string(h.name) + "_a4", a4, QPageSize::A4, 210, 297, namen);
    CVersuch letter = h.erzeuge();
    PruefeSeiten(std::string(h.name) + "_letter", letter, QPageSize::Letter, 215.9, 279.4, namen);
}

INSTANTIATE_TEST_SUITE_P(Hart, SeitenHarteTexte, ::testing::ValuesIn(kHart),
                         [](const ::testing::TestParamInfo<SHart>& i) { return std::string(i.param.name); });

namespace
{
// Page A with 44 sieves under a twelve-line "Vorschrift" and every optional header row, the
// fixture's further rows, organic notes and sieve-loss warning, and n requirement groups more,
// each with its own label.
CVersuch LangeAnforderungen(int n)
{
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    fluss::HoherKopf(v);
    fluss::LangeVorschrift(v, 12);
    fluss::VieleSiebe(v, 44);
    fluss::TausendBemerkung(v, false);
    static const char* const kCodes[] = {"2", "1a", "1", "0"};
    std::string gruppen;
    for (int i = 0; i < n; ++i) {
        char label[16];
        std::snprintf(label, sizeof label, "Anf-%03d", i);
        gruppen += "{" + std::string(label) + "@" + std::to_string(i % 90) + "@" + std::to_string(i) +
                   ".50@<= " + std::to_string(i + 5) + "@" + kCodes[i % 4] + "@G<t>C<n>85/20}";
    }
    v.SetFeldTeil(4, 0, v.GetFeldTeil(4, 0) + gruppen);
    return v;
}

// The labels of the block's lines in their order: the sieve groups, the further rows, the
// organic notes and the warning.
std::vector<std::string> AnforderungsLabels(const CVersuch& v)
{
    std::vector<std::string> r;
    std::string gruppen = v.GetFeldTeil(4, 0);
    for (int i : {2, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})
        if (!v.GetFeldTeil(4, i).empty())
            gruppen += "{" + v.GetFeldTeil(4, i) + "}";
    for (int k = 0;; ++k) {
        const std::string z = StrGetGeklammert(gruppen, "{", "}", k);
        if (z.empty())
            break;
        r.push_back(StrGetFeld(z, '@', 0));
    }
    for (const char* weitere : {"Fließkoeffizient", "Muschelschalen", "Wassergehalt [M.-%]:", "Schlagzertrümmerung",
                                "Rohdichte [Mg/m³]:", "Frost-Tausalz", "Magnesiumsulfat", "Stoffe organ. Urspr.:",
                                "Färbung heller als Vergleichslösung", "Huminsäuregehalt nicht nachweisbar"})
        r.push_back(weitere);
    r.push_back("*** Der Siebverlust ist >= 1 M.-%, die Siebung muss wiederholt werden");
    return r;
}
} // namespace

// A requirement block longer than the room the first sheet leaves, and longer than one and
// than two sheets: the lines that fit stay on the first sheet at their size, the rest continue
// on sheets of their own below the header, the columns' heading again above continued rows.
// Every line is printed exactly once, in order, nothing below 7 pt (the remark 6.5 pt; a
// category's lowered index is three quarters of its row's font), nothing over anything,
// nothing into the remark box or past the frame, "Seite i von n" on every sheet. The grading
// table's rows close up no further than keeps them at 7 pt as well.
TEST(SeitenHarteTexte, AnforderungsblockLaeuftAufWeitereBlaetter)
{
    CDiagrammUmgebung umgebung;
    for (const auto& [nGruppen, nMindestens] : {std::pair{40, 2}, std::pair{160, 3}})
        for (QPageSize::PageSizeId papier : {QPageSize::A4, QPageSize::Letter}) {
            const std::string name =
                "anforderungen" + std::to_string(nGruppen) + (papier == QPageSize::A4 ? "_a4" : "_letter");
            CVersuch v = LangeAnforderungen(nGruppen);
            const std::vector<std::string> labels = AnforderungsLabels(v);
            const CRect r = Bereich(papier);
            const CRect rLayout = CDruckSeite::LayoutBereich(r);
            std::vector<std::unique_ptr<CDruckSeite>> seiten;
            ErzeugeDruckseiten(v, seiten, r);
            const size_t n = seiten.size();
            // where each label stands: sheet, then y downward
            std::map<std::string, std::vector<std::pair<size_t, int>>> wo;
            size_t nMitZeilen = 0;
            for (size_t i = 0; i < n; ++i) {
                const std::string was = name + " sheet " + std::to_string(i + 1);
                CRecorderDC dc(2540, 2100, 2970, true);
                dc.SetMapMode(MM_HIMETRIC);
                seiten[i]->Drucken(&dc, r.left, r.top, r.right, r.bottom);
                EXPECT_EQ(Ueberlappung(Kaesten(dc.Rec())), "") << was;
                const int yFuss = i == 0 ? rLayout.bottom + 2300 : rLayout.bottom;
                bool bSeitenzahl = false, bZeilen = false;
                for (const SAufruf* a : dc.Rec().Finde("TextOut")) {
                    if (!Aufrecht(*a) || a->text.find_first_not_of(' ') == std::string::npos)
                        continue;
                    bSeitenzahl |= a->text == "Seite " + std::to_string(i + 1) + " von " + std::to_string(n);
                    const bool bBemerkung = i == 0 && a->punkte[0].y < yFuss;
                    const bool bIndex =
                        a->font.lfHeight == 330 * 3 / 4 && std::string(a->font.lfFaceName) == "Courier New";
                    // (the diagram draws its scale in its own coordinates and fonts)
                    const bool bDiagramm = a->windowOrg != CPoint(0, 0);
                    if (!bIndex && !bDiagramm) {
                        EXPECT_GE(Zeichenhoehe(a->font), bBemerkung ? MIN_HOEHE_BEMERKUNG : MIN_HOEHE_TITEL)
                            << was << " " << a->text;
                    }
                    if (std::find(labels.begin(), labels.end(), a->text) == labels.end())
                        continue;
                    // the grading table's values stand left of the block, the characteristic
                    // values right of its labels, sieve sizes (the table's and the rows' own
                    // column) centred, required values left-aligned
                    const bool bZahl = a->text.find_first_not_of("0123456789.") == std::string::npos;
                    if ((a->flags & TA_CENTER) == TA_CENTER || a->punkte[0].x < rLayout.left + 7000 ||
                        a->punkte[0].x > rLayout.right - 5000 || (bZahl && (a->flags & TA_RIGHT) == 0))
                        continue;
                    wo[a->text].push_back({i, a->punkte[0].y});
                    bZeilen = true;
                    EXPECT_GE(a->punkte[0].y - std::abs(a->font.lfHeight), yFuss + 20) << was << " " << a->text;
                }
                EXPECT_TRUE(bSeitenzahl) << was;
                nMitZeilen += bZeilen;
            }
            EXPECT_GE(nMitZeilen, size_t(nMindestens)) << name;
            std::pair<size_t, int> vorher{0, INT_MAX};
            for (const std::string& l : labels) {
                ASSERT_EQ(wo[l].size(), 1u) << name << " " << l;
                const std::pair<size_t, int> hier = wo[l][0];
                EXPECT_TRUE(hier.first > vorher.first || (hier.first == vorher.first && hier.second <= vorher.second))
                    << name << " " << l;
                vorher = hier;
            }
            if (const char* ordner = std::getenv("ZELVO_BILDER"))
                for (size_t i = 0; i < n; ++i)
                    Blatt(*seiten[i], r, 210, 297, 6)
                        .save(QString::fromLocal8Bit(ordner) + "/" + QString::fromStdString(name) + "_" +
                              QString::number(i + 1) + ".png");
        }
}

namespace
{
// The page number's ink box on a sheet (logical units, y upward), empty when it has none.
CRect SeitenzahlKasten(const CDCRecorder& rec)
{
    for (const SAufruf* a : rec.Finde("TextOut"))
        if (a->text.rfind("Seite ", 0) == 0 && !a->laeufe.empty()) {
            const int h = Zeichenhoehe(a->font);
            const CPoint p = a->punkte[0]; // right end, baseline
            return CRect(p.x - int(a->laeufe[0].breite), p.y + h, p.x, p.y - h / 4);
        }
    return {};
}
} // namespace

// Armourstone's stone tables under a twelve-line "Vorschrift" with every optional header row:
// the mass kind with 50 to 220 stones and the size kind's 230 rows, on A4 and Letter. The rows
// keep their size and continue on further sheets; the mass kind's sums stand once, under the
// last stone on the last sheet; no text is over another; no rule of the tables comes within
// 1 mm of the footer's rule or the frame, nor near "Seite i von n" in the frame's corner.
TEST(SeitenHarteTexte, SteintabellenUnterHohemKopf)
{
    CDiagrammUmgebung umgebung;
    std::vector<std::pair<std::string, CVersuch>> faelle;
    for (int n : {50, 51, 120, 171, 220})
        faelle.emplace_back("massen" + std::to_string(n), xyef::WBSMassenVersuch(n));
    faelle.emplace_back("sieb", xyef::WBSSiebVersuch());
    // after page A's sheets, where E and F are not the record's first sheet
    for (int n : {50, 220}) {
        CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
        v.SetFeldDirekt(26, xyef::WBSMassenVersuch(n).GetFeld(26));
        v.SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:8][VA_WBS:8]");
        faelle.emplace_back("nach_a_massen" + std::to_string(n), v);
    }
    CVersuch nachA = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    nachA.SetFeldDirekt(26, xyef::WBSSiebVersuch().GetFeld(26));
    nachA.SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:8][VA_WBS:8]");
    faelle.emplace_back("nach_a_sieb", nachA);
    for (const auto& [art, vorlage] : faelle)
        for (QPageSize::PageSizeId papier : {QPageSize::A4, QPageSize::Letter}) {
            const std::string name = art + (papier == QPageSize::A4 ? "_a4" : "_letter");
            CVersuch v = vorlage;
            fluss::HoherKopf(v);
            fluss::LangeVorschrift(v, 12);
            const CRect r = Bereich(papier);
            const CRect rLayout = CDruckSeite::LayoutBereich(r);
            std::vector<std::unique_ptr<CDruckSeite>> seiten;
            ErzeugeDruckseiten(v, seiten, r);
            ASSERT_GE(seiten.size(), 2u) << name;
            std::vector<size_t> summen;
            for (size_t i = 0; i < seiten.size(); ++i) {
                const std::string was = name + " sheet " + std::to_string(i + 1);
                CRecorderDC dc(2540, 2100, 2970, true);
                dc.SetMapMode(MM_HIMETRIC);
                seiten[i]->Drucken(&dc, r.left, r.top, r.right, r.bottom);
                EXPECT_EQ(Ueberlappung(Kaesten(dc.Rec())), "") << was;
                for (const SAufruf* a : dc.Rec().Finde("TextOut"))
                    if (a->text == "Masse gesamte Probe [kg]:")
                        summen.push_back(i);
                const CRect zahl = SeitenzahlKasten(dc.Rec());
                ASSERT_GT(zahl.right, zahl.left) << was;
                if (seiten[i]->Seitenbuchstabe() == 'A')
                    continue;
                const int yGrenze = i == 0 ? rLayout.bottom + 2300 + 100 : rLayout.bottom + 100;
                const double dSkala = double(r.top - r.bottom) / (rLayout.top - rLayout.bottom);
                int nLinien = 0;
                // each block's closing line (the lowest line across the block from its left end)
                std::map<int, int> abschluss;
                for (const SAufruf* a : dc.Rec().Finde("LineTo")) {
                    if (a->pen.lopnWidth.x != 5 || a->windowOrg != CPoint(0, 0))
                        continue; // the tables' pen; frame and footer rules are broader
                    ++nLinien;
                    // on the sheet in the layout's units (a page moved down below the header is
                    // moved by the viewport, in device pixels of the sheet drawn at dSkala)
                    std::vector<CPoint> punkte;
                    for (const CPoint& p : a->punkte)
                        punkte.emplace_back(p.x + int(std::lround(a->viewportOrg.x / dSkala)),
                                            p.y - int(std::lround(a->viewportOrg.y / dSkala)));
                    if (punkte.size() == 2 && punkte[0].y == punkte[1].y && punkte[1].x - punkte[0].x == 8500) {
                        auto [it, neu] = abschluss.emplace(punkte[0].x, punkte[0].y);
                        if (!neu)
                            it->second = std::min(it->second, punkte[0].y);
                    }
                    for (const CPoint& p : punkte) {
                        EXPECT_GE(p.y, yGrenze) << was << " " << a->Zeile();
                        if (p.x >= zahl.left - 100 && p.x <= zahl.right + 100) {
                            EXPECT_GE(p.y, zahl.top + 50) << was << " " << a->Zeile();
                        }
                    }
                }
                EXPECT_GT(nLinien, 20) << was;
                // every sheet of the mass kind's stones but the last is filled: no block has
                // room for two rows more above its limit (the sums' room only on the last)
                const bool bLetztes = i + 1 == seiten.size();
                if (art.find("massen") != std::string::npos && seiten[i]->Seitenbuchstabe() == 'F' && !bLetztes) {
                    ASSERT_EQ(abschluss.size(), 2u) << was;
                    for (const auto& [x, yc] : abschluss) {
                        const int nGrenze =
                            x + 8500 >= zahl.left - 100 ? std::max(yGrenze, int(zahl.top) + 100) : yGrenze;
                        EXPECT_LT(yc - 2 * 230, nGrenze) << was << " block at " << x;
                    }
                }
                if (const char* ordner = std::getenv("ZELVO_BILDER"))
                    Blatt(*seiten[i], r, 210, 297, 6)
                        .save(QString::fromLocal8Bit(ordner) + "/steine_" + QString::fromStdString(name) + "_" +
                              QString::number(i + 1) + ".png");
            }
            if (art.find("sieb") != std::string::npos)
                EXPECT_TRUE(summen.empty()) << name;
            else
                EXPECT_EQ(summen, std::vector<size_t>{seiten.size() - 1}) << name;
        }
}

// Page E draws the armourstone diagram, which has no legend of the sieve curve's limit lines:
// a record that also prints page A (whose requirement block is measured on the same page
// object when the sheets are counted) shows "Kategorie GC 85/20" on page A only.
TEST(SeitenHarteTexte, SeiteEOhneLegendeDerSieblinie)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    v.SetFeldDirekt(25, "{0}{SDM-0001-0001|Kies 0/16|0.063 2 8 16|0.063 2@2 30@8 65@16 98}{1|0.02|16}"
                        "{Kies|TL Gestein|Eigenüberwachung||}{}{}{|Kategorie GC 85/20|||||}");
    v.SetFeldDirekt(26, xyef::WBSMassenVersuch().GetFeld(26));
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:8][VA_WBS:8]");
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten);
    std::string buchstaben;
    bool bLegendeA = false;
    for (const auto& p : seiten) {
        buchstaben += p->Seitenbuchstabe();
        CRecorderDC dc(2540, 2100, 2970, true);
        dc.SetMapMode(MM_HIMETRIC);
        p->Drucken(&dc, xyef::L, xyef::T, xyef::R, xyef::B);
        bool bLegende = false;
        for (const SAufruf* a : dc.Rec().Finde("TextOut"))
            bLegende |= a->text == "Kategorie GC 85/20";
        if (p->Seitenbuchstabe() == 'A')
            bLegendeA |= bLegende;
        else
            EXPECT_FALSE(bLegende) << p->Seitenbuchstabe();
    }
    EXPECT_EQ(buchstaben, "AEF");
    EXPECT_TRUE(bLegendeA);
}

// Page C under a header of every height (none to twelve lines of "Vorschrift", with and
// without the optional rows), whichever block comes first: the first block's heading and
// every heading after it ("Bruchflächigkeit", "Stoffliche Zusammensetzung", the sand
// equivalent's, the long grains') keep 3 mm below the header, and no text is over another.
TEST(SeitenHarteTexte, SeiteCUnterJedemKopf)
{
    CDiagrammUmgebung umgebung;
    // the tests the material lists (a block prints for each) and the status list
    const std::pair<const char*, const char*> kFaelle[] = {
        {"[VA_BRUCH|90_GE|3_LE|||70_GE|30_LE|10_LE][VA_RCZUS|][VA_SANDEQ|60_GE][VA_100MM|5_LE]",
         "[VA_GRUND:1][VA_BRUCH:9][VA_RCZUS:9][VA_SANDEQ:8][VA_100MM:8]"},
        {"[VA_RCZUS|][VA_SANDEQ|60_GE][VA_100MM|5_LE]", "[VA_GRUND:1][VA_RCZUS:9][VA_SANDEQ:8][VA_100MM:8]"},
        {"[VA_SANDEQ|60_GE][VA_100MM|5_LE]", "[VA_GRUND:1][VA_SANDEQ:8][VA_100MM:8]"},
    };
    const char* kUeberschriften[] = {"Bruchflächigkeit", "Stoffliche Zusammensetzung", "Sandäquivalent SE",
                                     "Bestimmung der Körner mit einer Länge > 100 mm"};
    for (const auto& [material, status] : kFaelle)
        for (bool bHoch : {false, true})
            for (int nZeilen = 0; nZeilen <= 12; ++nZeilen) {
                CVersuch v = bcd::LadeFixture("seite_c_layout2.txt");
                v.SetFeldDirekt(25, std::string("{0}{SDM-0001-0007|Edelsplitt 2/90|2 4 8 11 16 22 32 45 56 63 90|}"
                                                "{1|0.063|90}{Brechkorn|TL Gestein|WPK||}{}{") +
                                        material + "}{}");
                v.SetFeldDirekt(29, status);
                if (bHoch)
                    fluss::HoherKopf(v);
                if (nZeilen > 0)
                    fluss::LangeVorschrift(v, nZeilen);
                const std::string name =
                    std::string(status) + (bHoch ? " hoch " : " ") + std::to_string(nZeilen) + " Zeilen";
                std::vector<std::unique_ptr<CDruckSeite>> seiten;
                ErzeugeDruckseiten(v, seiten);
                ASSERT_FALSE(seiten.empty()) << name;
                for (size_t i = 0; i < seiten.size(); ++i) {
                    if (seiten[i]->Seitenbuchstabe() != 'C')
                        continue;
                    const std::string was = name + " sheet " + std::to_string(i + 1);
                    xyef::SSeite s(v, int(i) + 1);
                    EXPECT_EQ(Ueberlappung(Kaesten(s.dc.Rec())), "") << was;
                    const int yKopf = s.seite.KopfEnde();
                    int nUeberschriften = 0;
                    for (const SAufruf* a : s.dc.Rec().Finde("TextOut"))
                        for (const char* u : kUeberschriften)
                            if (a->text == u) {
                                EXPECT_LE(a->punkte[0].y, yKopf - 300) << was << " " << u;
                                ++nUeberschriften;
                            }
                    EXPECT_GT(nUeberschriften, 0) << was;
                }
            }
}
