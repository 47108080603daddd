// The values the dialogs show, as numbers: each must be what reading the
// field's "%.Nf" text gives, to the bit, halves and near-halves included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include <afx.h>

#include "luxplan/core/RoundedAsShown.h"

namespace {

double readBack(double value, int decimals) {
    CString text;
    text.Format("%.*f", decimals, value);
    return std::atof(text);
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(RoundedAsShown, IsWhatTheShownTextReads) {
    struct Case { double value; int decimals; double shown; };
    const Case cases[] = {
        {2.75, 1, 2.8},        // an exact half, away from zero
        {-0.25, 1, -0.3},
        {0.5, 0, 1.0},
        {-0.5, 0, -1.0},
        {2.675, 2, 2.67},      // the double lies below the half
        {0.15, 1, 0.1},        // and so does this one, though its product rounds to 1.5
        {523.456, 2, 523.46},
        {89.99999999999999, 0, 90.0},
        {-0.01, 1, -0.0},
        {1e17, 2, 1e17},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sameBits(RoundedAsShown(c.value, c.decimals), c.shown)) << c.value << " to " << c.decimals;
        EXPECT_TRUE(sameBits(RoundedAsShown(c.value, c.decimals), readBack(c.value, c.decimals))) << c.value;
    }
}

TEST(RoundedAsShown, MeetsTheTextOverManyValuesOfEveryMagnitude) {
    std::mt19937_64 random(54);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-6, 9);
    int differing = 0;
    for (int i = 0; i < 200000; ++i) {
        const int decimals = i % 3;
        double value = mantissa(random) * std::pow(10.0, exponent(random));
        // Every fourth a value on or next to a half of the last decimal.
        if (i % 4 == 0) {
            const double step = std::pow(10.0, -decimals);
            value = (std::floor(value / step) + 0.5) * step;
            if (i % 8 == 0) value = std::nextafter(value, (i % 16 == 0) ? 1e300 : -1e300);
        }
        if (!sameBits(RoundedAsShown(value, decimals), readBack(value, decimals))) ++differing;
    }
    EXPECT_EQ(differing, 0);
}
