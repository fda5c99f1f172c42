#include "reports/VersuchsDiagramm.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "reports/DCZustand.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
// Whether a passing was entered for a sieve (an empty item is none).
bool HatZiffer(const std::string& text)
{
    return text.find_first_of("0123456789") != std::string::npos;
}

bool IstMangel(std::string_view text)
{
    const EGespeicherteZahl e = LiesGespeicherteZahl(text);
    return e == EGespeicherteZahl::Beschaedigt || e == EGespeicherteZahl::Negativ;
}

CPoint Ganzzahlig(const CPunkt& p)
{
    return CPoint(DiaKoordinate(p.x), DiaKoordinate(p.y));
}

// The pen of a limit line that may lie on grid lines: the settings' colour and style, at
// least twice as wide as the grid (a hairline grid counts as 0.1 mm) and at least 0.5 mm, two
// pixels at 100 dpi where the grid has one. The dashes are drawn piece by piece, since a wide
// pen draws its style solid.
struct SGrenzStift {
    int nBreite = 0, nStil = 0;
    COLORREF farbe = 0;

    explicit SGrenzStift(int nIndex)
    {
        const CEinstellungen& e = Einstellungen();
        SKurvenStift s, gitter;
        e.GetKurvenStift(nIndex, 20, s);
        e.GetKurvenStift(0, 20, gitter);
        nBreite = std::max({s.nBreite, 2 * std::max(gitter.nBreite, 10), 50});
        nStil = s.nStil;
        farbe = s.farbe;
    }
    void Waehle(CDC* pDC, CPen& stift) const
    {
        stift.CreatePen(PS_SOLID, nBreite, farbe);
        pDC->SelectObject(&stift);
    }
    // Dash, gap, dash, ... in 0.01 mm; empty for a solid line.
    std::vector<double> Muster() const
    {
        switch (nStil) {
        case PS_DASH:
            return {250, 120};
        case PS_DOT:
            return {30, 90};
        case PS_DASHDOT:
            return {250, 100, 30, 100};
        case PS_DASHDOTDOT:
            return {250, 90, 30, 90, 30, 90};
        default:
            return {};
        }
    }
    // The polyline with the current pen. Each segment starts its pattern afresh and ends with
    // a dash, so that every corner of a step line is drawn. Within an area only the part of each
    // segment inside it is dashed (a damaged limit far off the diagram would take millions).
    void Zeichne(CDC* pDC, const std::vector<CPoint>& punkte, const CRect* pBereich = nullptr) const
    {
        if (punkte.size() < 2)
            return;
        const std::vector<double> muster = Muster();
        if (muster.empty()) {
            pDC->MoveTo(punkte[0]);
            for (size_t i = 1; i < punkte.size(); ++i)
                pDC->LineTo(punkte[i]);
            return;
        }
        for (size_t i = 1; i < punkte.size(); ++i) {
            double x0 = punkte[i - 1].x, y0 = punkte[i - 1].y;
            double dx = punkte[i].x - x0, dy = punkte[i].y - y0;
            if (pBereich && !StreckeImRechteck(*pBereich, x0, y0, dx, dy))
                continue;
            const double laenge = std::hypot(dx, dy);
            if (laenge <= 0)
                continue;
            auto stueck = [&](double von, double bis) {
                pDC->MoveTo(int(std::lround(x0 + dx * von / laenge)), int(std::lround(y0 + dy * von / laenge)));
                pDC->LineTo(int(std::lround(x0 + dx * bis / laenge)), int(std::lround(y0 + dy * bis / laenge)));
            };
            // the closing dash, and the pattern up to where it begins
            const double ende = std::max(0.0, laenge - muster[0]);
            double t = 0;
            for (size_t k = 0; t < ende; k = (k + 1) % muster.size()) {
                const double bis = std::min(t + muster[k], ende);
                if (k % 2 == 0)
                    stueck(t, bis);
                t = bis;
            }
            stueck(ende, laenge);
        }
    }
};
} // namespace

