#pragma once
// Logarithmic grain-size diagram: passing 0 to 100 % over the grain size in mm on a base-10
// logarithmic axis, with requirement markers, requirement lines and their legend, target
// points and limit curves.
#include "reports/Achse.h"
#include "reports/kurve/PolygonMonoton.h"
#include "reports/kurve/SplineMonoton.h"

#include <string>

// One requirement marker: a triangle (class 0) or a point of requirement line 1 to 6.
struct CDreieck {
    double m_dX = 0.0;
    double m_dY = 0.0;
    int m_nOben = 0;    // nonzero: points upward (a lower limit)
    int m_nGroesse = 0; // triangle height and width
    int m_nReserve = 0; // stored, no effect
    int m_nHohl = 0;    // nonzero: outline only
    int m_nKlasse = 0;  // 0 triangle, 1 to 6 requirement line
};

class CLogDia
{
public:
    CLogDia() = default;

    BOOL Create(CDC* pDC, const CLogDiaParameter& param);
    // Create, then the standard x labels 0.02 to 60 (and 100, 200, 600 as x max allows).
    BOOL CreateStandard(CDC* pDC, const CLogDiaParameter& param);
    void SetXAchsenWert(double x, const std::string& text, const std::string& face, int nHoehe, int nAbstand,
                        int nPosition, int nHorizontal, int nLetzter);
    void SetDreieck(double x, double y, int nOben, int nGroesse, int nReserve, int nHohl, int nKlasse);
    void SetDreieck(double x, double y, int nOben, int nGroesse, int nReserve)
    {
        SetDreieck(x, y, nOben, nGroesse, nReserve, 0, 0);
    }
    // Markers and legend from the sieve requirements of the material definition ("@"-separated
    // entries of "|"-separated fields) and the requirement-line texts ("|"-separated, items 1-6).
    void SetSiebanforderungen(const std::string& strAnforderungen, const std::string& strLinien);
    // The same from a requirement record (GetSiebAnforderungen fills its line texts first).
    template <class TAnforderungen> void SetSiebanforderungen(TAnforderungen* pAnf)
    {
        if (!pAnf)
            return;
        const std::string anforderungen = pAnf->GetSiebAnforderungen();
        SetSiebanforderungen(anforderungen, pAnf->m_strSiebAnfLinien);
    }
    void zeichnen(CDC* pDC);
    // Page units of a value; an x that is not positive, or any x on an axis whose x min is not
    // positive or whose x max is not above x min, gives KEINE_POSITION (far left of the page).
    int XPos(double x, int nRelativ) const;
    int YPos(double y, int nRelativ) const;
    int ZeichneKurven(CDC* pDC, const std::string& strKurven, int dx, int dy);
    void ZeichnePunkte(CDC* pDC, const CPunktArray& aPunkte, int nRadius);
    void BewegeZu(CDC* pDC, double x, double y);
    void LinieZu(CDC* pDC, double x, double y);
    void KreisBei(CDC* pDC, double x, double y, int r);
    CPoint Punkt(double x, double y) const;
    // The point of a value pair held to the axes: x within x min to x max, y within 0 to 100.
    CPoint PunktAufAchsen(double x, double y) const;
    bool AchseGueltig() const;
    // The legend font: x-title face and height, weight 400, upright in the diagram's rotation.
    void ErzeugeLegendenFont(CFont& font) const;

    static constexpr int KEINE_POSITION = -1000000000;
    static constexpr int MAX_EINTRAEGE = 100;
    // The widest x axis: x max is held to x min times this (eight decades, 73 grid lines).
    static constexpr double MAX_SPANNE = 1e8;

    CPolygonMonoton m_kurvePolygon;
    CSplineMonoton m_kurveSpline;
    int m_bZeichenbereit = 0;
    int m_nVersatzX = 0, m_nVersatzY = 0;
    CLogDiaParameter m_param;
    CXAchsenWert m_aXAchsenWerte[MAX_EINTRAEGE];
    CDreieck m_aDreiecke[MAX_EINTRAEGE];
    int m_nXAchsenWerte = 0;
    int m_nDreiecke = 0;
    double m_dSkalaX = 0.0;
    std::string m_strLinien;

protected:
    void ZeichneGitter(CDiaZeichner& z, CDC* pDC);
    void ZeichneLegende(CDiaZeichner& z, CDC* pDC);
    void ZeichneDreiecke(CDiaZeichner& z, CDC* pDC);
};

// The markers of one requirement limit ("a-b", "v_GE", "v_LE_R" ...) at grain size x;
// numbers with either decimal separator.
void GetKurvenpunkt(CLogDia* pDia, double x, const std::string& strGrenze);
// x max of the axis for a largest sieve size.
double AchsenMaximum(double x);
// The largest of 0 and the numbers of a ";"-separated list, read up to the first empty item.
double MaxWertListe(const std::string& liste);
// Points "x y@x y@...": one point per "@"-separated field (none for an empty text).
void PunkteAusText(CPunktArray& punkte, const std::string& text);
