#pragma once
// Straight segments between the sorted, raised support points.
#include "reports/kurve/Kurve.h"

class CPolygonMonoton : public CKurve
{
public:
    void SetDichte(int nDichte) override;
    bool SetStzPkte(const CPunktArray& aStzPkte) override;
    // Linear between the points; at or outside the ends the end point's y.
    double GetY(double x) override;
};
