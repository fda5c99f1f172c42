// Page Y, the railway-ballast detail page: one block per ballast test at its fixed place,
// each with its measurements, its requirement and a result line.
#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "reports/DruckTabelle.h"

namespace
{
// "ja" for "1", "nein" for "2", nothing otherwise.
std::string JaNein12(const std::string& code)
{
    // Codes are "1" and "2" here. The flags in ZeichneKristallisationGS use "1" and "0", so they
    // cannot go through this function: a "0" would come back empty.
    if (code == "1")
        return DruckText(6000, "ja");
    if (code == "2")
        return DruckText(6001, "nein");
    return {};
}

// The five values every block of this page keeps as it found them.
struct SBlockZustand {
    CDCZustandKurz zustand;
    // The member is built before the constructor body runs, so the caller's text colour is
    // recorded before black replaces it. Setting the colour earlier would make black the value
    // that is kept.
    explicit SBlockZustand(CDC* pDC) : zustand(pDC, TRANSPARENT) { pDC->SetTextColor(RGB(0, 0, 0)); }
};
} // namespace

// Blocks are independent of each other: each has its own anchor point, tests m_pVersuch itself and
// holds its own SBlockZustand, so their order here does not affect where anything lands.
void CDruckSeite::ZeichneSeiteY(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    SBlockZustand zustand(pDC);
    ZeichneReinheitGS(pDC);
    // One method draws both shape tables; the flag selects the record field, the anchor, the
    // column widths and the wording.
    ZeichneKornformPlattigkeitGS(pDC, true);
    ZeichneKornformPlattigkeitGS(pDC, false);
    ZeichneLaenger100GS(pDC);
    // New ballast gets water absorption and crystallisation, other ballast the environmental block
    // in their place. The first three tests are drawn for both.
    if (m_pVersuch->IstGleisschotterNeu()) {
        ZeichneWasseraufnahmeGS(pDC);
        ZeichneKristallisationGS(pDC);
    } else {
        ZeichneUmweltGS(pDC);
    }
}

