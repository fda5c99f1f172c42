#pragma once
// One printed page of one test record: the layout of the page from its printable rectangle
// (0.01 mm, y upward), the 13 report fonts, the furniture every page or the first page
// carries, and the content of its page kind, the letter A to F, X or Y:
//   A sieve analysis, B petrography, C crushed surfaces / recycled composition / long grains,
//   D alkali, E and F armourstone, X and Y railway ballast.
// The page draws from the record's fields only; a missing item prints nothing.
#include "records/Anforderungen.h"
#include "reports/VersuchsDiagramm.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;

class CVersuch;

class CDruckSeite : public CVersuchsDiagramm
{
public:
    static constexpr int ANZ_FONTS = 13;
    // Height of the printable area the page layout is made for (A4 with the default margins);
    // a shorter area gets the page drawn smaller.
    static constexpr int LAYOUT_HOEHE = 27500;

    CDruckSeite() = default;
    CDruckSeite(const CDruckSeite&) = delete;
    CDruckSeite& operator=(const CDruckSeite&) = delete;

    // Binds the page to its record and its sheet number (from 1); always true.
    bool SetVersuch(CVersuch* pVersuch, int nSeite);

    // One sheet of a record: its page kind, which part of that page it carries (0 the page
    // itself, 1 and on its continuations) and the range of sieve rows (A) or blocks (C) on it.
    struct SBlatt {
        char cSeite = 0;
        int nTeil = 0;
        int nVon = 0, nBis = -1; // nBis -1: to the end
        int nAbstand = 320;      // page A: the sieve rows' pitch on this sheet
        // page A: the lines of the requirement block on this sheet (nAnfBis -1: to the end;
        // 0: none), and whether the sheet carries only those lines
        int nAnfVon = 0, nAnfBis = -1;
        bool bNurAnforderungen = false;
    };
    // The record's sheets in print order for a page area (0.01 mm, y upward): a page whose
    // table or blocks no longer fit below its header continues on the next sheet, and a page
    // with nothing to print has none. Page numbers and "Seite i von n" follow this list.
    static std::vector<SBlatt> Blaetter(CVersuch& versuch, const CRect& rcBereich);
    // The area the page is laid out in when drawn into this one (a short sheet is drawn
    // smaller, in proportion, with the layout's full height).
    static CRect LayoutBereich(const CRect& rcBereich);
    // The area a record's sheets are counted for before a printer is chosen (A4, PDF margins).
    static CRect StandardBereich() { return CRect(0, 0, 18300, -LAYOUT_HOEHE); }
    // Draws the whole page into the printable rectangle.
    void Drucken(CDC* pDC, int left, int top, int right, int bottom);
    // Every rectangle and point of the layout from m_rcSeite.
    void BerechneLayout();
    // The letter of this page ("A" ... "F", "X", "Y"); 0 when the number no longer fits the
    // record's pages.
    char Seitenbuchstabe() const;
    // The sheet this page prints (after Drucken: for the area drawn in).
    SBlatt Blatt() const;

    // --- furniture (DruckSeiteKopf.cpp) ---
    // Header rows and the wrapped "Vorschrift:" lines; returns the block's height, negative.
    struct SKopfzeile {
        enum EArt { Zeile, Abstand, Vorschrift } nArt = Zeile;
        std::string strLabel, strWert;
    };
    int ErzeugeKopfzeilen(std::vector<SKopfzeile>& zeilen, std::vector<std::string>& vorschrift) const;
    // The most lines the "Vorschrift:" takes: with more, the blocks below the header would
    // have to shrink below a readable size (page A's table and diagram, pages B, D, E, F).
    static constexpr int MAX_VORSCHRIFT_ZEILEN = 8;
    // Where the header's values start, measured with the label font selected.
    int KopfWertSpalte(CDC* pDC, const std::vector<SKopfzeile>& zeilen) const;
    int ZeichneKopf(CDC* pDC);
    // Where a header value in the row hanging from y has to end: 1 mm before the logo box's
    // line beside the logo and title boxes, 1 mm inside the frame below them.
    int KopfWertRechts(int y) const;
    void ZeichneLogoKasten(CDC* pDC);
    void ZeichneTitel(CDC* pDC, const std::string& titel);
    void ZeichneFusslinien(CDC* pDC);
    void ZeichneDatumUnterschrift(CDC* pDC);
    void ZeichneBemerkung(CDC* pDC);
    void ZeichneVersion(CDC* pDC);
    void ZeichneSeitenzahl(CDC* pDC);
    void ZeichneRahmen(CDC* pDC, const CRect& r);
    void ZeichneFusszeile(CDC* pDC, int x, int y, int nAusrichtung);
    // Where a block's texts end at the right: 1 mm before the banner that reads up the frame's
    // right edge inside it (it stands clear of every block).
    int BlockRechts() const;

