// The printf-style formatter: rounding on the exact value, half away from
// zero; three-digit exponents; flags, width and precision; the conversions
// the suite uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <random>

#include "vaelmor/format.h"

namespace {

// Without the printf attribute, so that the cases may use the original
// runtime's own length modifiers ("%I64d").
std::string fmt(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vaelmor::formatV(format, args);
    va_end(args);
    return out;
}

struct FloatCase {
    const char* format;
    double value;
    const char* expected;
};

TEST(Format, RoundsExactHalvesAwayFromZero) {
    const FloatCase cases[] = {
        {"%.0f", 0.5, "1"},
        {"%.0f", 1.5, "2"},
        {"%.0f", 2.5, "3"},
        {"%.0f", -0.5, "-1"},
        {"%.0f", -2.5, "-3"},
        {"%.1f", 0.25, "0.3"},
        {"%.1f", -0.25, "-0.3"},
        {"%.2f", 0.125, "0.13"},
        {"%.2f", -0.125, "-0.13"},
        {"%.0f", 9.5, "10"},
        {"%.1f", 9.96, "10.0"},
        {"%.2e", 12250.0, "1.23e+004"},
        {"%.0e", 2.5, "3e+000"},
        {"%.0g", 2.5, "3"},
        {"%.2g", 0.125, "0.13"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt(c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST(Format, JudgesTheBinaryValueNotItsShortestDecimal) {
    // 2.675 is 2.67499999999999982236431605997495353221893310546875 as a
    // double, 1.005 is below its half too, 2.665 above.
    const FloatCase cases[] = {
        {"%.2f", 2.675, "2.67"},
        {"%.2f", 1.005, "1.00"},
        {"%.3g", 2.665, "2.67"},
        {"%.3g", 0.0001235, "0.000123"},
        {"%.2e", 9.995, "9.99e+000"},
        {"%.2e", 9.9951, "1.00e+001"},
        {"%.20f", 0.1, "0.10000000000000000555"},
        {"%.0f", 1e23, "99999999999999991611392"},
        {"%f", 1e20, "100000000000000000000.000000"},
        {"%.3e", 5e-324, "4.941e-324"},
        {"%.1f", -0.04, "-0.0"},
        {"%f", -0.0, "-0.000000"},
        {"%f", 0.0, "0.000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt(c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST(Format, WritesExponentsWithThreeDigitsAndGeneralFormsAsTheOriginal) {
    const FloatCase cases[] = {
        {"%e", 1.0, "1.000000e+000"},
        {"%e", 0.0, "0.000000e+000"},
        {"%E", 1.5e-10, "1.500000E-010"},
        {"%e", 1e300, "1.000000e+300"},
        {"%g", 1e20, "1e+020"},
        {"%g", 100000.0, "100000"},
        {"%g", 1e6, "1e+006"},
        {"%g", 0.0001, "0.0001"},
        {"%g", 0.00001, "1e-005"},
        {"%g", 123456789.0, "1.23457e+008"},
        {"%g", 0.5, "0.5"},
        {"%g", 0.0, "0"},
        {"%g", -0.0, "-0"},
        {"%G", 1e-10, "1E-010"},
        {"%#g", 1.0, "1.00000"},
        {"%#.0f", 1.0, "1."},
        {"%#.0e", 1.0, "1.e+000"},
        {"%.16g", 0.1, "0.1"},
        {"%.17g", 0.1, "0.10000000000000001"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt(c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST(Format, AppliesFlagsWidthAndPrecisionToNumbers) {
    EXPECT_EQ(fmt("%8.2f", 3.14159), "    3.14");
    EXPECT_EQ(fmt("%-8.2f|", 3.14159), "3.14    |");
    EXPECT_EQ(fmt("%08.2f", -3.14159), "-0003.14");
    EXPECT_EQ(fmt("%+.1f", 2.25), "+2.3");
    EXPECT_EQ(fmt("% .1f", 2.25), " 2.3");
    EXPECT_EQ(fmt("%*.*f", 7, 2, 1.005), "   1.00");
    EXPECT_EQ(fmt("%-*d|", 4, 7), "7   |");
    EXPECT_EQ(fmt("%*d|", -4, 7), "7   |");
    EXPECT_EQ(fmt("%.*f", -1, 1.5), "1.500000");
    EXPECT_EQ(fmt("%010.3e", -1234.5), "-1.235e+003");
    EXPECT_EQ(fmt("%12.3e", -1234.5), " -1.235e+003");
    EXPECT_EQ(fmt("%5f", 1.0 / 0.0), "  inf");
    EXPECT_EQ(fmt("%E", -1.0 / 0.0), "-INF");

    EXPECT_EQ(fmt("%d|%5d|%-5d|%05d|%+d", -42, 42, 42, -42, 5), "-42|   42|42   |-0042|+5");
    EXPECT_EQ(fmt("%x %X %#x %o %#o", 255, 255, 255, 8, 8), "ff FF 0xff 10 010");
    EXPECT_EQ(fmt("%u", (unsigned)-1), "4294967295");
    EXPECT_EQ(fmt("%.3d", 7), "007");
    EXPECT_EQ(fmt("%hd", 70000), "4464");
    EXPECT_EQ(fmt("%ld", 1L << 40), "1099511627776");
    EXPECT_EQ(fmt("%lld %I64d %I64u", -(1LL << 40), 1LL << 41, ~0ULL), "-1099511627776 2199023255552 18446744073709551615");
    EXPECT_EQ(fmt("%I32d", 12), "12");
    EXPECT_EQ(fmt("%0200d", 1), std::string(199, '0') + "1");
}

TEST(Format, WritesTextCharactersAndPointers) {
    EXPECT_EQ(fmt("[%s][%.2s][%-4s][%4s]", "abc", "abcdef", "ab", "ab"), "[abc][ab][ab  ][  ab]");
    EXPECT_EQ(fmt("%s", (const char*)nullptr), "(null)");
    EXPECT_EQ(fmt("%c%3c", 'A', 'b'), "A  b");
    EXPECT_EQ(fmt("100%%"), "100%");
    EXPECT_EQ(fmt("%S|%ls|%lc", L"照明", L"数", (wint_t)L'数'), "照明|数|数");
    // A precision on wide text never cuts a character in two.
    EXPECT_EQ(fmt("%.3ls", L"照明"), "照");
    EXPECT_EQ(fmt("%p", (void*)0x1234), "0000000000001234");
    int count = 7;
    EXPECT_EQ(fmt("a%nb", &count), "ab");
    EXPECT_EQ(count, 7) << "%n must not write";
    EXPECT_EQ(fmt("%y"), "y");
    EXPECT_EQ(fmt("end%"), "end");
}

// The C library's own output, with its two-digit exponents widened to three.
std::string cLibrary(const char* format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::string s = buffer;
    size_t e = s.find_first_of("eE");
    if (e != std::string::npos && s.size() - e == 4) s.insert(e + 2, 1, '0');
    return s;
}

// True when the exact value is a tie at the given decimal place ("%.*f") or
// significant digit ("%.*e"): a 5 followed by nothing but zeros.
bool isExactTie(double value, int precision, char conversion) {
    static char buffer[2400];
    std::snprintf(buffer, sizeof buffer, conversion == 'f' ? "%.*f" : "%.*e", precision + 1100, std::fabs(value));
    const char* p = conversion == 'f' ? std::strchr(buffer, '.') + 1 + precision : buffer + 2 + precision;
    if (*p != '5') return false;
    while (*++p == '0') {}
    return *p == '\0' || *p == 'e';
}

TEST(Format, AgreesWithTheCLibraryExceptAtExactTies) {
    // The C library rounds exact ties to even and is exact otherwise; random
    // values of every magnitude, subnormals included, exercise the long
    // expansions.
    struct Form {
        const char* format;
        char conversion;
        int precision;
    };
    const Form forms[] = {{"%.0f", 'f', 0}, {"%.2f", 'f', 2}, {"%.17f", 'f', 17}, {"%.0e", 'e', 0},
                          {"%.3e", 'e', 3}, {"%.16e", 'e', 16}, {"%.60e", 'e', 60}};
    std::mt19937_64 random(20240611);
    int ties = 0;
    for (int i = 0; i < 3000; ++i) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (i % 3 == 0) value = std::ldexp((double)(random() >> 11), (int)(random() % 200) - 120);
        if (i % 5 == 0) value = std::ldexp((double)(random() >> 40), -(int)(random() % 12));
        if (!std::isfinite(value)) continue;
        for (const Form& f : forms) {
            if (f.conversion == 'f' && std::fabs(value) > 1e30) continue;
            std::string ours = fmt(f.format, value);
            std::string theirs = cLibrary(f.format, value);
            if (ours == theirs) continue;
            if (isExactTie(value, f.precision, f.conversion)) {
                ++ties;
                continue;
            }
            ADD_FAILURE() << f.format << " of " << std::hexfloat << value << ": " << ours << " but " << theirs;
        }
    }
    EXPECT_GT(ties, 0) << "the cases should include ties";
}

}  // namespace