void CVersuchsDiagramm::LeseVersuch(const CVersuch* pVersuch)
{
    m_aSollPunkte.RemoveAll();
    if (!pVersuch) {
        m_strSiebe.clear();
        m_strSollkurven.clear();
        m_strDurchgang.clear();
        m_bDBS918061 = m_bEN13450 = m_bGleisschotter = false;
        return;
    }
    m_strSiebe = SortiereListeAbsteigend(pVersuch->GetFeldTeil(6, 0));
    m_strSollkurven = pVersuch->GetSollkurven(true);
    m_bEN13450 = pVersuch->IstGleisschotterEN();
    m_bDBS918061 = pVersuch->IstGleisschotterDBS();
    m_strDurchgang = pVersuch->GetFeldTeil(3, 1);
    PunkteAusText(m_aSollPunkte, pVersuch->GetFeldGruppenTeil(25, 1, 3));
    m_bGleisschotter = pVersuch->IstGleisschotter();
}

void CVersuchsDiagramm::InitParameter(CDiaParameter& p, int left, int top, int right, int bottom)
{
    p.m_nX = left;
    p.m_nY = top;
    p.m_nBreite = right - left;
    p.m_nHoehe = top - bottom;
    p.m_nDrehung = 0;
    p.m_strYWertFont = "Arial";
    p.m_nYWertHoehe = 260;
    p.m_nYWertSeite = 1;
    p.m_nYWertAbstand = 200;
    p.m_strYTitelFont = "Arial";
    p.m_nYTitelHoehe = 350;
    p.m_nYTitelSeite = 1;
    p.m_nYTitelAbstand = 600;
    p.m_strXTitelFont = "Arial";
    p.m_nXTitelHoehe = 350;
    p.m_nXTitelAbstand = 500;
    p.m_strFont4 = "Arial";
    p.m_nFont4Hoehe = 500;
    p.m_nFont4Wert1 = 450;
    p.m_nFont4Wert2 = 400;
    p.m_nFont4Wert3 = 300;
}

