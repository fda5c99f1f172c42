/*
 * Checks two curves built from support points: a polygon that joins them by straight lines and a
 * spline that adds points in between. Both are filled by Create with a density and the points,
 * then read through GetPunkte or GetY. Create sorts by x, and an unusable set makes it return
 * false and leaves the curve empty.
 */
#include "reports/kurve/PolygonMonoton.h"
#include "reports/kurve/SplineMonoton.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

CPunktArray Punkte(std::initializer_list<CPunkt> l)
{
    CPunktArray a;
    for (const CPunkt& p : l)
        a.Add(p);
    return a;
}

// Access to the slopes and the evaluation for the checks below.
struct CTestSpline : CSplineMonoton {
    using CSplineMonoton::m_adSteigung;
    using CSplineMonoton::m_adX;
};

bool EnthaeltPunkt(const CPunktArray& a, const CPunkt& p)
{
    for (const CPunkt& q : a)
        if (q == p)
            return true;
    return false;
}

} // namespace

TEST(Kurve, SortiertUndHebtAn)
{
    for (int dichte : {0, 5, 20, -3}) {
        CPolygonMonoton poly;
        // Sorted by x the heights are 10, 5, 20; the 5 would fall, so it is raised to 10. The
        // density has no effect on a polygon, not even a negative one.
        poly.Create(dichte, Punkte({{3, 20}, {1, 10}, {2, 5}}));
        const CPunktArray& p = poly.GetPunkte();
        ASSERT_EQ(p.GetAnz(), 3) << "a polygon returns exactly its support points";
        EXPECT_EQ(p[0], CPunkt(1, 10));
        EXPECT_EQ(p[1], CPunkt(2, 10));
        EXPECT_EQ(p[2], CPunkt(3, 20));
    }
}

// One bad point or pair rejects the whole set, even if the others would do. In the third case the
// x values differ by only 1e-6, below the limit of 1e-5.
TEST(Kurve, VerwirftUnbrauchbarePunkte)
{
    struct {
        const char* was;
        CPunktArray punkte;
    } faelle[] = {
        {"none", Punkte({})},
        {"one", Punkte({{1, 1}})},
        {"x closer than 1e-5", Punkte({{1, 1}, {1.000001, 2}, {3, 4}})},
        {"duplicate x", Punkte({{1, 1}, {2, 2}, {2, 3}})},
        {"not a number", Punkte({{1, 1}, {NAN, 2}})},
        {"infinite", Punkte({{1, 1}, {INFINITY, 2}})},
    };
    for (auto& f : faelle) {
        CPolygonMonoton poly;
        CSplineMonoton spline;
        EXPECT_FALSE(poly.Create(20, f.punkte)) << f.was;
        EXPECT_FALSE(spline.Create(20, f.punkte)) << f.was;
        EXPECT_TRUE(poly.GetPunkte().IsEmpty()) << f.was;
        EXPECT_TRUE(spline.GetPunkte().IsEmpty()) << f.was;
    }
    // A rejected set empties a curve that held points before.
    CSplineMonoton spline;
    spline.Create(20, Punkte({{0, 0}, {1, 1}}));
    EXPECT_FALSE(spline.GetPunkte().IsEmpty());
    spline.Create(20, Punkte({{0, 0}}));
    EXPECT_TRUE(spline.GetPunkte().IsEmpty());
}

TEST(Spline, DichteVerteiltPunkteNachLaenge)
{
    for (int dichte : {0, -5}) {
        CSplineMonoton s;
        s.Create(dichte, Punkte({{0, 0}, {10, 50}, {100, 100}}));
        EXPECT_EQ(s.GetPunkte().GetAnz(), 3) << dichte;
    }
    CSplineMonoton s;
    s.Create(20, Punkte({{0, 0}, {1000, 500}, {4000, 1000}}));
    const CPunktArray& p = s.GetPunkte();
    // Without the three support points, density 20 over two segments leaves about 20 * 2 = 40
    // added points.
    EXPECT_NEAR(p.GetAnz() - 3, 40, 2);
    int links = 0;
    for (const CPunkt& q : p)
        links += q.x > 0 && q.x < 1000 ? 1 : 0;
    EXPECT_LT(links, p.GetAnz() - 3 - links) << "the longer segment gets more points";
    // Every support point is in the list, which is ordered by x, first and last at the ends.
    EXPECT_EQ(p[0], CPunkt(0, 0));
    EXPECT_EQ(p[p.GetUpperBound()], CPunkt(4000, 1000));
    EXPECT_TRUE(EnthaeltPunkt(p, CPunkt(1000, 500)));
    for (int i = 1; i < p.GetAnz(); ++i)
        EXPECT_LT(p[i - 1].x, p[i].x);
}

