/*
 * Prepares support points for the derived curves and turns them into the polyline they return.
 * UebernehmeStzPkte checks, sorts and raises a copy, Verdichte fills the polyline through the
 * derived class's GetY, and SetzeEndpunkte stores the ends at which GetYLinear clamps. SetDichte
 * has to run before the points are set, which Create ensures. A rejected point set leaves the
 * polyline empty.
 */
#include "reports/kurve/Kurve.h"

#include <cassert>
#include <cmath>

namespace
{
constexpr double kMinAbstand = 1e-5;
// Upper bound of the points inserted by densifying, so an absurd density cannot exhaust memory.
constexpr double kMaxEinfuegen = 1.0e6;
} // namespace

bool CKurve::Create(int nDichte, const CPunktArray& aStzPkte)
{
    SetDichte(nDichte);
    return SetStzPkte(aStzPkte);
}

CPunktArray& CKurve::GetPunkte()
{
    assert(m_bSet && "m_bSet");
    return m_aPunkte;
}

bool CKurve::UebernehmeStzPkte(const CPunktArray& aStzPkte)
{
    assert(m_bCreated && "m_bCreated");
    if (aStzPkte.GetAnz() < 2) {
        m_aPunkte.RemoveAll();
        return false;
    }
    // This test comes before the sort because a NaN would break the ordering that std::stable_sort
    // relies on.
    for (const CPunkt& p : aStzPkte) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            m_aPunkte.RemoveAll();
            return false;
        }
    }
    m_aStzPkte.Copy(aStzPkte);
    m_aStzPkte.SortiereNachX();
    const int n = m_aStzPkte.GetAnz();
    // Lifts each y to the highest one before it, so 10, 30, 25, 40 becomes 10, 30, 30, 40. This
    // needs the sorted order.
    for (int i = 1; i < n; ++i)
        if (m_aStzPkte[i - 1].y > m_aStzPkte[i].y)
            m_aStzPkte[i].y = m_aStzPkte[i - 1].y;
    if (HatGleicheX()) {
        m_aPunkte.RemoveAll();
        return false;
    }
    return true;
}

bool CKurve::HatGleicheX() const
{
    for (int i = 1; i < m_aStzPkte.GetAnz(); ++i)
        if (m_aStzPkte[i].x - m_aStzPkte[i - 1].x < kMinAbstand)
            return true;
    return false;
}

double CKurve::Polygonlaenge() const
{
    double l = 0.0;
    for (int i = 1; i < m_aStzPkte.GetAnz(); ++i)
        l += std::hypot(m_aStzPkte[i].x - m_aStzPkte[i - 1].x, m_aStzPkte[i].y - m_aStzPkte[i - 1].y);
    return l;
}

void CKurve::Verdichte()
{
    if (m_nDichte == 0) {
        m_aPunkte.Copy(m_aStzPkte);
        return;
    }
    const int n = m_aStzPkte.GetAnz();
    const double N = std::min(double(m_nDichte) * double(n - 1), kMaxEinfuegen);
    const double L = Polygonlaenge();
    m_aPunkte.RemoveAll();
    m_aPunkte.Reserve(n + int(N) + 1);
    for (int b = 0; b + 1 < n; ++b) {
        const CPunkt p0 = m_aStzPkte[b];
        const CPunkt p1 = m_aStzPkte[b + 1];
        m_aPunkte.Add(p0);
        const double l = std::hypot(p1.x - p0.x, p1.y - p0.y);
        // The N points to insert are shared out by segment length, with 0.6 added before
        // truncation: for N = 20 and L = 100 a segment of length 50 gets 10.6, so 10 points, and
        // one of length 1 gets 0.8, so none.
        const double kRoh = L > 0 && std::isfinite(L) ? l * N / L + 0.6 : 0.0;
        long long k = std::isfinite(kRoh) ? (long long)std::min(kRoh, kMaxEinfuegen) : 0;
        if (k <= 0)
            continue;
        const double dx = p1.x - p0.x;
        // Never closer than 1e-5 in x: start from the largest k that can hold, then step down.
        k = std::min<long long>(k, (long long)(dx / kMinAbstand) + 1);
        // For dx = 0.000035 the start value is 4, and k falls to 2, where the spacing is about
        // 0.0000117.
        while (k >= 1 && dx / double(k + 1) < kMinAbstand)
            --k;
        if (k <= 0)
            continue;
        const double s = dx / double(k + 1);
        for (long long j = 1; j <= k; ++j) {
            const double x = p0.x + double(j) * s;
            m_aPunkte.Add(CPunkt(x, GetY(x)));
        }
    }
    m_aPunkte.Add(m_aStzPkte[n - 1]);
}

void CKurve::SetzeEndpunkte()
{
    m_ptAnfang = m_aStzPkte[0];
    m_ptEnde = m_aStzPkte[m_aStzPkte.GetUpperBound()];
}

int CKurve::FindeSegment(double x) const
{
    // First a with P[a].x <= x <= P[a + 1].x (the points are ordered by x).
    const auto& p = m_aPunkte.Daten();
    if (p.size() < 2)
        return -1;
    // The search starts at the second point, so a is at least 0; with x values 0, 10, 20 an x of
    // 10 gives segment 0 and 25 gives -1.
    auto it = std::lower_bound(p.begin() + 1, p.end(), x, [](const CPunkt& q, double v) { return q.x < v; });
    if (it == p.end())
        return -1;
    int a = int(it - p.begin()) - 1;
    // Equal x on the left boundary belongs to the earlier segment.
    while (a > 0 && p[size_t(a)].x == x)
        --a;
    if (p[size_t(a)].x > x)
        return -1;
    return a;
}

double CKurve::InterpoliereLinear(int a, double x) const
{
    const CPunkt& p0 = m_aPunkte[a];
    const CPunkt& p1 = m_aPunkte[a + 1];
    // Exact hits return the stored y without rounding, and they keep two points of equal x from
    // causing a division by zero.
    if (x == p0.x)
        return p0.y;
    if (x == p1.x)
        return p1.y;
    return p0.y + (x - p0.x) * (p1.y - p0.y) / (p1.x - p0.x);
}

double CKurve::GetYLinear(double x) const
{
    if (m_aPunkte.GetAnz() < 2)
        return 0.0;
    if (x <= m_ptAnfang.x)
        return m_ptAnfang.y;
    if (x >= m_ptEnde.x)
        return m_ptEnde.y;
    const int a = FindeSegment(x);
    if (a < 0)
        return m_ptEnde.y;
    return InterpoliereLinear(a, x);
}