// Draws either of two tables that share one layout of record items: 1 is the result, 3 the
// requirement, 4 the verdict, 11 to 14 the masses per grain class, 16 and 17 the sums. A change to
// an item number therefore affects both tests.
void CDruckSeite::ZeichneKornformPlattigkeitGS(CDC* pDC, bool bKornform)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    const int nFeld = bKornform ? 12 : 23;
    auto item = [&](int i) { return v.GetFeldTeil(nFeld, i); };
    const CPoint p0 = bKornform ? m_ptGSKornform : m_ptGSPlattigkeit;
    const int x0 = p0.x, y0 = p0.y;
    // Offsets of the six column rules from x0. The grain-shape table has no slot-width column: its
    // second and third offsets are both 1800, so that column has no width and the two rules fall
    // on each other. The flatness table gives it 1700, from 1800 to 3500.
    const int dc[6] = {
        0, 1800, bKornform ? 1800 : 3500, bKornform ? 3900 : 5500, bKornform ? 6000 : 8000, bKornform ? 7100 : 9100};
    int c[6];
    for (int i = 0; i < 6; ++i)
        c[i] = x0 + dc[i];
    // Row levels going down, y decreasing: u is the foot of the heading, r the top of the sums
    // row, s its foot and e the foot of the table. For grain shape with y0 = 0 they are -1000,
    // -1710, -2090 and -2990.
    const int u = y0 - (bKornform ? 1000 : 1280), r = u - 710, s = r - 380, e = u - 1990;
    SBlockZustand zustand(pDC);

    for (int y : {y0, s, e})
        Linie(pDC, c[0], y, c[5], y);
    // These two rules stop at c[4], which leaves the requirement column undivided from the top
    // edge down to s.
    for (int y : {u, r})
        Linie(pDC, c[0], y, c[4], y);
    for (int i : {0, 4, 5})
        Linie(pDC, c[i], y0, c[i], e);
    // The inner verticals end at s, so the strip between s and e is one wide cell for the formula,
    // with the requirement's value to its right.
    for (int i : {1, 2, 3})
        Linie(pDC, c[i], y0, c[i], s);

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(x0, y0 + 501,
                 bKornform ? DruckText(6363, "Bestimmung der Kornformkennzahl")
                           : DruckText(6364, "Bestimmung der Plattigkeitskennzahl"));
    pDC->SelectObject(&m_aFont[5]);
    std::string ergebnis;
    // The verdict is "1" for conforming and "2" for not conforming. With another code, or none,
    // the sentence stays empty and an empty result line is passed on.
    if (item(4) == "1")
        ergebnis = bKornform ? DruckText(6365, "Die Kornformkennzahl ist bedingungsgemäß.")
                             : DruckText(6366, "Die Plattigkeitskennzahl ist bedingungsgemäß.");
    else if (item(4) == "2")
        ergebnis = bKornform ? DruckText(6367, "Die Kornformkennzahl ist nicht bedingungsgemäß.")
                             : DruckText(6368, "Die Plattigkeitskennzahl ist nicht bedingungsgemäß.");
    ZeichneErgebnisZeile(pDC, x0, e - 100, ergebnis);

    // the heading in four lines per column (empty: no text on that line)
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    const int yk[4] = {y0 - 20, y0 - 300, y0 - 580, y0 - 860};
    // Draws one heading between rules a and b. The four slots stand for fixed heights 280 apart,
    // so an empty string keeps its place and pushes the unit down: in the flatness table "[mm]"
    // sits in the fourth slot, level with the other columns' units.
    auto kopf = [&](int a, int b, const std::string(&zeilen)[4]) {
        for (int k = 0; k < 4; ++k)
            if (!zeilen[k].empty())
                TextMitteZwischen(pDC, c[a], c[b], yk[k], zeilen[k]);
    };
    const std::string klasse = DruckText(6369, "Kornklasse"), quadrat = DruckText(6370, "Quadratloch");
    const std::string gesamt = DruckText(6374, "Gesamtgewicht"), koerner = DruckText(6375, "der Körner");
    const std::string soll = DruckText(6284, "Soll");
    // Grain shape has no call for columns 1 to 2, since that column has no width there, and its
    // units stand on the third line because its heading is 280 lower in height.
    if (bKornform) {
        kopf(0, 1, {klasse, quadrat, "[mm]", ""});
        kopf(2, 3, {gesamt, koerner, "[g]", ""});
        kopf(3, 4, {DruckText(6376, "Gewicht der"), DruckText(6378, "Körner  > 3:1"), "[g]", ""});
    } else {
        kopf(0, 1, {klasse, quadrat, "", "[mm]"});
        kopf(1, 2,
             {DruckText(6371, "Nenn-"), DruckText(6372, "Schlitzweite"), DruckText(6373, "des Stabsiebs"), "[mm]"});
        kopf(2, 3, {gesamt, koerner, "", "[g]"});
        kopf(3, 4,
             {DruckText(6377, "Gewicht der Körner"), DruckText(6379, "Siebung mit"), DruckText(6380, "Stabsieben"),
              "[g]"});
    }
    kopf(4, 5, {soll, "[M.-%]", "", ""});
    // 860 below r is 480 below s, which puts the requirement in the lower right cell, beside the
    // formula.
    TextMitteZwischen(pDC, c[4], c[5], r - 860, item(3));
    TextMitteZwischen(pDC, c[0], c[1], u - 40, "40 - 50");
    TextMitteZwischen(pDC, c[0], c[1], u - 370, "31,5 - 40");
    TextMitteZwischen(pDC, c[0], c[1], r - 40, DruckText(6382, "Summe"));
    // Slot widths of the bar sieves for the two grain classes, on the same heights as the class
    // names in the first column.
    if (!bKornform) {
        TextMitteZwischen(pDC, c[1], c[2], u - 40, "25");
        TextMitteZwischen(pDC, c[1], c[2], u - 370, "20");
    }

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // The letters name the two sums and are taken up again by the formula below: A and B in
    // "B/A*100", C and D in "D/C*100". Labels and formula must be changed together.
    pDC->TextOut(c[2] + 100, r - 20, bKornform ? "A=" : "C=");
    pDC->TextOut(c[3] + 100, r - 20, bKornform ? "B=" : "D=");
    pDC->TextOut(x0 + 100, r - 450,
                 bKornform ? DruckText(6383, "Anteil der Körner mit l:d > 3:1")
                           : DruckText(6384, "Plattigkeitskennzahl Fl:"));

    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SelectObject(&m_aFont[0]);
    // in the sums row the number keeps clear of "A=" / "B=" at the cell's left
    auto zahl = [&](int nSpalte, int y, const std::string& text) {
        // The sums row is recognised by its exact y, so the calls for it must pass r - 10 as
        // written here. In the grain-shape table column 3 is 2100 wide: the sum gets 2100 - 450 -
        // 200 = 1450, a number in the rows above 1840.
        const int nLinks = y == r - 10 ? 450 : 60;
        WertImKasten(pDC, CRect(c[nSpalte - 1] + nLinks, y, c[nSpalte] - 200, y - 330), text);
    };
    // Items run down the columns, not along the rows: 11 and 12 are the total masses of the two
    // classes, 13 and 14 the masses in the next column.
    zahl(3, u - 10, item(11));
    zahl(4, u - 10, item(13));
    zahl(3, u - 340, item(12));
    zahl(4, u - 340, item(14));
    zahl(3, r - 10, item(16));
    zahl(4, r - 10, item(17));

    // the formula as running text
    pDC->SetTextAlign(TA_UPDATECP | TA_LEFT | TA_TOP);
    pDC->MoveTo(x0 + 100, r - 820);
    // The first value is the font index and also marks the kind of piece: 0 is a record value that
    // may be shortened, 5 is fixed wording. With sums 2000 and 100 and the result 5,0 the
    // grain-shape line reads "B/A*100 = 100/2000 = 5,0 M.-%".
    std::pair<int, std::string> teile[] = {{5, bKornform ? "B/A*100 = " : "FL = D/C*100 = "},
                                           {0, item(17)},
                                           {5, "/"},
                                           {0, item(16)},
                                           {5, " = "},
                                           {0, item(1)},
                                           {5, DruckText(6385, " M.-%")}};
    // up to the requirement's column: the longest number gives way to "###" until it fits
    auto breite = [&] {
        // A piece is measured in the font it will be drawn in, because the width depends on the
        // selected font. The last font stays selected afterwards.
        int n = 0;
        for (const auto& [nFont, text] : teile) {
            pDC->SelectObject(&m_aFont[nFont]);
            n += int(pDC->GetTextExtent(text).cx);
        }
        return n;
    };
    // The room is the formula cell less 100 on either side: 5800 for grain shape, 7800 for
    // flatness.
    while (breite() > c[4] - 100 - (x0 + 100)) {
        std::string* pLaengste = nullptr;
        // Length is counted in characters, and of equally long values the first gives way. A value
        // already replaced is passed over, so the loop makes at most three replacements.
        for (auto& [nFont, text] : teile)
            if (nFont == 0 && text != "###" && (!pLaengste || text.size() > pLaengste->size()))
                pLaengste = &text;
        // No value is left to shorten; without this exit a line whose fixed wording alone is too
        // wide would loop forever.
        if (!pLaengste)
            break;
        *pLaengste = "###";
    }
    // The font is selected again for each piece, since measuring has left another one in place.
    for (const auto& [nFont, text] : teile) {
        pDC->SelectObject(&m_aFont[nFont]);
        pDC->TextOut(0, 0, text);
    }
}