    // --- sieve-analysis page (DruckSeiteA.cpp) ---
    void ZeichneSiebtabelle(CDC* pDC);
    void ZeichneSiebtabelleNormal(CDC* pDC);
    int GetSiebtabellenHoehe() const;
    int ZeichneProbemengen(CDC* pDC, int y);
    int ZeichneKennwerte(CDC* pDC, int y);
    int ZeichneAnforderungstabelle(CDC* pDC, int y);
    void ZeichneAnforderungszeile(CDC* pDC, int x, int y, const std::string& zeile, BOOL bKopf);
    // The required value at x, within nRechts (centred: as far to either side; with its
    // comparison: from x) when given.
    void ZeichneAnforderungswert(CDC* pDC, int x, int y, const std::string& wert, int nRechts = INT_MAX);
    void ZeichneKategorie(CDC* pDC, int x, int y, const std::string& kategorie);
    // The text at (x, y), fitted to end at nRechts when given.
    void ZeichneText(CDC* pDC, int x, int y, const std::string& text, int nRechts = INT_MAX);

    // --- the other page kinds (DruckSeiteWeitere.cpp; the page builders fill them) ---
    void ZeichneSeiteB(CDC* pDC);
    void ZeichneSeiteC(CDC* pDC);
    void ZeichneSeiteD(CDC* pDC);
    void ZeichneSeiteE(CDC* pDC);
    void ZeichneSeiteF(CDC* pDC);
    void ZeichneSeiteX(CDC* pDC);
    void ZeichneSeiteY(CDC* pDC);
    void ZeichneSiebtabelleGS(CDC* pDC);

    // --- petrography (DruckSeiteB.cpp), further tests (DruckSeiteC.cpp), alkali (DruckSeiteD.cpp) ---
    void ZeichnePetrographieSeite(CDC* pDC);
    int ZeichneBruchflaechigkeit(CDC* pDC, int nLayout); // layouts 1 and 2; returns the offset reached
    int ZeichneBruchflaechigkeitAlt(CDC* pDC);           // layout 0
    int ZeichneRCZusammensetzung(CDC* pDC, int d);       // d unchanged when nothing was drawn
    int ZeichneRCZusammensetzungKurz(CDC* pDC, int d);   // the height drawn, 0 when nothing
    int ZeichneSandaequivalent(CDC* pDC, int d);
    int ZeichneLaenger100(CDC* pDC, int d);              // d below the block's last mark
    // Page C's blocks in order (crushed surfaces, composition, sand equivalent, grains over
    // 100 mm), each drawn at offset d; returns the offset of the next block (d unchanged when
    // the block has nothing to print), 300 below the block's last mark.
    static constexpr int ANZ_BLOECKE_C = 4;
    int ZeichneBlockC(CDC* pDC, int nBlock, int d);
    // How far page C's block nBlock reaches above its anchor (its heading) when it is the
    // first block of a sheet.
    int UeberAnkerC(int nBlock) const;
    void ZeichneAlkaliSeite(CDC* pDC);

    // --- railway ballast (GleisschotterTabelle.cpp, DruckSeiteX.cpp, DruckSeiteY.cpp) ---
    void ZeichneGleisschotterTabelle(CDC* pDC);
    // Arrowhead and sentence; the word after the sentence's first " nicht " prints bold.
    void ZeichneErgebnisZeile(CDC* pDC, int x, int y, const std::string& text);
    void ZeichneKopfGS(CDC* pDC);
    void ZeichneZusammenfassung(CDC* pDC);
    void ZeichneOberkante(CDC* pDC, const CRect& r);
    void ZeichneStellungnahme(CDC* pDC);
    void ZeichneRahmenGS(CDC* pDC, int left, int top, int right, int bottom);
    void ZeichneUnterschriftGS(CDC* pDC);
    void ZeichneUnterkornHinweis(CDC* pDC);
    void ZeichneKornformPlattigkeitGS(CDC* pDC, bool bKornform);
    void ZeichneLaenger100GS(CDC* pDC);
    void ZeichneReinheitGS(CDC* pDC);
    void ZeichneWasseraufnahmeGS(CDC* pDC);
    void ZeichneKristallisationGS(CDC* pDC);
    void ZeichneUmweltGS(CDC* pDC);
    // --- armourstone (DruckSeiteWBS.cpp): page E is variant 0, page F variant 1 ---
    void ZeichneWBS(CDC* pDC, int nVariante);
    void ZeichneWBSSiebseite(CDC* pDC);
    void ZeichneWBSSteinformseite(CDC* pDC);
    void ZeichneWBSSiebtabelle(CDC* pDC, int x, int y, const std::string& labels, const std::string& massen,
                               const std::string& ri, const std::string& pi, const std::string& gesamt,
                               const std::string& anforderungen);

