// Page E of an armourstone mass record whose stored masses the sheet would not judge (a record
// editor's "1e400", a negative stone): the summary shows no stored shares and verdicts, which
// belong to other masses; the sheet gives the same record no verdict either.
#include "tests/reports/DiagrammTestHilfe.h"
#include "tests/reports/SeitenXYEFHilfe.h"

#include "records/StrHelfer.h"
#include "testentry/wbs/WBS2Modell.h"

#include <gtest/gtest.h>

TEST(WBSSeiteE, BeschaedigteMassenOhneStaleWerteUndUrteil)
{
    CDiagrammUmgebung umgebung;
    const int x = xyef::L + 1300, y = xyef::T - 5200;
    auto zeile = [&](int r) { return y - 390 * r - 50; };
    struct SFall {
        const char* name;
        int nStein;
        const char* masse;
        const char* staub;
        bool bMangel;
        const char* laenge = nullptr; // of the first stone, where given
    };
    const SFall kFaelle[] = {
        {"unverändert", -1, "", "4.20", false},
        {"keine Zahl", 3, "1e400", "4.20", true},
        {"negativ", 0, "-5.00", "4.20", true},
        {"Staub keine Zahl", -1, "", "-1e999", true},
        // every text that is no number as the sheet reads it, and a negative zero
        {"nan", 2, "nan", "4.20", true},
        {"abc", 5, "abc", "4.20", true},
        {"1,2,3", 1, "1,2,3", "4.20", true},
        {"-0.00", 4, "-0.00", "4.20", true},
        {"Staub inf", -1, "", "inf", true},
        {"Komma", -1, "", "4,20", false},
        {"Laenge keine Zahl", -1, "", "4.20", true, "abc"},
        {"Laenge negativ", -1, "", "4.20", true, "-40.0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = xyef::WBSMassenVersuch();
        std::string massen = v.GetFeldTeil(26, 1);
        if (f.nStein >= 0)
            StrSetFeld(massen, '@', f.nStein, f.masse);
        v.SetFeldTeil(26, 1, massen);
        v.SetFeldTeil(26, 4, f.staub);
        if (f.laenge) {
            std::string laengen = v.GetFeldTeil(26, 5);
            StrSetFeld(laengen, '@', 0, f.laenge);
            v.SetFeldTeil(26, 5, laengen);
        }
        xyef::SSeite s(v, 1);
        EXPECT_EQ(s.TextAn(x + 2950, zeile(1)), "0.0 - 2.00 kg"); // the ranges stay
        EXPECT_EQ(s.TextAn(x + 7450, zeile(3)), "30-70");
        EXPECT_EQ(s.TextAn(x + 4450, zeile(4)), f.bMangel ? "" : "4950.33 kg");
        EXPECT_EQ(s.TextAn(x + 5950, zeile(1)), f.bMangel ? "" : "0.2");
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(s.TextAn(x + 8950, zeile(r)), f.bMangel ? "" : "ja") << r;
        // the sheet on the same text judges nothing either
        CWBS2Modell m;
        m.Lies(v.GetFeld(26));
        m.Speichere();
        EXPECT_EQ(m.m_strStatus == "0", f.bMangel);
    }
}
