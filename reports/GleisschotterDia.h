#pragma once
// Railway-ballast grading diagram: passing 0 to 100 % over eight sieve bands of equal width,
// with the limit percentages of the grading envelope written into the grid.
#include "reports/Achse.h"
#include "reports/kurve/PolygonMonoton.h"
#include "reports/kurve/SplineMonoton.h"

#include <functional>
#include <string>

class CGleisschotterDia
{
public:
    CGleisschotterDia() = default;
    virtual ~CGleisschotterDia() = default;

    BOOL Create(CDC* pDC, const CGleisschotterDiaParameter& param);
    void SetXAchsenWert(double x, const std::string& text, const std::string& face, int nHoehe, int nAbstand,
                        int nPosition, int nHorizontal, int nLetzter);
    void zeichnen(CDC* pDC);
    int XPos(double x, int nRelativ) const;
    int YPos(double y, int nRelativ) const;
    // Requirement curves "points|kind|..." three items per curve; returns the entries drawn.
    int ZeichneKurven(CDC* pDC, const std::string& strKurven, int dx, int dy);

    int m_bDBS918061 = 0;
    int m_bEN13450 = 0;
    int m_bZeichenbereit = 0;
    int m_nVersatzX = 0, m_nVersatzY = 0;
    CAchse m_achseX;
    CAchse m_achseY;
    CPolygonMonoton m_kurvePolygon;
    CSplineMonoton m_kurveSpline;
    CGleisschotterDiaParameter m_param;
    static constexpr int MAX_XACHSENWERTE = 100;
    CXAchsenWert m_aXAchsenWerte[MAX_XACHSENWERTE];
    int m_nXAchsenWerte = 0;

protected:
    void ZeichneGrenzwerte(CDiaZeichner& z, CDC* pDC);
};

// Points of a curve text "{x;y}{x;y}..." up to the first empty group.
void LeseKurvenpunkte(const std::string& text, std::vector<CPunkt>& punkte);
// Draws a curve's densified points as one move and a run of lines.
void ZeichneKurvenpunkte(CDC* pDC, CKurve& kurve);
// Requirement curves "points|kind|..." three items per curve (kind "1" a spline, else a polygon),
// the first two in colour nFarbeErste, the rest in colour 10. seitenPunkt gives the page point
// of a value, or false where the value has no place on the axis. Returns the entries drawn.
int ZeichneSollkurven(CDC* pDC, const std::string& strKurven, CPolygonMonoton& kurvePolygon,
                      CSplineMonoton& kurveSpline, int nFarbeErste,
                      const std::function<bool(const CPunkt&, CPunkt&)>& seitenPunkt);