int CVersuchsDiagramm::ZeichneSieblinie(CDC* pDC, CRect r, BOOL bSpline, CAnforderungen* pAnforderungen)
{
    CLogDiaParameter p;
    InitParameter(p, r.left, r.top, r.right, r.bottom);
    p.m_dXMin = 0.02;
    p.m_dXMax = AchsenMaximum(MaxWertListe(m_strSiebe));
    p.m_strYTitel = DruckText(7250, "Siebdurchgang in M.-%");
    p.m_strXTitel = DruckText(7251, "Korndurchmesser [mm]");
    p.m_nFlag = 0;
    m_logDia.CreateStandard(pDC, p);
    m_logDia.SetSiebanforderungen(pAnforderungen);

    if (pAnforderungen) {
        for (int eigenschaft : {1, 2, 3, 4, 5, 6, 7, 8, 28, 9}) {
            std::string label, grenze;
            if (!pAnforderungen->GetEigenschaft(eigenschaft, label, grenze))
                continue;
            if (eigenschaft == 5) {
                label = label.substr(0, label.find('-'));
                StrReplace(grenze, "_D", "_R");
            }
            GetKurvenpunkt(&m_logDia, ParseZahl(label), grenze);
        }
    }

    // the pens and the brush outlive the state that selects the previous ones back
    CPen stiftKurve, stiftLegende1, stiftLegende2;
    CBrush pinsel(RGB(191, 255, 255));
    CFont legendenFont;
    CDCZustand zustand(pDC, TRANSPARENT);
    m_logDia.zeichnen(pDC);
    // curves end at the diagram's frame (a sieve finer than the axis' start lies left of it);
    // marks centred inside stay whole
    const CRect marken = CDiaClip::FuerMarken(r, 70);
    {
        CDiaClip clip(pDC, marken);
        m_logDia.ZeichnePunkte(pDC, m_aSollPunkte, 70);
    }

    // measured points: over 100 % is off the diagram; a "100.0x" before the closing 100.0 is
    // the sieve program's marker of a repeated full passing
    CPunktArray punkte;
    for (int i = 0;; ++i) {
        const std::string sieb = StrGetFeld(m_strSiebe, ';', i);
        if (sieb.empty())
            break;
        const std::string durch = StrGetFeld(m_strDurchgang, ';', i);
        const double y = ZahlAtof(durch);
        // a sieve without a passing (no sieving entered yet) is no point at 0 %
        if (!HatZiffer(durch) || y > 100.0 ||
            (durch == "100.0x" && StrGetFeld(m_strDurchgang, ';', i + 1) == "100.0"))
            continue;
        punkte.Add(CPunkt(m_logDia.XPos(ZahlAtof(sieb), 1), m_logDia.YPos(y, 1)));
    }
    CKurve& kurve = bSpline ? static_cast<CKurve&>(m_spline) : static_cast<CKurve&>(m_polygon);
    kurve.Create(20, punkte);
    int nKurven = 0;
    {
        CDiaClip clip(pDC, r);
        ErzeugeKurvenStift(stiftKurve, 5, 20);
        pDC->SelectObject(&stiftKurve);
        ZeichneKurvenpunkte(pDC, kurve);
        nKurven = m_logDia.ZeichneKurven(pDC, m_strSollkurven, 0, 0);
    }
    {
        CDiaClip clip(pDC, marken);
        pDC->SelectObject(&stiftKurve);
        pDC->SelectObject(&pinsel);
        for (const CPunkt& q : punkte) {
            if (q.x <= 0 || q.x < r.left || q.x > r.right)
                continue;
            const int x = DiaKoordinate(q.x), y = DiaKoordinate(q.y);
            pDC->Ellipse(x - 70, y + 70, x + 70, y - 70);
        }
    }
    if (nKurven > 2) {
        pDC->SetTextAlign(TA_LEFT | TA_BASELINE);
        m_logDia.ErzeugeLegendenFont(legendenFont);
        pDC->SelectObject(&legendenFont);
        const int y0 = r.bottom - 700;
        ErzeugeKurvenStift(stiftLegende1, 8, 20);
        pDC->SelectObject(&stiftLegende1);
        pDC->MoveTo(r.left, y0 + 50);
        pDC->LineTo(r.left + 1000, y0 + 50);
        pDC->TextOut(r.left + 1200, y0 - 120, "Sollwerte Allgem.");
        ErzeugeKurvenStift(stiftLegende2, 10, 20);
        pDC->SelectObject(&stiftLegende2);
        pDC->MoveTo(r.left, y0 - 400);
        pDC->LineTo(r.left + 1000, y0 - 400);
        pDC->TextOut(r.left + 1200, y0 - 520, "Sollwerte SDV");
    }
    return nKurven;
}

