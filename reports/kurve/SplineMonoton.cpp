/*
 * Builds a cubic curve through the support points, flattens it where it would fall, and samples it
 * into the polyline. SetStzPkte copies the points into m_adX and m_adY, has the slopes derived and
 * repaired, and then densifies. GetY is more than a query: it records the segment it used, which
 * Repariere reads, and its first evaluation inside an end segment stores that end's slope.
 */
#include "reports/kurve/SplineMonoton.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kEps = 1e-5;
// Bounds of the repair scan. A pass takes about 101 samples and each restart flattens one
// slope by a tenth, so real curves need few restarts; the bounds only keep degenerate input
// (coordinates so large that x + d == x) from running forever.
constexpr int kMaxProben = 1000;
constexpr int kMaxNeustarts = 20000;
} // namespace

void CSplineMonoton::SetDichte(int nDichte)
{
    m_nDichte = nDichte < 0 ? 0 : nDichte;
    m_bCreated = true;
}

bool CSplineMonoton::SetStzPkte(const CPunktArray& aStzPkte)
{
    m_bSet = true;
    if (!UebernehmeStzPkte(aStzPkte))
        return false;
    const int n = m_aStzPkte.GetAnz();
    m_adX.assign(size_t(n), 0.0);
    m_adY.assign(size_t(n), 0.0);
    m_adSteigung.assign(size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        m_adX[size_t(i)] = m_aStzPkte[i].x;
        m_adY[size_t(i)] = m_aStzPkte[i].y;
    }
    // True means the end slope is still to be derived; GetY does so at its first evaluation in
    // that end segment away from a support point, then clears the flag.
    m_bAnfangsSteigung = true;
    m_bEndSteigung = true;
    // The end points must be set before the slopes are computed, because Repariere scans between
    // them. Verdichte follows, as it samples GetY with the repaired slopes.
    SetzeEndpunkte();
    BerechneSteigungen();
    Verdichte();
    SetzeEndpunkte();
    return true;
}

void CSplineMonoton::BerechneSteigungen()
{
    const int n = int(m_adX.size());
    std::vector<double>& m = m_adSteigung;
    for (int i = 1; i + 1 < n; ++i) {
        const double s0 = (m_adY[size_t(i)] - m_adY[size_t(i - 1)]) / (m_adX[size_t(i)] - m_adX[size_t(i - 1)]);
        const double s1 = (m_adY[size_t(i + 1)] - m_adY[size_t(i)]) / (m_adX[size_t(i + 1)] - m_adX[size_t(i)]);
        // Averaging angles instead of slopes keeps a steep secant from dominating: secants 0 and
        // 10 give about 0.905, not 5.
        m[size_t(i)] = std::tan((std::atan(s0) + std::atan(s1)) * 0.5);
    }
    if (n == 2) {
        // The single segment needs the slope at its end: the secant makes it a straight line.
        const double s = (m_adY[1] - m_adY[0]) / (m_adX[1] - m_adX[0]);
        m[0] = s;
        m[1] = s;
    }
    // A level segment needs zero slope at both ends, otherwise the cubic would swing away from the
    // plateau.
    for (int i = 0; i + 1 < n; ++i) {
        if (std::fabs(m_adY[size_t(i + 1)] - m_adY[size_t(i)]) < kEps) {
            m[size_t(i)] = 0.0;
            m[size_t(i + 1)] = 0.0;
        }
    }
    Repariere();
}

void CSplineMonoton::Repariere()
{
    const int n = int(m_adX.size());
    std::vector<double>& m = m_adSteigung;
    for (int neustart = 0; neustart < kMaxNeustarts; ++neustart) {
        const double d = (m_ptEnde.x - m_ptAnfang.x) / 100.0;
        double x = m_ptAnfang.x;
        double prev = GetY(x);
        bool bNeustart = false;
        for (int probe = 0; probe < kMaxProben; ++probe) {
            x += d;
            if (!(x < m_ptEnde.x))
                break; // the last sample changes nothing
            const double cur = GetY(x);
            if (cur < prev - kEps) {
                // The sample that fell lies in the segment GetY just recorded. The larger of its
                // two end slopes loses a tenth, for example 0.5 becomes 0.45, and the scan starts
                // over because that slope can also shape the neighbouring segment.
                const int i = std::clamp(m_nSegment, 0, n - 2);
                double& a = m[size_t(i)];
                double& b = m[size_t(i + 1)];
                if (a == 0.0 && b == 0.0) {
                    prev = cur;
                    continue;
                }
                if (a > b)
                    a -= a / 10.0;
                else
                    b -= b / 10.0;
                bNeustart = true;
                break;
            }
            prev = cur;
        }
        if (!bNeustart)
            return;
    }
}

// Outside the ends the nearest end cubic is continued, not clamped; fewer than two points give 0.
double CSplineMonoton::GetY(double x)
{
    const int n = int(m_adX.size());
    if (n < 2)
        return 0.0;
    // Segment: the number of support points after the first whose x is <= x, at most n - 2.
    int i = int(std::upper_bound(m_adX.begin() + 1, m_adX.end(), x) - (m_adX.begin() + 1));
    i = std::min(i, n - 2);
    m_nSegment = x == m_adX[size_t(n - 1)] ? n - 1 : i;
    if (x == m_adX[size_t(i)])
        return m_adY[size_t(i)];
    if (x == m_adX[size_t(i + 1)])
        return m_adY[size_t(i + 1)];

    double h = m_adX[size_t(i + 1)] - m_adX[size_t(i)];
    if (std::fabs(h) < kEps)
        h = kEps;
    const double dy = m_adY[size_t(i + 1)] - m_adY[size_t(i)];
    const double m0 = m_adSteigung[size_t(i)];
    const double m1 = m_adSteigung[size_t(i + 1)];
    const double t = x - m_adX[size_t(i)];
    double a, b, c;
    // The first segment uses just the slope at its right point and starts with zero curvature, the
    // last uses just the slope at its left point, and those between are Hermite cubics with both
    // slopes.
    if (i == 0) {
        a = (m1 * h - dy) / (2 * h * h * h);
        b = 0;
        c = 3 * dy / (2 * h) - m1 / 2;
    } else if (i == n - 2) {
        a = (m0 * h - dy) / (4 * h * h * h);
        b = 5 * (dy - m0 * h) / (4 * h * h);
        c = m0;
    } else {
        a = (m0 + m1) / (h * h) - 2 * dy / (h * h * h);
        b = 3 * dy / (h * h) - (2 * m0 + m1) / h;
        c = m0;
    }
    if (i == 0 && m_bAnfangsSteigung) {
        m_adSteigung[0] = std::max(0.0, c);
        m_bAnfangsSteigung = false;
    }
    if (i == n - 2 && m_bEndSteigung) {
        m_adSteigung[size_t(n - 1)] = std::max(0.0, c + 2 * b * h + 3 * a * h * h);
        m_bEndSteigung = false;
    }
    return m_adY[size_t(i)] + c * t + b * t * t + a * t * t * t;
}
