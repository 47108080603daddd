// The text of reals in saved drawings: the shortest that reads back as the
// value, as std::to_chars writes it, always with a decimal point, "0.0" for
// -0 and for values no reader could take. Files saved before and after must
// stay byte for byte the same, so the writer's quick path for short
// decimals is held to std::to_chars over values of every shape.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "DxfWriter.h"
#include "OddbTestSupport.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

namespace {

std::string written(double v) {
    char text[oddb::kMaxRealText];
    return std::string(text, oddb::formatReal(text, v));
}

// The writer's rule, spelled out with std::to_chars alone.
std::string byToChars(double v) {
    if (!std::isfinite(v) || v == 0.0) return "0.0";
    char text[64];
    std::string s(text, std::to_chars(text, text + sizeof text, v).ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

struct RealCase {
    double value;
    const char* text;
};

TEST(DxfNumbers, AwkwardValuesKeepTheirText) {
    const RealCase cases[] = {
        {0.0, "0.0"},
        {-0.0, "0.0"},
        {1.0, "1.0"},
        {-1.0, "-1.0"},
        {0.5, "0.5"},
        {4500.0, "4500.0"},
        {12.5, "12.5"},
        {-2.75, "-2.75"},
        {100000.0, "1e+05"},
        {123456.0, "123456.0"},
        {1200000.0, "1200000.0"},
        {1e15, "1e+15"},
        {999999999999999.0, "999999999999999.0"},
        {1e16, "1e+16"},
        {1e22, "1e+22"},
        {1e23, "1e+23"},
        {0.001, "0.001"},
        {1e-4, "1e-04"},
        {1.5e-4, "0.00015"},
        {5e-7, "5e-07"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {17.188733853924695, "17.188733853924695"},
        {123456789012345.6, "123456789012345.6"},
        {9007199254740993.0, "9007199254740992.0"},
        {12345678.9, "12345678.9"},
        {-0.000123, "-0.000123"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::infinity(), "0.0"},
        {-std::numeric_limits<double>::infinity(), "0.0"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0"},
    };
    for (const RealCase& c : cases) EXPECT_EQ(written(c.value), c.text) << c.text;
}

TEST(DxfNumbers, EveryShapeOfValueIsWrittenAsToCharsWritesIt) {
    std::mt19937_64 random(20261218);
    std::vector<double> values;
    // Decimals of 1 to 17 digits with 0 to 12 places, their neighbours, and
    // whole numbers with trailing zeros: the borders of the quick path and
    // of fixed against scientific.
    for (int digits = 1; digits <= 17; ++digits) {
        for (int places = 0; places <= 12; ++places) {
            for (int i = 0; i < 300; ++i) {
                OdUInt64 top = 1;
                for (int d = 0; d < digits; ++d) top *= 10;
                double m = (double)(random() % top);
                double v = m / std::pow(10.0, places);
                for (double x : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), -v, v * 1e3, v * 1e6})
                    values.push_back(x);
            }
        }
    }
    // Doubles of any bits.
    for (int i = 0; i < 200000; ++i) {
        OdUInt64 bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    int mismatches = 0;
    for (double v : values) {
        if (written(v) == byToChars(v)) continue;
        if (++mismatches <= 10) ADD_FAILURE() << byToChars(v) << " written as " << written(v);
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size();
}

// The same texts reach the file, through a value of the XData.
TEST(DxfNumbers, SavedDrawingsCarryTheTexts) {
    OdDbDatabasePtr db = newDatabase();
    db->newRegApp(OdString(L"APP"));
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"APP"));
    OdResBuf* tail = head.get();
    const double values[] = {4500.0, 100000.0, 1e-4, -0.0, 0.1 + 0.2};
    for (double v : values) tail = tail->setNext(OdResBuf::newRb(1040, v));
    OdDbLinePtr line = new OdDbLine(OdGePoint3d(), OdGePoint3d(1, 0, 0));
    line->setXData(head);
    addToModelSpace(db, line);
    std::string file = tempPath("numbers.dxf");
    db->writeFile(windowsPath(file));
    std::string text = vaelmor::testing::readFile(file);
    for (double v : values)
        EXPECT_NE(text.find("1040\n" + byToChars(v) + "\n"), std::string::npos) << byToChars(v);
}

}  // namespace
