#pragma once
// Monotone cubic spline: slopes halfway in angle between the neighbouring secants, a
// natural first segment, a repair step that flattens slopes until the curve no longer falls.
#include "reports/kurve/Kurve.h"

#include <vector>

class CSplineMonoton : public CKurve
{
public:
    void SetDichte(int nDichte) override;
    bool SetStzPkte(const CPunktArray& aStzPkte) override;
    double GetY(double x) override;

protected:
    int m_nSegment = 0;
    std::vector<double> m_adX;
    std::vector<double> m_adY;
    std::vector<double> m_adSteigung;
    bool m_bAnfangsSteigung = false;
    bool m_bEndSteigung = false;

    void BerechneSteigungen();
    void Repariere();
};
