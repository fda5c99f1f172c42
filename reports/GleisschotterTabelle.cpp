// The railway-ballast grading table and the result line with its arrowhead.
#include "reports/GleisschotterTabelle.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "reports/DruckTabelle.h"

#include <cctype>
#include <map>
#include <vector>

namespace
{
// Splits a ";" list up to its first empty item, so "63;50;;40" gives two entries. An empty item
// works as the end mark, and a list with a gap loses what follows it.
std::vector<std::string> BisLeer(const std::string& liste)
{
    std::vector<std::string> r;
    for (int i = 0;; ++i) {
        std::string e = StrGetFeld(liste, ';', i);
        if (e.empty())
            break;
        r.push_back(std::move(e));
    }
    return r;
}

// Puts ";" between the entries and none after the last, so an empty last entry still shows as a
// trailing separator: "63", "50" and "" become "63;50;".
std::string Verbinde(const std::vector<std::string>& teile)
{
    std::string r;
    for (size_t i = 0; i < teile.size(); ++i) {
        if (i)
            r += ';';
        r += teile[i];
    }
    return r;
}

std::string Erfuellt(const std::string& gruppe)
{
    // Item 4 of a requirement group holds the verdict. Anything but "2", an empty item included,
    // counts as not met.
    return StrGetFeld(gruppe, '@', 4) == "2" ? DruckText(6004, " Ja ") : DruckText(6001, "nein");
}

// A fraction label: with a dash after its first character the dash lines up at xStrich,
// otherwise the label is centred at xMitte.
void ZeichneFraktion(CDC* pDC, int xStrich, int xMitte, int y, const std::string& label)
{
    // In "50 - 63" the dash is at index 3: "50 -" ends at xStrich and " 63" starts there. A text
    // without a dash, such as "> 63", or with one in front is centred. The alignment is left
    // changed, so the caller has to set its own afterwards.
    const size_t p = label.find('-');
    if (p != std::string::npos && p > 0) {
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(xStrich, y, label.substr(0, p + 1));
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(xStrich, y, label.substr(p + 1));
    } else {
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(xMitte, y, label);
    }
}
} // namespace

std::string OhneNachkommaNull(const std::string& text)
{
    std::string r;
    size_t i = 0;
    while (i < text.size()) {
        // isdigit needs a value in the range of unsigned char, and a plain char above 127 may be
        // negative.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isdigit(c)) {
            r += text[i++];
            continue;
        }
        size_t e = i;
        // Digits and points form one run, so "63.0 - 100.0" is handled as two numbers and becomes
        // "63 - 100".
        while (e < text.size() && (std::isdigit(static_cast<unsigned char>(text[e])) || text[e] == '.'))
            ++e;
        std::string zahl = text.substr(i, e - i);
        // The length test keeps size() - 2 from wrapping round for a one-digit number. The last
        // two characters decide: "10.0" turns into "10", while "5.00" stays.
        if (zahl.size() > 2 && zahl.compare(zahl.size() - 2, 2, ".0") == 0)
            zahl.resize(zahl.size() - 2);
        r += zahl;
        i = e;
    }
    return r;
}

std::string MitVergleichszeichen(const std::string& text)
{
    std::string r = text;
    // Two characters become a single byte that stands for the comparison sign in the Symbol font,
    // so the text has to be printed with that font selected.
    StrReplace(r, "<=", "\xA3");
    StrReplace(r, ">=", "\xB3");
    // one blank between sign and number, as every page prints a requirement
    for (size_t i = 0; i < r.size(); ++i)
        if ((r[i] == '\xA3' || r[i] == '\xB3') && i + 1 < r.size() && r[i + 1] != ' ')
            r.insert(i + 1, " ");
    // A blank that is already there is not doubled, so "<=3" and "<= 3" give the same text. A sign
    // at the very end gets no blank.
    return r;
}

void BildeSiebfraktionen(const std::string& siebe, std::string& fraktionen, std::string& groessen)
{
    // From "63.0;50.0;40.0" come the labels "> 63;50 - 63;40" and the sizes "63;50;". A single
    // entry gives its "> " label and an empty size; an empty list gives two empty texts.
    const std::vector<std::string> a = BisLeer(siebe);
    const size_t c = a.size();
    std::vector<std::string> labels(c), groesse(c);
    for (size_t i = 0; i < c; ++i) {
        if (i == 0)
            labels[i] = "> " + a[0];
        else if (i + 1 < c)
            labels[i] = a[i] + " - " + a[i - 1];
        else
            labels[i] = a[i];
        // The empty last size ends the reading in BildeSollUndErfuellt, so the last row gets no
        // requirement.
        groesse[i] = i + 1 < c ? a[i] : std::string();
    }
    for (std::string& s : labels)
        s = OhneNachkommaNull(s);
    for (std::string& s : groesse)
        s = OhneNachkommaNull(s);
    fraktionen = Verbinde(labels);
    groessen = Verbinde(groesse);
}

