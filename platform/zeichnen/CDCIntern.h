#pragma once
// Shared by the device-context sources only; nothing outside platform/zeichnen/CDC*.cpp includes this.
#include <algorithm>
#include <cmath>

namespace cdc_intern
{
// Nearest int; NaN and infinities give 0, values beyond +-2e9 are held there.
inline int Runde(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::clamp(v, -2.0e9, 2.0e9);
    return int(std::lround(v));
}
} // namespace cdc_intern