// A one-row table from field 16: the heading is 1100 high, the value row 500.
void CDruckSeite::ZeichneLaenger100GS(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    const int x0 = m_ptGS100mm.x, y0 = m_ptGS100mm.y;
    SBlockZustand zustand(pDC);
    for (int y : {y0, y0 - 1100, y0 - 1600})
        Linie(pDC, x0, y, x0 + 7400, y);
    for (int dx : {0, 2800, 5600, 7400})
        Linie(pDC, x0 + dx, y0, x0 + dx, y0 - 1600);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(x0, y0 + 501, DruckText(6347, "Bestimmung der Körner mit einer Länge > 100 mm"));
    pDC->SelectObject(&m_aFont[5]);
    // Same verdict codes as the shape tests, "1" and "2", but held in item 3 of this field.
    const std::string code = v.GetFeldTeil(16, 3);
    std::string ergebnis;
    if (code == "1")
        ergebnis = DruckText(6348, "Der Anteil der Körner > 100 mm Länge ist bedingungsgemäß.");
    else if (code == "2")
        ergebnis = DruckText(6349, "Der Anteil der Körner > 100 mm Länge ist nicht bedingungsgemäß.");
    ZeichneErgebnisZeile(pDC, x0, y0 - 1700, ergebnis);

    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    // The same offsets as the vertical rules above. Both lists have to move together, or the texts
    // leave their columns.
    const int sp[4] = {x0, x0 + 2800, x0 + 5600, x0 + 7400};
    // First index is the column, second the line from the top. Lines are 280 apart, at 100, 380
    // and 660 below the top edge, inside the heading's 1100.
    const std::string koepfe[3][3] = {
        {DruckText(6350, "Körner länger"), DruckText(6351, "als 100 mm"), "[g]"},
        {DruckText(6352, "Anteil der Körner"), DruckText(6353, "länger als 100 mm"), "[M.-%]"},
        {DruckText(6354, "Soll"), "[M.-%]", ""}};
    for (int k = 0; k < 3; ++k)
        for (int z = 0; z < 3; ++z)
            if (!koepfe[k][z].empty())
                TextMitteZwischen(pDC, sp[k], sp[k + 1], y0 - 100 - 280 * z, koepfe[k][z]);
    pDC->SelectObject(&m_aFont[0]);
    // The item order does not follow the columns: mass is item 10, share item 0, requirement item
    // 2.
    TextMitteZwischen(pDC, sp[0], sp[1], y0 - 1190, v.GetFeldTeil(16, 10));
    TextMitteZwischen(pDC, sp[1], sp[2], y0 - 1190, v.GetFeldTeil(16, 0));
    TextMitteZwischen(pDC, sp[2], sp[3], y0 - 1190, v.GetFeldTeil(16, 2));
}

