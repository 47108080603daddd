// Decimal rounding as the texts show it; see RoundedAsShown.h.
#include "luxplan/core/RoundedAsShown.h"

#include <cmath>

double RoundedAsShown(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimals);  // exact up to 10^22
    const double magnitude = std::fabs(value);
    // Past 2^52 every double is whole and the text shows it as it is.
    if (magnitude * scale >= 4503599627370496.0) return value;
    // The product rounded can cross a half: fma tells on which side of
    // k - 0.5 and k + 0.5 the exact product lies (its sign is exact).
    double k = std::round(magnitude * scale);
    if (std::fma(magnitude, scale, -(k - 0.5)) < 0.0) k -= 1.0;
    else if (std::fma(magnitude, scale, -(k + 0.5)) >= 0.0) k += 1.0;
    // k / 10^d rounded once is the double nearest the text's decimal, as
    // reading the text gives it.
    const double rounded = k / scale;
    return std::signbit(value) ? -rounded : rounded;
}