void BildeSollUndErfuellt(const std::string& groessen, const std::string& gruppen, std::string& soll,
                          std::string& erfuellt)
{
    // Sieves are compared as text: a group written "63.0" matches nothing here, and groups for
    // sieves outside this list are dropped.
    static const char* const kSiebe[] = {"90", "80", "63", "50", "40", "31.5", "22.4", "0.5", "0.063"};
    // Where two groups name the same sieve, the later one replaces the earlier one.
    std::map<std::string, std::string> nachSieb;
    for (int k = 0;; ++k) {
        const std::string g = StrGetGeklammert(gruppen, "{", "}", k);
        if (g.empty())
            break;
        const std::string sieb = StrGetFeld(g, '@', 1);
        for (const char* s : kSiebe)
            if (sieb == s)
                nachSieb[sieb] = g;
    }
    soll.clear();
    erfuellt.clear();
    for (const std::string& sieb : BisLeer(groessen)) {
        const auto it = nachSieb.find(sieb);
        if (it != nachSieb.end()) {
            soll += MitVergleichszeichen(StrGetFeld(it->second, '@', 3));
            erfuellt += Erfuellt(it->second);
        }
        // The separators are added even when a sieve has no group, so entry i stays with table row
        // i. Such a row has an empty verdict, not "nein".
        soll += ';';
        erfuellt += ';';
    }
}

std::string SucheBereichsgruppe(const std::string& gruppen)
{
    for (int k = 0;; ++k) {
        const std::string g = StrGetGeklammert(gruppen, "{", "}", k);
        if (g.empty())
            return {};
        // The dash must come after the first character: "31.5-63" is a range, "63" is not.
        const size_t p = StrGetFeld(g, '@', 1).find('-');
        if (p != std::string::npos && p > 0)
            return g;
    }
}

bool HatDurchgangsToleranz(const CVersuch& versuch)
{
    return versuch.GetFeldTeil(18, 9) == "1";
}

bool IstToleriertesSieb(const CVersuch& versuch, const std::string& sieb, const std::string& durchgang)
{
    if (!HatDurchgangsToleranz(versuch))
        return false;
    // 50 and 63 are exact as doubles, so the comparison holds for "50" and "50.0" alike. The limit
    // on the passing is strict: 99 gets no mark, 99.5 does.
    const double d = ZahlAtof(sieb);
    return (d == 50 || d == 63) && ZahlAtof(durchgang) > 99;
}

void CDruckSeite::ZeichneSiebtabelleGS(CDC* pDC)
{
    ZeichneGleisschotterTabelle(pDC);
}

