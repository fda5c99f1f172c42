/*
 * Uses the sorted, raised support points themselves as the polyline, since density 0 makes
 * Verdichte copy them, and answers GetY by linear interpolation on that copy.
 */
#include "reports/kurve/PolygonMonoton.h"

#include <cassert>

void CPolygonMonoton::SetDichte(int)
{
    m_nDichte = 0; // a polygon needs no inner points
    m_bCreated = true;
}

bool CPolygonMonoton::SetStzPkte(const CPunktArray& aStzPkte)
{
    m_bSet = true;
    if (!UebernehmeStzPkte(aStzPkte))
        return false;
    Verdichte();
    SetzeEndpunkte();
    return true;
}

double CPolygonMonoton::GetY(double x)
{
    assert(m_bSet && "m_bSet");
    return GetYLinear(x);
}