    CFont m_aFont[ANZ_FONTS];
    CAnforderungen m_anforderungen;
    CRect m_rcSeite, m_rcFuss, m_rcFussband, m_rcUeberFuss, m_rcLogo, m_rcTitel, m_rcDiagramm, m_rcTabellen;
    CPoint m_ptKopf, m_ptKopf2, m_ptHinweis, m_ptUnterschrift, m_ptBruch, m_ptRCZus, m_ptWeitere;
    CPoint m_ptProbemengen, m_ptKennwerte, m_ptPetro, m_ptAlkali, m_ptWBS, m_ptWBSTabelle, m_ptAnforderungen;
    CPoint m_ptGSKornform, m_ptGSPlattigkeit, m_ptBemerkung, m_ptGS100mm, m_ptGSUmwelt, m_ptGSReinheit;
    CPoint m_ptSeitenzahl, m_ptGSWasser, m_ptGSKristall;
    CVersuch* m_pVersuch = nullptr; // not owned
    int m_nSeite = 0;

    // The report fonts with every height scaled (at least 1), for a block that has to keep to
    // less room than its rows need.
    static void ErzeugeFontsSkaliert(CFont (&aFonts)[ANZ_FONTS], double dSkala);
    // Report font i on its own.
    static void ErzeugeFont(CFont& font, int i);
    // The lowest y the requirement block of page A may reach: above the remark box's rule on
    // a first page, above the frame otherwise.
    int AnforderungsGrenze() const;
    // How far the characteristic values and the requirement block reach down from their start
    // at their full size (the block including the 450 below its last line).
    int KennwerteTiefe() const;
    int AnforderungsTiefe() const;
    // Where the header ends (its last row's bottom), from the record alone.
    int KopfEnde() const;
    // How far a page's first block moves down so that its top (nOben, at its usual place)
    // stays 300 below the header's end; 0 when the header leaves room, else negative.
    int KopfVersatz(int nOben) const;
    // The right end of the header's texts in the rows that reach below y (INT_MIN: none).
    int KopfRechtsUnter(CDC* pDC, int y);

private:
    // One line of the requirement block: its kind, its drop below the line before, its text.
    struct SAnfPosten {
        int nArt;
        int dy;
        std::string text;
    };
    std::vector<SAnfPosten> AnforderungsPosten() const;
    // The block's columns: the labels' right end x0 and the category column's offset from it.
    struct SAnfSpalten {
        int x0;
        int nKategorieX;
    };
    SAnfSpalten AnforderungsSpalten(const std::vector<SAnfPosten>& posten) const;
    // Where the block's labels may start: 1 mm right of the grading table.
    int AnforderungsLinks() const;
    // The lines nVon to nBis of the block as a sheet prints them: a part that continues the
    // sieve rows repeats the heading, any other part starts with its first line.
    static std::vector<SAnfPosten> AnforderungsTeil(const std::vector<SAnfPosten>& posten, int nVon, int nBis);
    // How far a part reaches down from its start (the 450 below its last line included).
    static int TeilTiefe(const std::vector<SAnfPosten>& teil);
    // The end of the longest part from line nVon on that reaches no further than nPlatz at full
    // size; nVon when not even its first line does (or only the heading would).
    static int AnforderungsTeilBis(const std::vector<SAnfPosten>& posten, int nVon, int nPlatz);
    void DruckeSeite(CDC* pDC, int left, int top, int right, int bottom);
    // The sheets of the bound record for the area in m_rcSeite (layout computed).
    std::vector<SBlatt> BerechneBlaetter();
    // Appends the sheets of page A or C (the others take one sheet each).
    void BlaetterSeiteA(std::vector<SBlatt>& blaetter);
    void BlaetterSeiteC(std::vector<SBlatt>& blaetter);
    void BlaetterSeiteF(std::vector<SBlatt>& blaetter);
    // Page F's stone table below the header: the rows each of its blocks holds on a sheet
    // (the layout's 90 and 80, or 80, 80 and 70, as far as the room above the lower limit
    // allows; with bSummen the mass kind's last block keeps room for the sums below it), and
    // the rows the page prints with that many on a sheet.
    std::vector<int> SteinBloeckeF(bool bErstesBlatt, bool bSummen = true) const;
    int SteinZeilenF(int nProBlatt) const;
    // Page A's requirement block where the first sheet (nErstes, by default the last one)
    // leaves it too little room: the lines that fit stay there, the rest continue on sheets
    // of their own after the grading table's.
    void BlattAnforderungen(std::vector<SBlatt>& blaetter, size_t nErstes = size_t(-1));
    // The lowest y a sheet's content may reach: above the footer's rule on a record's first
    // sheet, above the frame otherwise.
    int UntereGrenze(bool bErstesBlatt) const;
    // The same for a table of page E or F whose right end is xRechts: on a later sheet, a
    // table that reaches below "Seite i von n" in the frame's lower right corner keeps above it.
    int UntereGrenzeWBS(bool bErstesBlatt, int xRechts) const;
    // Moves the anchors of page C's blocks down by dy (negative).
    void VerschiebeBloecke(int dy);
    void ZeichneSeiteAFortsetzung(CDC* pDC);
    // The page's one block below the header: page B, D, E or F.
    void ZeichneBlockBDEF(CDC* pDC, char cSeite);
    // How much shorter page E draws its diagram below a tall header (0.01 mm), at most half
    // its height.
    int m_nDiagrammKuerzer = 0;
    static constexpr int DIAGRAMM_KUERZER_MAX = 4250;
    // How much shorter page B draws its properties' column below a tall header (0.01 mm), at
    // most half its length.
    int m_nEigenschaftenKuerzer = 0;
    static constexpr int EIGENSCHAFTEN_KUERZER_MAX = 3500;
    // Page A's first sheet below the furniture; m_nAnfOben is where its requirement block starts.
    void ZeichneSeiteA(CDC* pDC);
    int m_nAnfOben = 0;
    // The smallest scale the requirement block is set at on page A's first sheet (its fonts
    // stay at 7 pt or more); a block that needs less continues on the next sheets.
    static constexpr double ANF_BODEN = 0.9;
    SBlatt m_blatt;
    int m_nAnzahlBlaetter = 0;
    // The version's cell height, and whether it goes inside the frame (where the printer
    // cannot print the strip left of it).
    static constexpr int VERSION_HOEHE = 200;
    // The banner's cell height, and how far inside the frame's right edge it stands.
    static constexpr int FUSSZEILE_HOEHE = 200, FUSSZEILE_EINZUG = 60;
    bool m_bVersionImRahmen = false;
    void ErzeugeFonts();
    void LoescheFonts();
    // Fonts and measures of the requirement rows while the block is drawn: the report fonts,
    // or smaller ones when the block is squeezed into its room.
    CFont* m_pZeilenFonts = nullptr;
    double m_dZeilenSkala = 1.0;
    int m_nKategorieX = 5400; // offset of the category column from the label's end
    int m_nZeilenAbstand = 0; // row pitch while the requirement rows are drawn, else 0
    CFont& ZeilenFont(int i) { return m_pZeilenFonts ? m_pZeilenFonts[i] : m_aFont[i]; }
};

