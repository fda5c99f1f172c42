#pragma once
// The diagram part of a test: the sieve-curve diagram of the sieve-analysis page, the
// railway-ballast grading diagram and the two armourstone diagrams, drawn from the record's
// sieve data in 0.01 mm with y upward. Every report page is one; the armourstone property
// pages hold one to draw on screen.
#include "reports/GleisschotterDia.h"
#include "reports/LogDia.h"
#include "reports/kurve/PolygonMonoton.h"
#include "reports/kurve/SplineMonoton.h"

#include <string>
#include <string_view>

class CAnforderungen;
class CVersuch;

// Whether one of the "@"-separated values of a stored list is no number or negative, as the
// armourstone sheets read them (LiesGespeicherteZahl): they judge nothing beside such a value.
bool HatWBSWertMangel(std::string_view liste);
// The same for an armourstone mass text (field 26): a stone's mass, length or thickness (items
// 1, 5, 6) or the dust (item 4). Nothing derived from the stones stands beside it.
bool HatWBSSteinMangel(const std::string& ergebnis);

class CVersuchsDiagramm
{
public:
    CVersuchsDiagramm() = default;

    // Fills the members from the record (nothing from a null record: all empty).
    void LeseVersuch(const CVersuch* pVersuch);
    // The layout record of a diagram in the rectangle (left, top, right, bottom; y upward).
    static void InitParameter(CDiaParameter& p, int left, int top, int right, int bottom);

    // Returns the number of limit curves drawn (more than two get a legend below the diagram).
    int ZeichneSieblinie(CDC* pDC, CRect r, BOOL bSpline, CAnforderungen* pAnforderungen);
    void ZeichneGleisschotter(CDC* pDC, CRect r);
    void ZeichneWBSGroessenverteilung(CDC* pDC, CRect r, const std::string& ergebnis);
    // bMessung false: no measured curve (the sheet holds a typed text that is no number)
    void ZeichneWBSMassenverteilung(CDC* pDC, CRect r, const std::string& ergebnis, bool bMessung = true);

    std::string m_strSiebe;      // sieve sizes, descending
    std::string m_strSollkurven; // limit curves
    bool m_bDBS918061 = false;
    bool m_bEN13450 = false;
    std::string m_strDurchgang; // passing percentages, paired with m_strSiebe
    CPunktArray m_aSollPunkte;  // target points of the material definition
    CSplineMonoton m_spline;
    CPolygonMonoton m_polygon;
    CLogDia m_logDia;
    CGleisschotterDia m_gleisschotterDia;
    bool m_bGleisschotter = false;
};
