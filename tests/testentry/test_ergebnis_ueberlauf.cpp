// Absurdly large numbers stored in the side tests ("1e306", as an import or the record editor can
// leave them): they are no number as a lab types it, so they stay as stored and nothing is
// computed from them; the dialog shows and stores an empty value with the status of "nothing
// computed", never "inf" or "nan".
#include "testentry/bestand/SandEqModell.h"
#include "testentry/dichte/FliesskoeffizientModell.h"
#include "testentry/dichte/RohdichteModell.h"
#include "testentry/dichte/WasseraufnahmeModell.h"
#include "testentry/dichte/WassergehaltModell.h"
#include "testentry/gleisschotter/ReinheitModell.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
void OhneInfNan(const std::string& s)
{
    EXPECT_EQ(s.find("inf"), std::string::npos) << s;
    EXPECT_EQ(s.find("nan"), std::string::npos) << s;
}
} // namespace

TEST(ErgebnisUeberlauf, Reinheit)
{
    // 10^306 is no number the dialog reads: no percentage, no total, nothing judged
    CReinheitModell m;
    m.Lies("x");
    m.m_strBezugsmasse = "0.1";
    m.m_strAnforderung = "1.0_LE";
    m.m_strName[0] = "A";
    m.m_strName[1] = "B";
    m.m_strMasse[0] = "1e306";
    m.m_strMasse[1] = "5";
    m.Berechne();
    std::string erwartet = "|||" + std::string(7, '|') + "A|1e306||B|5.0||";
    for (int k = 2; k < 14; ++k)
        erwartet += "|||";
    EXPECT_EQ(m.Daten(), erwartet);
    EXPECT_EQ(m.m_nErgebnis, 0);
    EXPECT_EQ(m.Status(), "0");
    // two masses whose sum is past the range
    m.m_strBezugsmasse = "20000";
    m.m_strMasse[0] = m.m_strMasse[1] = "1e308";
    m.Berechne();
    EXPECT_EQ(m.m_strSummeMasse + "|" + m.m_strSummeProzent, "|");
    EXPECT_EQ(m.Status(), "0");
    OhneInfNan(m.Daten());
}

TEST(ErgebnisUeberlauf, SandEq)
{
    CSandEqModell m;
    m.LiesMaterial("VA_SANDEQ|_GE|60|80");
    m.m_strH1[0] = "0.1";
    m.m_strH2[0] = "1e307";
    m.Berechne();
    EXPECT_EQ(m.m_strStatus, "1");
    EXPECT_EQ(m.m_nErgebnis, -1);
    EXPECT_EQ(m.Daten("|||a||||b"), "0.1|1e307||a||||b||>= 60|80|");
    // each value in range, their sum not
    m.m_strH1[0] = m.m_strH1[1] = "1";
    m.m_strH2[0] = m.m_strH2[1] = "1e306";
    m.Berechne();
    EXPECT_EQ(m.m_strMittel, "");
    EXPECT_EQ(m.m_strStatus, "1");
    OhneInfNan(m.Daten(""));
}

TEST(ErgebnisUeberlauf, Fliesskoeffizient)
{
    CFliesskoeffizientModell m;
    m.m_strAnforderung = "35_LE";
    for (std::string& s : m.m_strEinzel)
        s = "1e308";
    m.m_strReferenz = "30";
    m.Berechne();
    EXPECT_EQ(m.m_strMittel, "");
    EXPECT_EQ(m.Status(), "0");
    EXPECT_EQ(m.Daten(""), "1e308|1e308|1e308|1e308|1e308||35_LE|||||30");
}

TEST(ErgebnisUeberlauf, Rohdichte)
{
    struct SFall {
        const char *name, *t, *m1, *m4;
        const char *wasser, *rohdichte;
    };
    const SFall kFaelle[] = {
        {"Temperatur", "1e200", "1000", "990", "", ""},
        {"M4", "20", "0.1", "1e308", "", ""},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CRohdichteModell m;
        m.m_strTemperatur = f.t;
        m.m_strM1 = f.m1;
        m.m_strM2 = m.m_strM3 = "1000";
        m.m_strM4 = f.m4;
        m.Berechne();
        EXPECT_EQ(m.m_strWasserdichte, f.wasser);
        EXPECT_EQ(m.m_strRohdichte, f.rohdichte);
        EXPECT_EQ(m.m_strStatus, "0");
    }
}

TEST(ErgebnisUeberlauf, Wasseraufnahme)
{
    CWasseraufnahmeModell m;
    m.m_strAnforderung = "0,5_LE";
    m.m_strTrocken[0] = "0.01";
    m.m_strFeucht[0] = "1e307";
    m.m_strTrocken[1] = "1000";
    m.m_strFeucht[1] = "1004.5";
    m.Berechne();
    // the absurd stone has no absorption, and while it is marked nothing is judged
    EXPECT_EQ(m.m_strGramm[0] + "|" + m.m_strProzent[0], "|");
    EXPECT_EQ(m.m_nErgebnis[0], 0);
    EXPECT_EQ(m.m_strMittel, "");
    EXPECT_EQ(m.m_strStatus, "0");
    OhneInfNan(m.Daten());
}

TEST(ErgebnisUeberlauf, Wassergehalt)
{
    CWassergehaltModell m;
    m.m_strAnforderung = "6_LE";
    m.m_strNass = "1e307";
    m.m_strTrocken = "0.1";
    m.Berechne();
    EXPECT_EQ(m.m_strWasser, "");
    EXPECT_EQ(m.Status(), "0");
    EXPECT_EQ(m.Zeile(), "");
    // a stored content past the range opens without masses and stays as stored, marked
    m.Lies("1e999|6_LE");
    EXPECT_EQ(m.m_strNass + "|" + m.m_strTrocken, "|");
    m.Berechne();
    EXPECT_EQ(m.m_strWasser, "1e999");
    EXPECT_EQ(m.Status(), "0");
    EXPECT_EQ(m.Ergebnis(), "");
}
