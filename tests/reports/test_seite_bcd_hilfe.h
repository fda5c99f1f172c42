#pragma once
// Records and page runs shared by the tests of the petrography, further-tests and alkali
// pages. A fixture record is a text file of "NN~field" lines (Windows-1252, CR LF), as the
// records stand in data.db.
#include "DiagrammTestHilfe.h"

#include "platform/CDCRecorder.h"
#include "platform/Datei.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"

#include <climits>

#include <gtest/gtest.h>

namespace bcd
{
constexpr int L = 1700, T = -800, R = 20000, B = -28300;

inline CVersuch LadeFixture(const std::string& name)
{
    std::string inhalt;
    EXPECT_TRUE(LeseDatei(std::string(ZELVO_FIXTURES) + "/reports/" + name, inhalt)) << name;
    CVersuch v;
    size_t pos = 0;
    while (pos < inhalt.size()) {
        size_t ende = inhalt.find('\n', pos);
        if (ende == std::string::npos)
            ende = inhalt.size();
        std::string zeile = inhalt.substr(pos, ende - pos);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        const size_t t = zeile.find('~');
        if (t != std::string::npos)
            v.SetFeldDirekt(std::stoi(zeile.substr(0, t)), zeile.substr(t + 1));
        pos = ende + 1;
    }
    return v;
}

// One page of a record drawn into the recorder (page number from 1).
struct SLauf {
    CRecorderDC dc{2540, 2100, 2970, true};
    CDruckSeite seite;
    explicit SLauf(CVersuch& v, int nSeite = 1, bool bDrucken = true)
    {
        dc.SetMapMode(MM_HIMETRIC);
        seite.SetVersuch(&v, nSeite);
        if (bDrucken)
            seite.Drucken(&dc, L, T, R, B);
    }
    std::vector<const SAufruf*> Texte(const std::string& text) const
    {
        std::vector<const SAufruf*> r;
        for (const SAufruf* a : dc.Rec().Finde("TextOut"))
            if (a->text == text)
                r.push_back(a);
        return r;
    }
    const SAufruf* Text(const std::string& text) const
    {
        const auto a = Texte(text);
        return a.empty() ? nullptr : a.front();
    }
    // Reference point of the first TextOut with this text; (INT_MIN, INT_MIN) when absent.
    CPoint Punkt(const std::string& text) const
    {
        const SAufruf* a = Text(text);
        return a && !a->punkte.empty() ? a->punkte.front() : CPoint(INT_MIN, INT_MIN);
    }
};
// A page bound to its record with its layout computed and stand-in fonts selected-ready, for
// calling one block builder on a clean recorder.
struct SBlock {
    CRecorderDC dc{2540, 2100, 2970, true};
    CDruckSeite seite;
    explicit SBlock(CVersuch& v)
    {
        dc.SetMapMode(MM_HIMETRIC);
        seite.SetVersuch(&v, 1);
        seite.m_rcSeite = CRect(L, T, R, B);
        seite.BerechneLayout();
        for (int i = 0; i < CDruckSeite::ANZ_FONTS; ++i)
            ErzeugeBerichtsFont(seite.m_aFont[i], "Times New Roman", 300 + i, 400, 1);
    }
    ~SBlock() { WaehleZurueck(&dc, static_cast<CFont*>(nullptr)); }
    std::vector<const SAufruf*> Alle(const std::string& op) const { return dc.Rec().Finde(op); }
    const SAufruf* Text(const std::string& text) const
    {
        for (const SAufruf* a : dc.Rec().Finde("TextOut"))
            if (a->text == text)
                return a;
        return nullptr;
    }
    CPoint Punkt(const std::string& text) const
    {
        const SAufruf* a = Text(text);
        return a && !a->punkte.empty() ? a->punkte.front() : CPoint(INT_MIN, INT_MIN);
    }
};
} // namespace bcd