// Lists up to 14 constituents with mass and share, then a sums row that sticks out to the right to
// hold the limit.
void CDruckSeite::ZeichneReinheitGS(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    const int x0 = m_ptGSReinheit.x, y0 = m_ptGSReinheit.y;
    SBlockZustand zustand(pDC);
    Linie(pDC, x0, y0, x0 + 14000, y0);
    Linie(pDC, x0, y0 - 450, x0 + 14000, y0 - 450);
    // This rule closes the list and is at the same time the top edge of the limit's box, so it
    // runs to 16300 while the rules above it end at 14000.
    Linie(pDC, x0, y0 - 4920, x0 + 16300, y0 - 4920);
    Linie(pDC, x0 + 10000, y0 - 5320, x0 + 16300, y0 - 5320);
    Linie(pDC, x0, y0, x0, y0 - 4920);
    for (int dx : {10000, 12000, 14000})
        Linie(pDC, x0 + dx, y0, x0 + dx, y0 - 5320);
    Linie(pDC, x0 + 16300, y0 - 4920, x0 + 16300, y0 - 5320);

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(x0, y0 + 501, DruckText(6298, "Reinheit/Gesteinsbeschaffenheit"));
    pDC->SelectObject(&m_aFont[5]);
    // Not conforming is "0" in this field, where the shape and length tests use "2".
    const std::string code = v.GetFeldTeil(14, 0);
    std::string ergebnis;
    if (code == "1")
        ergebnis = DruckText(6299, "Die Reinheit / Gesteinsbeschaffenheit der Probe ist bedingungsgemäß.");
    else if (code == "0")
        ergebnis = DruckText(6310, "Die Reinheit / Gesteinsbeschaffenheit der Probe ist nicht bedingungsgemäß.");
    ZeichneErgebnisZeile(pDC, x0, y0 - 5370, ergebnis);

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(x0 + 100, y0 - 50, DruckText(6311, "Bestandteile"));
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    TextMitteZwischen(pDC, x0 + 10000, x0 + 12000, y0 - 50, DruckText(6312, "Anteil [g]"));
    TextMitteZwischen(pDC, x0 + 12000, x0 + 14000, y0 - 50, DruckText(6313, "Anteil [M.-%]"));
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(x0 + 9950, y0 - 4940, DruckText(6314, "Summe:"));

    // the limit of the material's purity requirement where it has one ("0.5" for some
    // materials); the usual 1.0 otherwise
    std::string grenze = DruckText(6316, "1.0 M.-%");
    const std::string anf = StrGetFeld(GetNebenpruefungAusText(v.GetFeld(25), "VA_GS_REINHEIT|"), '|', 1);
    // Expects the number followed by "_LE". For "0.5_LE" the last three characters match and "0.5"
    // remains; a bare "_LE" fails the length test and the usual limit stands.
    if (anf.size() > 3 && anf.compare(anf.size() - 3, 3, "_LE") == 0) {
        const std::string zahl = ErsetzeDezimaltrenner(anf.substr(0, anf.size() - 3));
        // A requirement that does not begin like a number is left alone and keeps the usual limit.
        // The cast is needed because isdigit is undefined for negative char values, which letters
        // with umlauts can have.
        if (!zahl.empty() && (std::isdigit(static_cast<unsigned char>(zahl[0])) || zahl[0] == '.'))
            StrReplace(grenze, "1.0", ZahlFormat(ZahlAtof(zahl), 1), false);
    }
    pDC->SetTextAlign(TA_UPDATECP | TA_LEFT | TA_TOP);
    pDC->MoveTo(x0 + 14100, y0 - 4940);
    pDC->TextOut(0, 0, DruckText(6315, "Soll:  "));
    // 0xA3 is the less-or-equal sign in the Symbol encoding, so this one character is written in a
    // font of its own and the number after it goes back to font 5.
    pDC->SelectObject(&m_aFont[10]);
    pDC->TextOut(0, 0, "\xA3");
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(0, 0, " " + grenze);

    pDC->SelectObject(&m_aFont[0]);
    // Constituent k occupies three consecutive items from 10 + 3k: name, mass, share. For k = 2
    // these are 16, 17 and 18 at y0 - 1120. The last row starts at y0 - 4530, and with a pitch of
    // 310 it ends above the rule at y0 - 4920.
    for (int k = 0; k < 14; ++k) {
        const int y = y0 - 500 - 310 * k;
        const std::string name = v.GetFeldTeil(14, 10 + 3 * k);
        // A row without a name is left out with its numbers, but the loop goes on: y depends on k,
        // so later constituents keep their own rows and a gap remains.
        if (name.empty())
            continue;
        // a constituent typed in the dialog: up to the share's column
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        WertImKasten(pDC, CRect(x0 + 100, y, x0 + 9900, y - 1), name);
        // Three alignments alternate within a row, so each has to be set anew for its cell on
        // every pass.
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        WertImKasten(pDC, CRect(x0 + 10060, y, x0 + 11500, y - 1), v.GetFeldTeil(14, 11 + 3 * k));
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        TextMitteZwischen(pDC, x0 + 12000, x0 + 14000, y, v.GetFeldTeil(14, 12 + 3 * k));
    }
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    // The two sums, items 1 and 2, come from the record; they are not added up from the rows drawn
    // above.
    TextMitteZwischen(pDC, x0 + 10000, x0 + 12000, y0 - 4920, v.GetFeldTeil(14, 1));
    TextMitteZwischen(pDC, x0 + 12000, x0 + 14000, y0 - 4920, v.GetFeldTeil(14, 2));
}

