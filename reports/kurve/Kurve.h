#pragma once
// Monotone curves through support points: they sort the points by x, force y to be
// non-decreasing (a cumulative grading curve never falls) and return a dense polyline.
// The classes carry no units; callers hand in page coordinates.
#include "reports/kurve/Punkt.h"

class CKurve
{
public:
    CKurve() = default;
    virtual ~CKurve() = default;

    // SetDichte, then SetStzPkte; returns the latter's result.
    virtual bool Create(int nDichte, const CPunktArray& aStzPkte);
    virtual void SetDichte(int nDichte) = 0;
    // Builds the curve from a copy of the points; false when they were rejected (fewer
    // than two, two x closer than 1e-5, or a coordinate that is not a finite number).
    virtual bool SetStzPkte(const CPunktArray& aStzPkte) = 0;
    virtual double GetY(double x) = 0;
    // The densified points (empty for a rejected point set).
    CPunktArray& GetPunkte();

protected:
    int m_nDichte = 0;
    CPunktArray m_aStzPkte;
    CPunktArray m_aPunkte;
    CPunkt m_ptAnfang;
    CPunkt m_ptEnde;
    bool m_bCreated = false;
    bool m_bSet = false;

    // Copies, sorts and raises the points; false (and the curve empty) when rejected.
    bool UebernehmeStzPkte(const CPunktArray& aStzPkte);
    bool HatGleicheX() const;
    void Verdichte();
    void SetzeEndpunkte();
    double Polygonlaenge() const;
    int FindeSegment(double x) const;
    double InterpoliereLinear(int a, double x) const;
    double GetYLinear(double x) const;
};