TEST(Spline, StuetzstellenExaktFlachBleibtFlachUndFaelltNicht)
{
    // A grading curve with a flat stretch and a steep rise behind a shallow start.
    CTestSpline s;
    const CPunktArray stz = Punkte({{0, 0}, {200, 2}, {500, 300}, {800, 300}, {1200, 900}, {3000, 1000}});
    s.Create(20, stz);
    for (const CPunkt& p : stz)
        EXPECT_EQ(s.GetY(p.x), p.y);
    for (const CPunkt& p : s.GetPunkte()) {
        if (p.x > 500 && p.x < 800) {
            EXPECT_EQ(p.y, 300.0) << p.x;
        }
    }
    EXPECT_GE(s.m_adSteigung.front(), 0.0);
    // The first segment rises by 2 / 200 = 0.01, the next by 298 / 300, about 0.99.
    EXPECT_EQ(s.m_adSteigung[0], 0.0) << "shallow first segment before a steep one";

    // The scan of the repair step never finds a fall except where both slopes are 0.
    const double d = 3000 / 100.0;
    double prev = s.GetY(0);
    for (double x = d; x < 3000; x += d) {
        const double cur = s.GetY(x);
        if (cur < prev - 1e-5) {
            // Finds the segment holding x: the first support point beyond x, less one. For x = 510
            // that is index 3 (800), so segment 2 from 500 to 800. Starting at begin() + 1 and
            // capping at size - 2 keep both i and i + 1 valid.
            const int i =
                std::min<int>(int(std::upper_bound(s.m_adX.begin() + 1, s.m_adX.end(), x) - s.m_adX.begin()) - 1,
                              int(s.m_adX.size()) - 2);
            EXPECT_EQ(s.m_adSteigung[size_t(i)], 0.0);
            EXPECT_EQ(s.m_adSteigung[size_t(i + 1)], 0.0);
        }
        prev = cur;
    }
}

TEST(Spline, ZweiPunkteSindEineGerade)
{
    CSplineMonoton s;
    s.Create(20, Punkte({{100, 1000}, {1100, 3000}}));
    const CPunktArray& p = s.GetPunkte();
    EXPECT_GT(p.GetAnz(), 10);
    // The slope is (3000 - 1000) / (1100 - 100) = 2, so x = 600 must give 2000.
    for (const CPunkt& q : p)
        EXPECT_NEAR(q.y, 1000 + (q.x - 100) * 2, 1e-6) << q.x;
}

TEST(Spline, VieleUndUnsortiertePunkte)
{
    // No fixed limit of support points; 10,000 points in reverse order with noise.
    CPunktArray stz;
    for (int i = 9999; i >= 0; --i)
        stz.Add(CPunkt(i * 3.0, i * 0.5 + ((i * 7919) % 13)));
    CSplineMonoton s;
    EXPECT_TRUE(s.Create(20, stz));
    const CPunktArray& p = s.GetPunkte();
    EXPECT_GE(p.GetAnz(), 10000);
    EXPECT_EQ(p[0].x, 0.0);
    EXPECT_EQ(p[p.GetUpperBound()].x, 9999 * 3.0);
    for (int i = 1; i < p.GetAnz(); ++i)
        ASSERT_LT(p[i - 1].x, p[i].x);

    // Absurd density and coordinates: bounded work, no hang.
    CSplineMonoton t;
    EXPECT_TRUE(t.Create(2000000000, Punkte({{0, 0}, {1, 1}, {2, 5}})));
    // The added points are capped: at most 1,000,000 plus the three support points.
    EXPECT_LE(t.GetPunkte().GetAnz(), 1000003);
    CSplineMonoton u;
    u.Create(20, Punkte({{1e15, 0}, {1e15 + 1, 5}, {1e15 + 2, 1e12}}));
    SUCCEED();
}

// Between support points the height is interpolated, so x = 5 gives 50; outside them the nearest
// end's height holds, 0 on the left and 100 on the right.
TEST(Polygon, GetYLinearUndAnDenEnden)
{
    CPolygonMonoton p;
    p.Create(0, Punkte({{0, 0}, {10, 100}, {20, 100}}));
    EXPECT_DOUBLE_EQ(p.GetY(5), 50.0);
    EXPECT_DOUBLE_EQ(p.GetY(10), 100.0);
    EXPECT_DOUBLE_EQ(p.GetY(-5), 0.0);
    EXPECT_DOUBLE_EQ(p.GetY(25), 100.0);
}