// Fifteen rows for single stones with a row for the mean under them, all from field 17.
void CDruckSeite::ZeichneWasseraufnahmeGS(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    const int x0 = m_ptGSWasser.x, y0 = m_ptGSWasser.y;
    const int dc[8] = {0, 800, 2600, 4400, 5900, 7100, 8500, 16500};
    int c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = x0 + dc[i];
    // Foot of the heading and origin of the rows below. Headings are placed upwards from it with h
    // + ..., values downwards with h - ....
    const int h = y0 - 1100;
    SBlockZustand zustand(pDC);
    for (int y : {y0, h, h - 4930})
        Linie(pDC, c[0], y, c[7], y);
    Linie(pDC, c[4], h - 5330, c[6], h - 5330);
    for (int i : {0, 1, 2, 3, 7})
        Linie(pDC, c[i], y0, c[i], h - 4930);
    // This rule starts inside the heading, at h + 350, so that the title above it can span both
    // the gram and the percent column. Like the two rules after it, it runs on to h - 5330 to
    // frame the mean and its answer.
    Linie(pDC, c[4], h + 350, c[4], h - 5330);
    for (int i : {5, 6})
        Linie(pDC, c[i], y0, c[i], h - 5330);

    pDC->SelectObject(&m_aFont[0]);
    for (int j = 0; j < 15; ++j) {
        // The fifteenth row starts at h - 4580 and with a pitch of 320 ends at h - 4900, just
        // above the rule at h - 4930. There is no room for a sixteenth.
        const int y = h - 100 - 320 * j;
        // One item per stone, 10 to 24, itself divided by "@": parts 0 to 4 are the numbers of the
        // first five columns, part 5 the yes/no code, part 6 the remark.
        const std::string stein = v.GetFeldTeil(17, 10 + j);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        for (int t = 0; t < 5; ++t)
            WertImKasten(pDC, CRect(c[t] + 60, y, c[t + 1] - 100, y - 1), StrGetFeld(stein, '@', t));
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        TextMitteZwischen(pDC, c[5], c[6], y, JaNein12(StrGetFeld(stein, '@', 5)));
        // the stone's remark, typed freely: up to the table's right rule
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        WertImKasten(pDC, CRect(c[6] + 100, y, c[7] - 100, y - 1), StrGetFeld(stein, '@', 6));
    }
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    WertImKasten(pDC, CRect(c[4] + 60, h - 4930, c[5] - 100, h - 4931), v.GetFeldTeil(17, 4));
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    TextMitteZwischen(pDC, c[5], c[6], h - 4930, JaNein12(v.GetFeldTeil(17, 5)));

    // The headings up to the remarks column rely on the centred alignment set for the mean's
    // answer just before.
    pDC->SelectObject(&m_aFont[5]);
    TextMitteZwischen(pDC, c[0], c[1], h + 700, DruckText(6287, "Stein-"));
    TextMitteZwischen(pDC, c[0], c[1], h + 400, DruckText(6288, "Nr."));
    TextMitteZwischen(pDC, c[1], c[2], h + 700, DruckText(6289, "G-trocken"));
    TextMitteZwischen(pDC, c[1], c[2], h + 400, "[g]");
    TextMitteZwischen(pDC, c[2], c[3], h + 700, DruckText(6290, "G-feucht"));
    TextMitteZwischen(pDC, c[2], c[3], h + 400, "[g]");
    // Centred on the middle of the two columns it spans: from 4400 to 7100 the middle is 5750,
    // which is 4400 + 1350.
    pDC->TextOut(c[3] + 1350, h + 700, DruckText(5015, "Wasseraufnahme"));
    TextMitteZwischen(pDC, c[3], c[4], h + 400, "[g]");
    TextMitteZwischen(pDC, c[4], c[5], h + 400, "[%]");
    TextMitteZwischen(pDC, c[5], c[6], h + 1000, DruckText(6291, "Soll"));
    TextMitteZwischen(pDC, c[5], c[6], h + 700, v.GetFeldTeil(17, 2) + " %");
    TextMitteZwischen(pDC, c[5], c[6], h + 400, DruckText(6292, "erfüllt?"));
    TextMitteZwischen(pDC, c[6], c[7], h + 400, DruckText(6293, "Bemerkungen"));
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    // Right-aligned to 5850, so the label ends 50 before the mean's cell, which begins at 5900.
    pDC->TextOut(c[3] + 1450, h - 4930, DruckText(6294, "Mittelwert:"));

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(x0, y0 + 501, DruckText(5015, "Wasseraufnahme"));
    // the positive sentence only for a test judged conforming, as the summary reads it
    pDC->SelectObject(&m_aFont[5]);
    std::string ergebnis;
    // Here "1" means failed, the reverse of the blocks above, and it is tested first, so it wins
    // over the status list. If neither condition holds, no sentence is chosen.
    if (v.GetFeldTeil(17, 3) == "1")
        ergebnis = DruckText(6296, "Die Wasseraufnahme ist nicht bedingungsgemäß.");
    else if (v.GetStatusliste().find("[VA_GS_WASSER:8]") != std::string::npos)
        ergebnis = DruckText(6297, "Die Wasseraufnahme ist bedingungsgemäß.");
    ZeichneErgebnisZeile(pDC, x0, h - 5430, ergebnis);
}

