/*
 * Looks up Windows colour indices in the application's Qt palette and turns a Qt font into a
 * LOGFONT, so that drawing code can keep to COLORREF and LOGFONT values.
 */
#include "controls/SysFarben.h"

#include "platform/Ansi.h"
#include "platform/zeichnen/CDC.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>

COLORREF GetSysColor(int nIndex)
{
    // The palette is fetched on every call and not kept, so a change of palette shows at the next
    // lookup.
    const QPalette p = QGuiApplication::palette();
    switch (nIndex) {
    case COLOR_WINDOW:
        return AusQColor(p.color(QPalette::Base));
    case COLOR_WINDOWTEXT:
        return AusQColor(p.color(QPalette::WindowText));
    case COLOR_HIGHLIGHT:
        return AusQColor(p.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
        return AusQColor(p.color(QPalette::HighlightedText));
    case COLOR_3DFACE:
        return AusQColor(p.color(QPalette::Window));
    case COLOR_3DSHADOW:
        return AusQColor(p.color(QPalette::Dark));
    case COLOR_GRAYTEXT:
        return AusQColor(p.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT:
        return AusQColor(p.color(QPalette::ButtonText));
    case COLOR_3DHILIGHT:
        return AusQColor(p.color(QPalette::Light));
    case COLOR_3DDKSHADOW:
        return AusQColor(p.color(QPalette::Shadow));
    case COLOR_3DLIGHT:
        return AusQColor(p.color(QPalette::Midlight));
    default:
        return 0;
    }
}

LOGFONT LogFontAus(const QFont& font)
{
    LOGFONT lf;
    const QFontInfo info(font);
    // A negative lfHeight asks for a character height, not a cell height. QFontInfo also gives
    // pixels for a font set in points, where QFont::pixelSize() is -1. The lower limit of 1 keeps
    // out 0, which would mean a default height.
    lf.lfHeight = -std::max(1, info.pixelSize());
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfFaceName = toAnsi(font.family()).substr(0, LF_FACESIZE - 1);
    return lf;
}
