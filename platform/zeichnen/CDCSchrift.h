#pragma once
// Fonts of the device context: a LOGFONT resolved for one device. Faces map to the
// metric-compatible Liberation fonts; the cell height (ascent + descent) equals the
// requested height; "Symbol" bytes are drawn in the serif face through a Unicode table.
#include "platform/zeichnen/CDC.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>

struct SGeraetSchrift {
    LOGFONT log;
    QFont font; // point size chosen for the device's resolution
    std::unique_ptr<QFontMetricsF> pMetrik;
    double ascent = 0; // device pixels
    double descent = 0;
    double em = 0;      // character height (pixel size of the face)
    double leading = 0; // external leading
    double mittlereBreite = 0;
    double maxBreite = 0;
    double winkel = 0; // degrees, counter-clockwise on the device
    bool bSymbol = false;
    bool bFest = false; // fixed pitch

    QString Unicode(const std::string& text) const;
    // Advance of a text in device pixels; remembered per text (a page or grid measures the
    // same short texts over and over).
    double Breite(const std::string& text) const;
    double Breite(const QString& text) const { return pMetrik->horizontalAdvance(text); }

private:
    // Bounded: emptied when full, so a long run of distinct texts costs no more than before.
    static constexpr size_t kMaxBreiten = 4096;
    mutable std::unordered_map<std::string, double> m_breiten;
    // The text measured last: a fitted text is measured, then drawn, which measures it again.
    mutable std::string m_letzterText;
    mutable double m_letzteBreite = 0.0;
};

// Resolves a font for a device of the given vertical resolution; pxProEinheitX/Y are the
// device pixels per logical unit (magnitudes). The result is cached.
std::shared_ptr<const SGeraetSchrift> LoeseSchriftAuf(const LOGFONT& lf, double pxProEinheitX, double pxProEinheitY,
                                                      int nDpiY);
// Family of the font the face is drawn with ("Liberation Sans", ...).
QString SchriftFamilie(const LOGFONT& lf);
// Bytes of a Symbol-font text as Unicode (0xA3 "≤", 0xB3 "≥", Greek letters ...).
QString SymbolZuUnicode(const std::string& text);