void CDruckSeite::ZeichneKristallisationGS(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    auto item = [&v](int i) { return v.GetFeldTeil(13, i); };
    // Item 17 is the overall verdict and also decides whether the block appears at all: without it
    // not even the frame is drawn. It is the same item that the last table row reads as its flag.
    if (item(17).empty())
        return;
    const int x0 = m_ptGSKristall.x, y0 = m_ptGSKristall.y;
    const int dc[7] = {0, 2600, 4300, 6000, 7700, 9500, 11300};
    int c[7];
    for (int i = 0; i < 7; ++i)
        c[i] = x0 + dc[i];
    const int h = y0 - 1100;
    SBlockZustand zustand(pDC);
    for (int y : {y0, h, h - 1060})
        Linie(pDC, c[0], y, c[6], y);
    for (int i : {0, 1, 2, 3, 5, 6})
        Linie(pDC, c[i], y0, c[i], h - 1060);
    // Begins at h + 250, below the heading that spans the gram and percent columns.
    Linie(pDC, c[4], h + 250, c[4], h - 1060);

    // Aligned on the baseline because the title and the addition after it are in different fonts;
    // aligned by their tops they would stand at different heights.
    pDC->SetTextAlign(TA_LEFT | TA_BASELINE);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(x0, y0 + 100, DruckText(6321, "Kristallisation"));
    if (!item(2).empty()) {
        pDC->SelectObject(&m_aFont[5]);
        pDC->TextOut(c[1], y0 + 100, DruckText(6322, "mit ") + item(2));
    }
    // The positions from here on are meant as top edges, so the baseline alignment must be given
    // up first.
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    std::string ergebnis;
    if (item(17) == "1")
        ergebnis = DruckText(6323, "Der Kristallisationsversuch ist bedingungsgemäß.");
    else if (item(17) == "0")
        ergebnis = DruckText(6324, "Der Kristallisationsversuch ist nicht bedingungsgemäß.");
    ZeichneErgebnisZeile(pDC, x0, h - 1160, ergebnis);

    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    TextMitteZwischen(pDC, c[0], c[1], y0 - 100, DruckText(6325, "Kornklasse"));
    TextMitteZwischen(pDC, c[0], c[1], y0 - 380, DruckText(6326, "Quadratloch"));
    TextMitteZwischen(pDC, c[0], c[1], y0 - 660, "[mm]");
    TextMitteZwischen(pDC, c[1], c[2], y0 - 100, DruckText(6178, "Einwaage"));
    TextMitteZwischen(pDC, c[1], c[2], y0 - 660, "[g]");
    TextMitteZwischen(pDC, c[2], c[3], y0 - 100, DruckText(6328, "Rückwaage"));
    TextMitteZwischen(pDC, c[2], c[3], y0 - 660, "[g]");
    TextMitteZwischen(pDC, c[3], c[5], y0 - 100, DruckText(6329, "Anteil < 22,4 mm"));
    TextMitteZwischen(pDC, c[3], c[4], y0 - 660, "[g]");
    TextMitteZwischen(pDC, c[4], c[5], y0 - 660, "[M.-%]");
    TextMitteZwischen(pDC, c[5], c[6], y0 - 100, DruckText(6284, "Soll"));
    // A fixed requirement, not read from the record. Vergleichsform turns it into the Symbol
    // font's sign, a blank and "3,0 %"; the percent sign is no letter and does not prevent that.
    ZeichneAnforderungImKasten(pDC, CRect(c[5] + 40, y0 - 380, c[6] - 40, y0 - 660), "<= 3,0 %");
    TextMitteZwischen(pDC, c[5], c[6], y0 - 660, DruckText(6331, "erfüllt?"));
    TextMitteZwischen(pDC, c[0], c[1], h - 40, "40 - 50");
    TextMitteZwischen(pDC, c[0], c[1], h - 360, "31,5 - 40");
    TextMitteZwischen(pDC, c[0], c[1], h - 680, DruckText(6332, "Gesamtergebnis"));

    pDC->SelectObject(&m_aFont[0]);
    for (int z = 0; z < 3; ++z) {
        // Each row takes five items: 3 to 7 and 8 to 12 for the two classes, 13 to 17 for the
        // overall result. Of these the first four are numbers and the fifth is the flag.
        const int y = h - 40 - 320 * z, i0 = 3 + 5 * z;
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        // The right edges lie at 4100, 5800, 7500 and 9200, that is 200 before the column's rule
        // and 300 before the last one.
        for (int k = 0; k < 4; ++k)
            WertImKasten(pDC, CRect(c[k + 1] + 60, y, x0 + 4100 + 1700 * k, y - 1), item(i0 + k));
        // a flag of a class not computed stays empty
        const std::string flag = item(i0 + 4);
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        if (flag == "1")
            TextMitteZwischen(pDC, c[5], c[6], y, DruckText(6000, "ja"));
        else if (flag == "0")
            TextMitteZwischen(pDC, c[5], c[6], y, DruckText(6001, "nein"));
    }
}

