#pragma once
// Axis scale of the grain-size diagrams, the x-label record, the layout records the diagrams
// copy on Create, and the drawing steps both diagrams share (rotation, label fonts, y values,
// x labels, titles, curve pens).
#include "platform/zeichnen/CDC.h"

#include <string>

class CAchse
{
public:
    // Stores the four values (the length as a double); returns 1.
    int Init(int nLaenge, double dMin, double dMax, int nModus);
    // Page units along the axis, truncated toward zero. Mode 0 linear, mode 2 the eight
    // railway-ballast sieve bands, each an eighth of the length.
    int WertZuEinheit(double x) const;

    double m_dLaenge = 0.0;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
    int m_nModus = 0;
};

// One x-axis label.
struct CXAchsenWert {
    double m_dWert = 0.0;
    std::string m_strText;
    std::string m_strFont;
    int m_nHoehe = 0;
    int m_nPosition = 0;   // 0 top and bottom, 1 top only, 2 bottom only
    int m_nAbstand = 0;    // label distance from the axis; the tick is 2/3 of it
    int m_nHorizontal = 0; // 0: turned by 270 degrees
    int m_nLetzter = 0;    // stored, no effect

    void Setze(double x, const std::string& text, const std::string& face, int nHoehe, int nAbstand, int nPosition,
               int nHorizontal, int nLetzter)
    {
        m_dWert = x;
        m_strText = text;
        m_strFont = face;
        m_nHoehe = nHoehe;
        m_nPosition = nPosition;
        m_nAbstand = nAbstand;
        m_nHorizontal = nHorizontal;
        m_nLetzter = nLetzter;
    }
};

// Layout of a diagram: origin (top-left corner on the page), axis lengths, rotation in
// tenths of a degree and the font groups of values and titles.
struct CDiaParameter {
    int m_nX = 0, m_nY = 0;
    int m_nBreite = 0, m_nHoehe = 0;
    int m_nDrehung = 0;
    std::string m_strYWertFont;
    int m_nYWertHoehe = 0, m_nYWertSeite = 0, m_nYWertAbstand = 0; // side 0 both, 1 left, 2 right
    std::string m_strYTitelFont;
    int m_nYTitelHoehe = 0, m_nYTitelSeite = 0, m_nYTitelAbstand = 0;
    std::string m_strXTitelFont;
    int m_nXTitelHoehe = 0, m_nXTitelAbstand = 0;
    std::string m_strFont4; // fourth font group: not read by the diagrams
    int m_nFont4Hoehe = 0, m_nFont4Wert1 = 0, m_nFont4Wert2 = 0, m_nFont4Wert3 = 0;
};

struct CLogDiaParameter : CDiaParameter {
    double m_dXMin = 0.02;
    double m_dXMax = 100.0;
    std::string m_strYTitel;
    std::string m_strXTitel;
    int m_nFlag = 0; // not read by the diagrams
};

struct CGleisschotterDiaParameter : CDiaParameter {
    std::string m_strYTitel;
    std::string m_strXTitel;
};

// Curve pen of the settings: width 1 read as 0 (cosmetic), the stored style only for
// widths up to 1, width times the scale; indices outside 0 to 16 leave the pen empty.
void ErzeugeKurvenStift(CPen& stift, int nIndex, int nScale);

// The drawing steps both diagrams share. Every position passes through the rotation:
// theta = -(rotation / 10) whole degrees about the diagram's (0, 0).
class CDiaZeichner
{
public:
    CDiaZeichner(CDC* pDC, int nDrehung) : m_pDC(pDC), m_nDrehung(nDrehung) {}

    CPoint Drehen(int u, int v) const;
    void MoveTo(int u, int v);
    void LineTo(int u, int v);
    void TextOut(int u, int v, const std::string& text);
    void Kreis(int u, int v, int r);
    void Dreieck(int u1, int v1, int u2, int v2, int u3, int v3);
    // Text font of the diagrams: escapement rotation + 1 (horizontal) or + 2701 (turned).
    void ErzeugeFont(CFont& font, const std::string& face, int nHoehe, bool bHorizontal) const;
    // Half the height of a text in a font (integer).
    int HalbeHoehe(const std::string& face, int nHoehe, const char* text);

    // y values 100 to 0 in steps of 10 on the chosen side(s).
    void ZeichneYAchsenwerte(const CDiaParameter& p, int nBreite, int nHoehe);
    // One x label at position u (ticks and text).
    void ZeichneXAchsenwert(const CXAchsenWert& w, int u, int nHoehe);
    void ZeichneBeschriftung(const CXAchsenWert& w, int u, int y, bool bUnten);
    // The x title centred below the diagram.
    void ZeichneTitel(const CDiaParameter& p, const std::string& titel, int nBreite, int nHoehe);
    // The y title turned by 270 degrees beside the diagram.
    void ZeichneYTitel(const CDiaParameter& p, const std::string& titel, int nBreite, int nHoehe);

private:
    CDC* m_pDC;
    int m_nDrehung;
};

// The drawing frame of a diagram for one zeichnen(): transparent text background and the window
// origin moved so that the diagram's corner is (0, 0), with the rotating drawer on top; the
// origin and the background mode come back when the frame goes, on every way out.
class CDiaRahmen
{
public:
    CDiaRahmen(CDC* pDC, const CDiaParameter& p);
    ~CDiaRahmen();
    CDiaRahmen(const CDiaRahmen&) = delete;
    CDiaRahmen& operator=(const CDiaRahmen&) = delete;

    // The moved window origin: what positions relative to the page are reduced by.
    CPoint Versatz() const { return m_versatz; }
    CDiaZeichner& Zeichner() { return m_zeichner; }

private:
    CDC* m_pDC;
    int m_nAltBk;
    CPoint m_altOrg;
    CPoint m_versatz;
    CDiaZeichner m_zeichner;
};

// While it lives, what is drawn stays inside a rectangle of the page: a curve ends at the
// diagram's frame instead of crossing it. The DC's state (pens and brushes selected meanwhile
// included) comes back when it goes.
class CDiaClip
{
public:
    CDiaClip(CDC* pDC, const CRect& r) : m_pDC(pDC), m_nGespeichert(pDC->SaveDC()) { pDC->IntersectClipRect(r); }
    ~CDiaClip() { m_pDC->RestoreDC(m_nGespeichert); }
    CDiaClip(const CDiaClip&) = delete;
    CDiaClip& operator=(const CDiaClip&) = delete;

    // The diagram widened by a mark's radius: a mark centred on the frame stays whole.
    static CRect FuerMarken(const CRect& r, int nRadius)
    {
        return CRect(r.left - nRadius, r.top + nRadius, r.right + nRadius, r.bottom - nRadius);
    }

private:
    CDC* m_pDC;
    int m_nGespeichert;
};

// Integer of a page coordinate, truncated toward zero; values far outside a page (and
// values that are not numbers) are clamped so nothing overflows.
int DiaKoordinate(double v);
// A value held to the range a to b of an axis; a value that is not a number goes to a.
double AufBereich(double v, double a, double b);
