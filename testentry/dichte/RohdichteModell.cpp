/*
 * Computes the oven-dry particle density from a temperature and four weighings kept in field 26.
 * Lies loads only these inputs, Berechne derives water density, particle density and status from
 * them, and Schreibe stores inputs and results together, so stored results are never reused.
 */
#include "testentry/dichte/RohdichteModell.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <cmath>

double CRohdichteModell::Wasserdichte(double t)
{
    // Cubic in t; at 20 °C it gives about 0.9982, which Berechne turns into the text 0.998 before
    // using it.
    return 0.999847509725 + 6.253924e-5 * t - 8.211847e-6 * t * t + 4.894e-8 * t * t * t;
}

void CRohdichteModell::Lies(const CVersuch& v)
{
    m_strTemperatur = v.GetFeldTeil(26, 23);
    m_strM1 = v.GetFeldTeil(26, 24);
    m_strM2 = v.GetFeldTeil(26, 25);
    m_strM3 = v.GetFeldTeil(26, 26);
    m_strM4 = v.GetFeldTeil(26, 27);
}

void CRohdichteModell::Berechne()
{
    // computed from the values as shown, so reopening and confirming gives the same density
    // a text that is no number stays as stored; it and a negative mass give no density
    std::string* const apWerte[5] = {&m_strTemperatur, &m_strM1, &m_strM2, &m_strM3, &m_strM4};
    bool bMangel = false;
    for (int i = 0; i < 5; ++i) {
        m_anMangel[i] = PruefeMasse(*apWerte[i], 1);
        if (i == 0 && m_anMangel[i] == MANGEL_NEGATIV) // a temperature may be below 0 (and gives no density)
            m_anMangel[i] = MANGEL_KEINE;
        bMangel = bMangel || m_anMangel[i];
    }
    // Reset before the early returns, so that no result of an earlier run remains beside a changed
    // input.
    m_strStatus = "0";
    m_strWasserdichte.clear();
    m_strRohdichte.clear();
    if (bMangel)
        return;
    // Stops for a missing temperature and also for 0 °C or below, which bMangel does not catch.
    if (m_strTemperatur.empty() || ZahlAtof(m_strTemperatur) < 0.001)
        return;
    m_strWasserdichte = FormatErgebnisZahl(Wasserdichte(ZahlAtof(m_strTemperatur)), 3);
    if (m_strWasserdichte.empty() || m_strM1.empty() || m_strM2.empty() || m_strM3.empty() || m_strM4.empty())
        return;
    // Example: M1 = 1010, M2 = 1630 and M3 = 1000 give d = 1010 - 630 = 380; with M4 = 1000 and
    // water at 0.998 the density is 998 / 380 = 2.626. Masses that make d zero or negative give no
    // density.
    const double d = ZahlAtof(m_strM1) - (ZahlAtof(m_strM2) - ZahlAtof(m_strM3));
    if (d > 0.0001 && std::isfinite(d)) {
        m_strRohdichte = FormatErgebnisZahl(ZahlAtof(m_strWasserdichte) * ZahlAtof(m_strM4) / d, 3);
        if (!m_strRohdichte.empty())
            m_strStatus = "1";
    }
}

void CRohdichteModell::Schreibe(CVersuch& v, bool bWasserdichte) const
{
    if (bWasserdichte)
        v.SetFeldTeil(26, 20, m_strWasserdichte);
    // Written even when empty, so a density stored earlier disappears once the inputs no longer
    // give one. Item 22 is left untouched.
    v.SetFeldTeil(26, 21, m_strRohdichte);
    v.SetFeldTeil(26, 23, m_strTemperatur);
    v.SetFeldTeil(26, 24, m_strM1);
    v.SetFeldTeil(26, 25, m_strM2);
    v.SetFeldTeil(26, 26, m_strM3);
    v.SetFeldTeil(26, 27, m_strM4);
}
