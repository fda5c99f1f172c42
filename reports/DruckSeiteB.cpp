// Page B: the petrographic analysis as one table laid sideways. Every text runs along the
// page's y axis in the turned fonts 3, 7 and 9; the table's rows are strips along x, its
// columns strips along y. All points are offsets from m_ptPetro.
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "reports/DruckSeiteBCD.h"
#include "reports/DruckTabelle.h"
#include "reports/TextKasten.h"

#include <algorithm>

std::string MsgText(UINT nID, const std::string& text)
{
    return DruckText(nID, text);
}

void ErfuelltText(CDC* pDC, int x, int y, const std::string& code)
{
    if (code == "1") {
        pDC->TextOut(x, y, MsgText(6190, "erfüllt"));
    } else if (code == "2") {
        pDC->TextOut(x, y, MsgText(6191, "NICHT"));
        pDC->TextOut(x + 250, y, MsgText(6192, "ERFÜLLT"));
    }
}

namespace
{
struct SLinie {
    int a, von, bis; // horizontal: y, x from, x to; vertical: x, y from, y to
};
// 16 horizontal and 19 vertical segments; the pairs 2500/2550, 7700/7750, 9000/9050 and
// the gap between 1000 and 1100 print as double rules.
constexpr SLinie kWaagerecht[] = {
    {0, 4800, 6300},     {0, 6400, 10300},      {-1800, 5700, 6300}, {-1800, 6400, 10300},
    {-3600, 5700, 6300}, {-3600, 6400, 10300},  {-5400, 0, 1000},    {-5400, 1100, 11000},
    {-6800, 0, 1000},    {-6800, 1100, 11000},  {-8200, 0, 1000},    {-8200, 1100, 11000},
    {-15200, 0, 1000},   {-15200, 1100, 10300}, {-20900, 0, 1000},   {-20900, 1100, 10300},
};
constexpr SLinie kSenkrecht[] = {
    {0, -20900, -5400},    {1000, -20900, -5400},  {2500, -20900, -5400}, {2550, -20900, -5400},  {3800, -20900, -5400},
    {5100, -20900, -5400}, {1100, -20900, -15200}, {1100, -8200, -5400},  {1800, -20900, -15200}, {1800, -8200, -5400},
    {4800, -5400, 0},      {6300, -5400, 0},       {6400, -20900, 0},     {7700, -20900, 0},      {7750, -20900, 0},
    {9000, -20900, 0},     {9050, -20900, 0},      {10300, -20900, 0},    {11000, -8200, -5400},
};
// x of the nine rows in table order: harmless, flint, A1, A2, A3, sum A, B, C, total
constexpr int kZeilenX[9] = {1300, 2000, 2700, 4000, 5300, 6600, 7900, 9200, 10500};

// A stored value on one turned line with nLaenge of room along its baseline: a number set
// smaller and then "###", never cut; any other text set smaller and then ended with "…".
void WertGedreht(CDC* pDC, int x, int y, const std::string& wert, int nLaenge)
{
    CFont* pAlt = pDC->GetCurrentFont();
    CFont klein;
    std::string s = PasseTextEin(pDC, wert, nLaenge, MIN_HOEHE_TITEL, klein);
    if (s != wert && IstZahl(wert))
        s = "###";
    pDC->TextOut(x, y, s);
    if (klein.GetSafeHandle())
        WaehleZurueck(pDC, pAlt);
}
} // namespace