// Draws the table from the top left corner of m_rcTabellen, in hundredths of a millimetre, with y
// falling down the page. The rules come first, then the rows, the sums, the optional range row,
// the text on the right and last the headings. The steps share the font and alignment selected in
// pDC, so a step that is moved must bring its settings along.
void CDruckSeite::ZeichneGleisschotterTabelle(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    const int X0 = m_rcTabellen.left, Y0 = m_rcTabellen.top;
    const std::string massen = v.GetFeldTeil(3, 8), anteile = v.GetFeldTeil(3, 9), durchgang = v.GetFeldTeil(3, 10);
    // A requirement group is split at '@': item 1 is the sieve, 2 the passing, 3 the requirement
    // and 4 the verdict.
    const std::string gruppen = v.GetFeldTeil(4, 0);
    std::string fraktionen, groessen, soll, erfuellt;
    BildeSiebfraktionen(v.GetFeldTeil(3, 2), fraktionen, groessen);
    BildeSollUndErfuellt(groessen, gruppen, soll, erfuellt);
    const std::string bereich = SucheBereichsgruppe(gruppen);
    const bool bUnterkorn = v.GetFeldTeil(18, 10) == "1";

    // The number of masses decides the number of rows; the other lists are read by the same row
    // index.
    const int n = StrAnzahlFelder(massen, ';');
    // The head is 1200 high and a row 320, so ten rows give yE = Y0 - 4400 and the bottom rule F =
    // Y0 - 4450.
    const int yE = Y0 - 1200 - 320 * n;
    const int F = yE - 50;
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));

    for (int y : {Y0, Y0 - 1200, F})
        Linie(pDC, X0, y, X0 + 11150, y);
    for (int dx : {0, 2400, 5400, 11150})
        Linie(pDC, X0 + dx, Y0, X0 + dx, F);
    // These rules start 950 below the top, so that the headings "Rückstand" and "Durchgang" can
    // span several columns.
    for (int dx : {4000, 6950, 8350, 9750})
        Linie(pDC, X0 + dx, Y0 - 950, X0 + dx, F);
    // F to F - 370 holds the sums, without inner rules, and F - 370 to F - 720 the range row.
    // Without a range group the sums stand unframed below the table.
    if (!bereich.empty()) {
        Linie(pDC, X0, F - 370, X0 + 11150, F - 370);
        Linie(pDC, X0, F - 720, X0 + 11150, F - 720);
        Linie(pDC, X0, F, X0, F - 720);
        Linie(pDC, X0 + 11150, F, X0 + 11150, F - 720);
        for (int dx : {2400, 4000, 5400, 6950, 8350, 9750})
            Linie(pDC, X0 + dx, F - 370, X0 + dx, F - 720);
    }

    // a stored value right-aligned at dx in its column from the rule at dLinks on
    auto zelle = [&](int dLinks, int dx, int y, const std::string& text) {
        WertImKasten(pDC, CRect(X0 + dLinks + 60, y, X0 + dx, y - 1), text);
    };
    for (int i = 0; i < n; ++i) {
        const int y = Y0 - 1200 - 320 * i;
        const std::string sieb = StrGetFeld(groessen, ';', i), pass = StrGetFeld(durchgang, ';', i);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->SelectObject(&m_aFont[5]);
        zelle(5400, 6641, y, sieb);
        pDC->SelectObject(&m_aFont[0]);
        zelle(2400, 3900, y, StrGetFeld(massen, ';', i));
        zelle(4000, 5166, y, StrGetFeld(anteile, ';', i));
        // A passing text that contains a dash is left out, so its cell stays empty.
        if (pass.find('-') == std::string::npos)
            zelle(6950, 8116, y, pass);
        zelle(9750, 10916, y, StrGetFeld(erfuellt, ';', i));
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->SelectObject(&m_aFont[10]);
        ZahlImKasten(pDC, CRect(X0 + 8390, y, X0 + 9710, y - 1), StrGetFeld(soll, ';', i));
        pDC->SelectObject(&m_aFont[5]);
        // The star refers to the statement right of the table. Both depend on
        // HatDurchgangsToleranz, so no star prints without its statement.
        if (IstToleriertesSieb(v, sieb, pass))
            pDC->TextOut(X0 + 9850, y, "*");
        // the undersize mark starts 0.6 mm right of the column rule (centred it straddled it)
        if (bUnterkorn && sieb == "0.5") {
            pDC->SetTextAlign(TA_LEFT | TA_TOP);
            pDC->TextOut(X0 + 9750 + 60, y, "**");
        }
    }

    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SelectObject(&m_aFont[0]);
    // Item 17 replaces the mass sum of item 11 where it is filled.
    zelle(2400, 3900, yE - 50, v.GetFeldTeil(3, 17).empty() ? v.GetFeldTeil(3, 11) : v.GetFeldTeil(3, 17));
    zelle(4000, 5166, yE - 50, v.GetFeldTeil(3, 12));
    pDC->SelectObject(&m_aFont[5]);
    // ZeichneFraktion changes the alignment, so the centring for the sums label has to be set
    // after this loop.
    for (int i = 0; i < n; ++i)
        ZeichneFraktion(pDC, X0 + 1250, X0 + 1200, Y0 - 1200 - 320 * i, StrGetFeld(fraktionen, ';', i));
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(X0 + 1200, yE - 50, DruckText(6271, "Summe:"));

    if (!bereich.empty()) {
        const int y = F - 370;
        pDC->SelectObject(&m_aFont[5]);
        ZeichneFraktion(pDC, X0 + 1250, X0 + 1200, y, StrGetFeld(bereich, '@', 1));
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->SelectObject(&m_aFont[0]);
        zelle(6950, 8116, y, StrGetFeld(bereich, '@', 2));
        zelle(9750, 10916, y, Erfuellt(bereich));
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->SelectObject(&m_aFont[10]);
        ZahlImKasten(pDC, CRect(X0 + 8390, y, X0 + 9710, y - 1), MitVergleichszeichen(StrGetFeld(bereich, '@', 3)));
    }

    pDC->SelectObject(&m_aFont[5]);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // The statement takes the place of the result line: with the tolerance set, the status list is
    // not read. The texts are placed from yE and so move down as rows are added.
    if (HatDurchgangsToleranz(v)) {
        pDC->TextOut(X0 + 11550, yE + 1550, "* " + DruckText(6272, "Die Körnung erfüllt die Anforderungen"));
        pDC->TextOut(X0 + 11750, yE + 1200, DruckText(6273, "der DBS 918061, die bei den "));
        pDC->TextOut(X0 + 11750, yE + 850, DruckText(6274, "Sieböffnungen 50 und 63 mm"));
        pDC->TextOut(X0 + 11750, yE + 500, DruckText(6275, "- abweichend von der Kategorie D gemäß"));
        pDC->TextOut(X0 + 11750, yE + 150, DruckText(6276, "DIN EN 13450 - einen Siebdurchgang"));
        pDC->TextOut(X0 + 11750, yE - 200, DruckText(6277, "bis 100 M.-% toleriert."));
    } else {
        // Status 8 is looked for first and wins over 9. With neither, ergebnis stays empty and
        // ZeichneErgebnisZeile draws nothing, not even the arrowhead.
        const std::string liste = v.GetStatusliste();
        std::string ergebnis;
        if (liste.find("[VA_SIEBL:8]") != std::string::npos)
            ergebnis = DruckText(6278, "Die Körnung ist bedingungsgemäß.");
        else if (liste.find("[VA_SIEBL:9]") != std::string::npos)
            ergebnis = DruckText(6279, "Die Körnung ist nicht bedingungsgemäß.");
        ZeichneErgebnisZeile(pDC, X0 + 11750, yE + 500, ergebnis);
    }

    // the result line leaves the alignment updating the current position: the headings
    // would follow its sentence instead of standing in their columns
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    const int H = Y0 - 1200;
    // A heading box: l and r are offsets from the left edge of the table, t is the distance below
    // its top. The box reaches down to the end of the head at H.
    struct SKopf {
        int l, t, r;
        std::string text;
    };
    const SKopf koepfe[] = {{0, 50, 2400, DruckText(6280, "Siebfraktion")},
                            {2400, 50, 5400, DruckText(6281, "Rückstand")},
                            {5400, 50, 11150, DruckText(6282, "Durchgang")},
                            {0, 800, 2400, "[mm]"},
                            {2400, 800, 4000, "[g]"},
                            {4000, 800, 5400, "[M.-%]"},
                            {5400, 450, 6950, DruckText(6283, "Sieböffnung")},
                            {5400, 800, 6950, "[mm]"},
                            {6950, 800, 8350, "[M.-%]"},
                            {8350, 450, 9750, DruckText(6284, "Soll")},
                            {8350, 800, 9750, "[M.-%]"},
                            {9750, 800, 11150, DruckText(6286, "erfüllt?")}};
    for (const SKopf& k : koepfe) {
        CRect r(X0 + k.l, Y0 - k.t, X0 + k.r, H);
        pDC->DrawText(k.text, &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
}

void CDruckSeite::ZeichneErgebnisZeile(CDC* pDC, int x, int y, const std::string& text)
{
    if (text.empty())
        return;
    {
        CPen stift(PS_SOLID, 0, RGB(0, 0, 0));
        CBrush pinsel(RGB(0, 0, 0));
        CPen* pAltStift = pDC->SelectObject(&stift);
        CBrush* pAltPinsel = pDC->SelectObject(&pinsel);
        // The arrowhead points right: its base is 240 high at x, and the tip lies 240 further on
        // at half that height.
        const CPoint spitze[3] = {CPoint(x, y), CPoint(x, y - 240), CPoint(x + 240, y - 120)};
        pDC->Polygon(spitze, 3);
        // Pen and brush are destroyed when this block closes, so both must be out of pDC before
        // that.
        WaehleZurueck(pDC, pAltStift);
        WaehleZurueck(pDC, pAltPinsel);
    }
    const std::string nicht = DruckText(6317, " nicht ");
    const size_t p = text.find(nicht);
    // Without the word, or with it at the very start, the text prints in one piece with the font
    // and alignment the caller has set.
    if (p == std::string::npos || p == 0) {
        pDC->TextOut(x + 400, y + 50, text);
        return;
    }
    // the rest after the first " nicht " prints as it stands, a second one included
    pDC->SetTextAlign(TA_UPDATECP | TA_LEFT | TA_TOP);
    // With TA_UPDATECP, TextOut ignores its coordinates and continues at the current position, so
    // MoveTo sets the start and the three pieces join up without being measured. "A nicht b"
    // prints "A", then the word with its own blanks in m_aFont[6], then "b". The updating
    // alignment is still set on return.
    pDC->MoveTo(x + 400, y + 50);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(0, 0, text.substr(0, p));
    pDC->SelectObject(&m_aFont[6]);
    pDC->TextOut(0, 0, "   " + DruckText(6341, "nicht   "));
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(0, 0, text.substr(p + nicht.size()));
}