// The version every page prints and the main window's title shows.
const char* ProgrammVersion();
// The one line of the footer banner.
std::string FusszeilenText();

// True when the sample was washed: field 3 item 0 "0" with field 7 item 2 "0", or item 0
// "1" with field 8 item 2 "0".
bool MitAuswaschen(const CVersuch& versuch);
// Whether the status list marks the test type as entered (a status other than 0).
bool IstEingetragen(const CVersuch& versuch, const char* key);
// The groups of a text of groups in braces, in order, up to the first empty or unclosed one
// (as StrGetGeklammert counts them), taken in one pass.
std::vector<std::string> ZeilenGruppen(const std::string& zeilen);
// Page A's particle-shape rows as groups in braces, while the particle shape is entered:
// field 4 items 9 to 24 as the opener wrote them for a verdict on the whole sample; where it
// wrote none (a test per fraction entered before the sieving, or without a limit), the
// fractions' shape indices from field 12.
std::string KornformZeilen(const CVersuch& versuch);
// Page A's requirement rows as groups in braces, each test type's only while it is entered:
// the rows under the columns' heading (the sieve rows, the particle shape of a BK, RK or RC
// material and per fraction) and the further rows (water content, flakiness, particle
// density, flow coefficient).
struct SAnforderungsZeilen {
    std::string strSieb, strWeitere;
};
SAnforderungsZeilen AnforderungsZeilen(const CVersuch& versuch);
// Field 27 item 4: the number of sievings the grain-size distribution rests on.
std::string GetSiebungsgrundlage(const CVersuch& versuch);
// Word wrap into lines shorter than n characters (the list holds the one text on entry).
void BrecheTextUm(std::vector<std::string>& zeilen, int n);

// The sheets of one record for a page area, appended in page order (the signature is loaded
// first). A record with nothing to print adds none.
void ErzeugeDruckseiten(CVersuch& versuch, std::vector<std::unique_ptr<CDruckSeite>>& seiten,
                        const CRect& rcBereich = CDruckSeite::StandardBereich());

// The sheets one after the other on a paged device (a PDF file, say), each with a fresh DC as
// the print flow draws them; the painter is ended before this returns.
void DruckeSeitenAuf(QPagedPaintDevice& geraet, const std::vector<std::unique_ptr<CDruckSeite>>& seiten,
                     const CRect& rcBereich);
