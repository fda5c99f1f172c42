#pragma once
// Records and page runs shared by the tests of the petrography, further-tests and alkali
// pages. A fixture record is a text file of "NN~field" lines (Windows-1252, CR LF), as the
// records stand in data.db.
#include "DiagrammTestHilfe.h"
#include "SeitenXYEFHilfe.h"

#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "platform/Datei.h"
#include "records/Einstellungen.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <climits>

#include <gtest/gtest.h>

// The printable area of a PDF sheet of the given paper, as the print run computes it.
inline CRect PdfBereich(const QPageSize& papier = QPageSize(QPageSize::A4))
{
    CRect r;
    Einstellungen().BerechneDruckbereich(DruckerMasse(QPageLayout(papier, QPageLayout::Portrait, QMarginsF()), true), r);
    return r;
}

namespace bcd
{
using xyef::B;
using xyef::L;
using xyef::R;
using xyef::T;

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

// One page of a record drawn whole into the recorder (page number from 1), with the calls of
// one kind and the reference point of a text.
struct SLauf : xyef::SSeite {
    using xyef::SSeite::SSeite;
    std::vector<const SAufruf*> Alle(const std::string& op) const { return dc.Rec().Finde(op); }
    // Reference point of the first TextOut with this text; (INT_MIN, INT_MIN) when absent.
    CPoint Punkt(const std::string& text) const
    {
        const SAufruf* a = Text(text);
        return a && !a->punkte.empty() ? a->punkte.front() : CPoint(INT_MIN, INT_MIN);
    }
};

// A page with its layout computed and stand-in fonts, for calling one block builder alone.
struct SBlock : SLauf {
    explicit SBlock(CVersuch& v) : SLauf(v, 1, false)
    {
        seite.m_rcSeite = CRect(L, T, R, B);
        seite.BerechneLayout();
        for (int i = 0; i < CDruckSeite::ANZ_FONTS; ++i)
            ErzeugeBerichtsFont(seite.m_aFont[i], "Times New Roman", 300 + i, 400, 1);
    }
    ~SBlock() { WaehleZurueck(&dc, static_cast<CFont*>(nullptr)); }
};
// The page into an A4 PDF writer at 1200 dpi, margins 0, as the print flow hands it over.
inline void DruckePdf(CDruckSeite& seite, const QString& datei)
{
    QPdfWriter writer(datei);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    CQtDC dc(&writer);
    dc.SetMapMode(MM_HIMETRIC);
    seite.Drucken(&dc, L, T, R, B);
}
} // namespace bcd