// Two sentences assembled from the findings in field 22, then two measured values and the verdict;
// this block has no table.
void CDruckSeite::ZeichneUmweltGS(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    const int x0 = m_ptGSUmwelt.x, y0 = m_ptGSUmwelt.y;
    SBlockZustand zustand(pDC);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(x0, y0 + 550, DruckText(6333, "Umweltverträglichkeit"));
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(x0 + 500, y0, DruckText(6334, "Organoleptische Prüfung:"));

    // Writes one sentence as a run of pieces, each in its own font. It leaves TA_UPDATECP switched
    // on, so text placed by coordinates afterwards needs the alignment set back.
    auto lauf = [&](int y, const std::vector<std::pair<int, std::string>>& teile) {
        pDC->SetTextAlign(TA_UPDATECP | TA_LEFT | TA_TOP);
        pDC->MoveTo(x0 + 500, y);
        for (const auto& [nFont, text] : teile) {
            pDC->SelectObject(&m_aFont[nFont]);
            pDC->TextOut(0, 0, text);
        }
    };
    std::vector<std::pair<int, std::string>> satz1 = {{5, DruckText(6335, "Die Probe weist ")}};
    // "1" inserts the negating word, which here is the good finding: no unusual colour. Other
    // values leave the word out.
    if (v.GetFeldTeil(22, 0) == "1")
        satz1.push_back({6, "   " + DruckText(6336, "keine   ")});
    satz1.push_back({5, DruckText(6337, "auffällige Farbe, ")});
    if (v.GetFeldTeil(22, 1) == "1")
        satz1.push_back({6, "   " + DruckText(6338, "keinen   ")});
    satz1.push_back({5, DruckText(6339, "auffälligen Geruch auf.")});
    lauf(y0 - 420, satz1);
    std::vector<std::pair<int, std::string>> satz2 = {{5, DruckText(6340, "Sie ist ")}};
    // The same code has the opposite sense in this sentence: "1" inserts "nicht" and so reports
    // encrustations.
    if (v.GetFeldTeil(22, 2) == "1")
        satz2.push_back({6, "   " + DruckText(6341, "nicht   ")});
    satz2.push_back({5, DruckText(6342, "frei von Verkrustungen.")});
    lauf(y0 - 790, satz2);

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(x0 + 500, y0 - 1210, DruckText(6343, "pH-Wert:"));
    pDC->TextOut(x0 + 3500, y0 - 1210, DruckText(6344, "elektrische Leitfähigkeit µS/cm:"));
    pDC->SelectObject(&m_aFont[0]);
    // typed freely: each in the room before the next label or the frame
    WertImKasten(pDC, CRect(x0 + 1800, y0 - 1210, x0 + 3400, y0 - 1540), v.GetFeldTeil(22, 6));
    // The room ends at the page frame and not at a table rule, so it changes with the frame or the
    // block's anchor.
    WertImKasten(pDC, CRect(x0 + 7400, y0 - 1210, m_rcSeite.right - 200, y0 - 1540), v.GetFeldTeil(22, 7));
    pDC->SelectObject(&m_aFont[5]);
    const std::string code = v.GetFeldTeil(22, 3);
    std::string ergebnis;
    // "1" is the negative verdict and "0" the positive one, the reverse of ZeichneReinheitGS.
    if (code == "1")
        ergebnis = DruckText(6345, "Die Umweltverträglichkeit ist nicht bedingungsgemäß.");
    else if (code == "0")
        ergebnis = DruckText(6346, "Die Umweltverträglichkeit ist bedingungsgemäß.");
    ZeichneErgebnisZeile(pDC, x0, y0 - 1760, ergebnis);
}