void CDruckSeite::ZeichnePetrographieSeite(CDC* pDC)
{
    const CVersuch& v = *m_pVersuch;
    const int xP = m_ptPetro.x, yP = m_ptPetro.y;
    // Below a tall header the properties' column gives up room (its lower end and what lies
    // below it move up by d), so that the table keeps its texts' size.
    const int d = m_nEigenschaftenKuerzer;
    auto hoch = [d](int y) { return y <= -15200 ? y + d : y; };
    auto text = [&](int dx, int dy, const std::string& t) { pDC->TextOut(xP + dx, yP + hoch(dy), t); };
    CDCZustandKurz zustand(pDC, TRANSPARENT);

    for (const SLinie& l : kWaagerecht) {
        pDC->MoveTo(xP + l.von, yP + hoch(l.a));
        pDC->LineTo(xP + l.bis, yP + hoch(l.a));
    }
    for (const SLinie& l : kSenkrecht) {
        pDC->MoveTo(xP + l.a, yP + hoch(l.von));
        pDC->LineTo(xP + l.a, yP + hoch(l.bis));
    }

    pDC->SetTextAlign(TA_BOTTOM);
    pDC->SelectObject(&m_aFont[9]);
    text(-100, -20900, MsgText(6158, "Petrographie"));

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[7]);
    text(1300, -20700, MsgText(6159, "Summe unbedenkliche Bestandteile"));
    text(2000, -20700, MsgText(6160, "Summe Flint (Gesamtgehalt einschließlich A1)"));
    text(2700, -20700, "A1:");
    text(2700, -20200, MsgText(6163, "Kreide u. kreidekrusteführende Flinte"));
    text(4000, -20700, "A2:");
    text(4000, -20200, MsgText(6164, "poröse Kalk- und Mergelsteine"));
    text(5300, -20700, "A3:");
    text(5300, -20200, MsgText(6165, "gering verfestigte Ton-, Schluff- u."));
    text(5560, -20200, MsgText(6166, "Sandsteine u. andere quellfähige "));
    text(5820, -20200, MsgText(6167, "anorganische Bestandteile"));
    text(6600, -20700, MsgText(6168, "Summe A: ungeeignete Bestandteile"));
    text(7900, -20700, "B:");
    text(7900, -20320, MsgText(6169, "im alkalischen Milieu lösliche"));
    text(8160, -20320, MsgText(6170, "Bestandteile u. gering verfestigte"));
    text(8420, -20320, MsgText(6171, "(oxydische) Eisenverbindungen"));
    text(9200, -20700, "C:");
    text(9200, -20320, MsgText(6172, "quellfähige, organische Bestandteile"));

    pDC->SetTextAlign(TA_RIGHT);
    text(10500, -8200, MsgText(6173, "Summe:  "));
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[3]);

    // properties of A1, A2, A3, B and C: three lines 300 apart from y -15000 (2 mm above the
    // column's lower rule) up to 1 mm short of the rule at -8200; the stored lines broken
    // further where they are too long, then set smaller, then the last line ends with "…"
    static constexpr int kEigenschaftX[5] = {2700, 4000, 5300, 7900, 9200};
    for (int i = 0; i < 5; ++i) {
        std::string eigenschaft = v.GetFeldTeil(21, 11 + i);
        StrReplace(eigenschaft, GESPEICHERTER_UMBRUCH, "\n");
        CFont* pAlt = pDC->GetCurrentFont();
        CFont klein;
        const std::vector<std::string> zeilen = SetzeTextEin(pDC, eigenschaft, 6700 - d, 3, MIN_HOEHE_TITEL, klein);
        for (size_t z = 0; z < 3; ++z)
            text(kEigenschaftX[i] + 300 * int(z), -15000 + d, z < zeilen.size() ? zeilen[z] : std::string());
        if (klein.GetSafeHandle())
            WaehleZurueck(pDC, pAlt);
    }

    // masses and shares end 2 mm short of the next column's rule, 1 mm clear of their own
    pDC->SetTextAlign(TA_RIGHT);
    for (int i = 0; i < 9; ++i) {
        WertGedreht(pDC, xP + kZeilenX[i], yP - 7000, v.GetFeldTeil(21, 16 + i), 1100);
        WertGedreht(pDC, xP + kZeilenX[i], yP - 5600, v.GetFeldTeil(21, 25 + i), 1100);
    }
    // requirements of sum A, B and C for the three uses, then whether each is met; a
    // requirement keeps 1 mm clear of its cell's rule below it and writes its operator as
    // every page does ("<= 0.50" as "≤ 0.50")
    static constexpr int kNutzungY[3] = {-4000, -2200, -400};
    pDC->SelectObject(&m_aFont[7]);
    for (int n = 0; n < 3; ++n)
        for (int g = 0; g < 3; ++g) {
            const int x = xP + kZeilenX[5 + g], y = yP + kNutzungY[n];
            const std::string wert = v.GetFeldTeil(21, 34 + 3 * n + g);
            std::string vergleich = wert;
            if (Vergleichsform(vergleich) || vergleich != wert)
                ZeichneAnforderungImKasten(pDC, CRect(x - 1300, y, x, y - 1), wert); // along the turned line
            else
                WertGedreht(pDC, x, y, wert, 1300);
        }
    pDC->SelectObject(&m_aFont[3]);
    for (int n = 0; n < 3; ++n)
        for (int g = 0; g < 3; ++g)
            ErfuelltText(pDC, xP + kZeilenX[5 + g] + 400, yP + kNutzungY[n], v.GetFeldTeil(21, 43 + 3 * g + n));

    pDC->SetTextAlign(TA_CENTER);
    pDC->SelectObject(&m_aFont[7]);
    struct SKopf {
        int y;
        UINT id1;
        const char* zeile1;
        UINT id2;
        const char* zeile2;
    };
    static constexpr SKopf kKoepfe[4] = {{-18050, 6174, "Bestandteile", 6175, "(Zusammensetzung)"},
                                         {-11700, 6176, "Eigenschaften", 6177, "(bes. Merkmale, Farbe u.a.)"},
                                         {-7500, 6178, "Einwaage", 0, "[g]"},
                                         {-6100, 6179, "Ist", 0, "[M.-%]"}};
    for (const SKopf& k : kKoepfe) {
        if (k.y == -11700) {
            // the properties' heading in the middle of its column, fitted to what it keeps
            const int y = yP + k.y + d / 2, nLaenge = 7000 - d - 200;
            TextEingepasst(pDC, xP + 200, y, MsgText(k.id1, k.zeile1), nLaenge, MIN_HOEHE_TITEL);
            TextEingepasst(pDC, xP + 460, y, MsgText(k.id2, k.zeile2), nLaenge, MIN_HOEHE_TITEL);
            continue;
        }
        text(200, k.y, MsgText(k.id1, k.zeile1));
        text(460, k.y, k.id2 ? MsgText(k.id2, k.zeile2) : std::string(k.zeile2));
    }
    text(5000, -2700, MsgText(6180, "Anforderungen an den Betonzuschlag für"));
    static constexpr SKopf kNutzungen[3] = {{-4500, 6181, "Deckschichten", 0, "[M.-%]"},
                                            {-2700, 6182, "Kappen", 0, "[M.-%]"},
                                            {-900, 6183, "Sichtflächen", 0, "[M.-%]"}};
    for (const SKopf& k : kNutzungen) {
        // a use's heading stays 1 mm clear of the rules that close its 1800 long cell
        // ("Deckschichten" touched them), smaller where it would not
        TextEingepasst(pDC, xP + 5500, yP + k.y, MsgText(k.id1, k.zeile1), 1800 - 200, MIN_HOEHE_TITEL);
        text(5800, k.y, k.zeile2);
    }
}
