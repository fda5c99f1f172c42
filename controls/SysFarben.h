#pragma once
// The system colours the self-drawn controls use, taken from the application's palette,
// and colour conversions at the Qt boundary.
#include "platform/WinTypes.h"

#include <QColor>
#include <string>

struct LOGFONT;
class QFont;

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_3DFACE = 15;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DSHADOW = 16;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_3DHILIGHT = 20;
constexpr int COLOR_BTNHILIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;

COLORREF GetSysColor(int nIndex);
inline QColor ZuQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF AusQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// The font description of a widget font (character height in pixels, weight, face ...).
LOGFONT LogFontAus(const QFont& font);