void CVersuchsDiagramm::ZeichneGleisschotter(CDC* pDC, CRect r)
{
    CGleisschotterDiaParameter p;
    InitParameter(p, r.left, r.top, r.right, r.bottom);
    p.m_strYTitel = DruckText(6227, "Siebdurchgang in") + " M.-%";
    p.m_strXTitel = DruckText(6228, "Korndurchmesser") + " [mm]";
    m_gleisschotterDia.Create(pDC, p);
    m_gleisschotterDia.m_bDBS918061 = m_bDBS918061;
    m_gleisschotterDia.m_bEN13450 = m_bEN13450;
    static const struct {
        double x;
        const char* text;
    } kWerte[] = {{0.063, "0.063"}, {0.5, "0.5"}, {22.4, "22,4"}, {31.5, "31,5"}, {40, "40"},
                  {50, "50"},       {63, "63"},   {80, "80"},     {90, "90"}};
    for (const auto& w : kWerte)
        m_gleisschotterDia.SetXAchsenWert(w.x, w.text, "Arial", 260, 150, 2, 1, 0);
    m_gleisschotterDia.zeichnen(pDC);

    CPen stift;
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    if (!m_strDurchgang.empty()) {
        ErzeugeKurvenStift(stift, 4, 20);
        pDC->SelectObject(&stift);
        const std::string siebe = SortiereListeAbsteigend(m_strSiebe);
        CPunktArray punkte;
        {
            CDiaClip clip(pDC, CDiaClip::FuerMarken(r, 70));
            for (int i = 0;; ++i) {
                const std::string sieb = StrGetFeld(siebe, ';', i);
                if (sieb.empty())
                    break;
                const std::string durch = StrGetFeld(m_strDurchgang, ';', i);
                if (!HatZiffer(durch) || (durch == "100.0" && StrGetFeld(m_strDurchgang, ';', i + 1) == "100.0"))
                    continue;
                const CPunkt q(m_gleisschotterDia.XPos(ZahlAtof(sieb), 1),
                               m_gleisschotterDia.YPos(ZahlAtof(durch), 1));
                punkte.Add(q);
                if (q.x > 0 && q.x >= r.left && q.x <= r.right) {
                    const int x = DiaKoordinate(q.x), y = DiaKoordinate(q.y);
                    pDC->Ellipse(x - 70, y + 70, x + 70, y - 70);
                }
            }
        }
        CDiaClip clip(pDC, r);
        m_polygon.Create(10, punkte);
        const CPunktArray& dicht = m_polygon.GetPunkte();
        for (int k = 0; k + 1 < dicht.GetAnz(); ++k) {
            // ballast: the fine end of the curve stays out of the first bands
            if (m_bGleisschotter && dicht[k].x < 3000)
                continue;
            pDC->MoveTo(Ganzzahlig(dicht[k]));
            pDC->LineTo(Ganzzahlig(dicht[k + 1]));
        }
    }
    CDiaClip clip(pDC, r);
    m_gleisschotterDia.ZeichneKurven(pDC, m_strSollkurven, 0, 0);
}

void CVersuchsDiagramm::ZeichneWBSGroessenverteilung(CDC* pDC, CRect r, const std::string& ergebnis)
{
    r.left += 1000;
    r.bottom += 1000;
    CLogDiaParameter p;
    InitParameter(p, r.left, r.top, r.right, r.bottom);
    p.m_dXMin = 1;
    p.m_dXMax = 400;
    p.m_strYTitel = DruckText(6391, "Siebdurchgang [M.-%]");
    p.m_strXTitel = DruckText(6392, "Sieböffnungsweite [mm]");
    p.m_nFlag = 0;
    pDC->Rectangle(r);
    m_logDia.Create(pDC, p);
    static const struct {
        double x;
        const char* text;
    } kWerte[] = {{1, "1"},   {10, "10"},   {22.4, "22.4"}, {31.5, "31.5"}, {45, "45"},  {63, "63"},
                  {90, "90"}, {125, "125"}, {180, "180"},   {250, "250"},   {360, "360"}};
    for (const auto& w : kWerte)
        m_logDia.SetXAchsenWert(w.x, w.text, "Arial", 260, 150, 2, 1, 0);

    const std::string a = StrGetFeld(ergebnis, '|', 10), b = StrGetFeld(ergebnis, '|', 13),
                      c = StrGetFeld(ergebnis, '|', 12), d = StrGetFeld(ergebnis, '|', 9);
    const int n = StrAnzahlFelder(a, '@');
    double groessen[11] = {0, 22.4, 31.5, 45, 63, 90, 125, 180, 250, 360, 0};
    double dEnde = 0;
    auto feld = [](const std::string& text, int k) { return k < 0 ? std::string() : StrGetFeld(text, '@', k); };
    for (int j = 0; j <= 10; ++j) {
        if (groessen[j] == 0)
            continue;
        const int k = n - 1 - j;
        const std::string bereich = feld(d, k);
        if (!bereich.empty()) {
            m_logDia.SetDreieck(groessen[j], ZahlAtof(StrGetFeld(bereich, '-', 0)), 1, 150, 255);
            m_logDia.SetDreieck(groessen[j], ZahlAtof(StrGetFeld(bereich, '-', 1)), 0, 150, 255);
        }
        if (feld(c, k).empty()) {
            if (dEnde == 0)
                dEnde = groessen[j];
            groessen[j] = 0;
        }
    }
    m_logDia.zeichnen(pDC);

    CDiaClip clip(pDC, CDiaClip::FuerMarken(r, 70));
    CPen stift;
    ErzeugeKurvenStift(stift, 4, 20);
    CPen* pAlt = pDC->SelectObject(&stift);
    bool bErster = true;
    for (int j = 0; j <= 10; ++j) {
        if (groessen[j] == 0)
            continue;
        const double y = AufBereich(ZahlAtof(feld(b, 10 - j)), 0, 100);
        if (bErster)
            m_logDia.BewegeZu(pDC, groessen[j], y);
        else
            m_logDia.LinieZu(pDC, groessen[j], y);
        bErster = false;
    }
    // the curve closes at the first size without a result; no curve, nothing to close
    if (dEnde != 0 && !bErster) {
        m_logDia.LinieZu(pDC, dEnde, 100);
        m_logDia.KreisBei(pDC, dEnde, 100, 70);
    }
    for (int j = 0; j <= 10; ++j)
        if (groessen[j] != 0)
            m_logDia.KreisBei(pDC, groessen[j], AufBereich(ZahlAtof(feld(b, 10 - j)), 0, 100), 70);
    WaehleZurueck(pDC, pAlt);
}

bool HatWBSWertMangel(std::string_view liste)
{
    // split once: the lists hold 220 values, looked up one by one they cost the square
    std::vector<std::string_view> felder;
    StrZerlegeAlle(liste, '@', felder);
    return std::any_of(felder.begin(), felder.end(), IstMangel);
}

bool HatWBSSteinMangel(const std::string& ergebnis)
{
    std::vector<std::string_view> items;
    StrZerlegeAlle(ergebnis, '|', items);
    auto item = [&items](size_t i) { return i < items.size() ? items[i] : std::string_view(); };
    return IstMangel(item(4)) || HatWBSWertMangel(item(1)) || HatWBSWertMangel(item(5)) || HatWBSWertMangel(item(6));
}

void CVersuchsDiagramm::ZeichneWBSMassenverteilung(CDC* pDC, CRect r, const std::string& ergebnis, bool bMessung)
{
    r.left += 1000;
    r.bottom += 1000;
    const std::string grenzen = StrGetFeld(ergebnis, '|', 14), baender = StrGetFeld(ergebnis, '|', 17);
    CLogDiaParameter p;
    InitParameter(p, r.left, r.top, r.right, r.bottom);
    p.m_dXMin = 1;
    p.m_dXMax = ZahlAtof(StrGetFeld(grenzen, ' ', 3)) * 1.4;
    p.m_strYTitel = DruckText(6393, "Summe [Masse-%]");
    p.m_strXTitel = DruckText(6394, "Masse [kg]");
    p.m_nFlag = 0;
    pDC->Rectangle(r);
    // without limit masses the mass axis has no extent, nor with one that is no number: the
    // frame only
    if (!(p.m_dXMax > p.m_dXMin) || !std::isfinite(p.m_dXMax))
        return;
    m_logDia.CreateStandard(pDC, p);
    m_logDia.zeichnen(pDC);
    const double xMax = m_logDia.m_param.m_dXMax; // held to the widest axis

    double m[4], lo[4], hi[4];
    for (int i = 0; i < 4; ++i) {
        m[i] = ZahlAtof(StrGetFeld(grenzen, ' ', i));
        const std::string band = StrGetFeld(baender, ' ', i);
        lo[i] = ZahlAtof(StrGetFeld(band, '-', 0));
        hi[i] = ZahlAtof(StrGetFeld(band, '-', 1));
    }
    const double x0 = p.m_dXMin;
    CPen stiftOben, stiftUnten, stiftMessung;
    CFont legendenFont;
    CPen* pAlt = pDC->GetCurrentPen();
    CFont* pAltFont = pDC->GetCurrentFont();
    const UINT nAltAusrichtung = pDC->GetTextAlign();

    // upper limit with pen 2, lower with pen 3, as the settings dialog names the pens. The
    // limits lie on whole grid values: they are drawn over the grid, at least twice its width
    // and dashed in the pens' own styles, in the pens' colours.
    SGrenzStift oben(2), unten(3);
    const CRect bereich = CDiaClip::FuerMarken(r, 70);
    std::optional<CDiaClip> clip(std::in_place, pDC, bereich);
    oben.Waehle(pDC, stiftOben);
    const CPunkt obenWerte[] = {{x0, hi[0]},   {m[0], hi[0]}, {m[0], hi[1]}, {m[1], hi[1]},
                                {m[1], hi[2]}, {m[2], hi[2]}, {m[2], hi[3]}, {m[3], hi[3]}};
    // held to the axes, so that a damaged limit cannot stretch a dashed line over millions of dashes
    const CPoint erster = m_logDia.PunktAufAchsen(obenWerte[0].x, obenWerte[0].y);
    std::vector<CPoint> linie{erster};
    for (size_t i = 1; i < std::size(obenWerte); ++i) {
        const CPoint q = m_logDia.PunktAufAchsen(obenWerte[i].x, obenWerte[i].y);
        if (q.x > erster.x)
            linie.push_back(q);
    }
    oben.Zeichne(pDC, linie, &bereich);
    unten.Waehle(pDC, stiftUnten);
    const CPunkt untenWerte[] = {{x0, lo[0]},   {m[0], lo[0]}, {m[1], lo[0]}, {m[1], lo[1]},
                                 {m[2], lo[1]}, {m[2], lo[2]}, {m[3], lo[2]}, {m[3], lo[3]}};
    linie.clear();
    for (const CPunkt& w : untenWerte)
        if (w.x > 0)
            linie.push_back(m_logDia.PunktAufAchsen(w.x, w.y));
    unten.Zeichne(pDC, linie, &bereich);

    std::vector<double> massen;
    ParseZahlenliste(massen, StrGetFeld(ergebnis, '|', 1), '@');
    SortiereZahlen(massen);
    double dSumme = 0;
    for (double x : massen)
        dSumme += x;
    // no stones, or masses that add up to nothing: no measured curve; nor while a stone or the
    // dust is damaged or negative, as the sheet then stores no sums: the other stones' curve
    // would claim a grading nobody has
    if (bMessung && dSumme > 0 && !HatWBSSteinMangel(ergebnis)) {
        ErzeugeKurvenStift(stiftMessung, 4, 20);
        pDC->SelectObject(&stiftMessung);
        double c = 0;
        bool bErster = true;
        for (double x : massen) {
            if (x < p.m_dXMin || x > xMax)
                continue;
            c += x * 100.0 / dSumme;
            // negative masses can carry the sum beyond 0 to 100
            const double y = AufBereich(c, 0, 100);
            if (bErster)
                m_logDia.BewegeZu(pDC, x, y);
            else
                m_logDia.LinieZu(pDC, x, y);
            bErster = false;
        }
    }

    clip.reset();
    pDC->SetTextAlign(TA_LEFT | TA_BASELINE);
    m_logDia.ErzeugeLegendenFont(legendenFont);
    pDC->SelectObject(&legendenFont);
    pDC->SelectObject(&stiftOben);
    oben.Zeichne(pDC, {CPoint(r.left, r.bottom - 750), CPoint(r.left + 1000, r.bottom - 750)});
    pDC->SelectObject(&stiftUnten);
    unten.Zeichne(pDC, {CPoint(r.left, r.bottom - 650), CPoint(r.left + 1000, r.bottom - 650)});
    pDC->TextOut(r.left + 1200, r.bottom - 820, "Sollwertgrenzen");
    WaehleZurueck(pDC, pAltFont);
    WaehleZurueck(pDC, pAlt);
    pDC->SetTextAlign(nAltAusrichtung);
}
