// The wire-size limits of the personal defaults, as a table of cases with
// the cases that once went wrong named, the filtered size list, and the
// default breaker model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lightsys/common/LsModuleGlobals.h"
#include "test_support.h"
#include "wire_size_limits.h"

namespace {

std::vector<std::string> toVector(const CStringArray& arr) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.emplace_back(arr[i].GetString());
    return out;
}

void fill(CStringArray& arr, std::initializer_list<const char*> items) {
    arr.RemoveAll();
    for (const char* item : items) arr.Add(item);
}

// Limits of the lighting mode for three wire types.
class WireLimits : public ::testing::Test {
protected:
    void SetUp() override {
        LsModuleGlobals& g = lightsysGlobals;
        fill(g.wireTypes[kLsLightingMode], {"BV-450", "YJV", "NH-BV"});
        fill(g.minWireSizes[kLsLightingMode], {"2.5", "8", "3x2.5+1x1.5"});
        fill(g.maxWireSizes[kLsLightingMode], {"32", "20", "35"});
        fill(g.wireTypes[kLsPowerMode], {"BV-450"});
        fill(g.minWireSizes[kLsPowerMode], {"4"});
        fill(g.maxWireSizes[kLsPowerMode], {"240"});
    }
    void TearDown() override {
        for (int mode : {0, 1}) {
            lightsysGlobals.wireTypes[mode].RemoveAll();
            lightsysGlobals.minWireSizes[mode].RemoveAll();
            lightsysGlobals.maxWireSizes[mode].RemoveAll();
        }
    }
    ModeScope lighting{kLsLightingMode};
};

}  // namespace

TEST_F(WireLimits, ClampWireSizeKeepsSizesWithinTheLimits) {
    struct Case {
        const char* wireType;
        const char* size;
        const char* result;
    } cases[] = {
        {"BV-450", "3x1.5", "3x2.5"},
        {"BV-450", "3x50", "3x32"},
        {"BV-450", "3x4", "3x4"},
        {"BV-450", "3X4", "3x4"},              // normalised
        {"XYZ", "3X4", "3x4"},                 // no limits of its own
        {"NH-BV", "3X4", "3x4"},               // a minimum of two cross-sections is no limit
        {"bv-450", "3x1.5", "3x1.5"},          // the wire type is matched exactly
        // Mended: only the cross-sections beyond a limit move.
        {"YJV", "3x6+1x16", "3x8+1x16"},       // once 3x8+1x8
        {"YJV", "3x25+1x16", "3x20+1x16"},
        // Mended: values on both sides of the limits each take their limit.
        {"YJV", "3x25+2x6", "3x20+2x8"},       // once an empty size
        // Conductor counts are no cross-sections, even when they look alike.
        {"YJV", "4x4", "4x8"},
        {"BV-450", "2x(3x70+1x35)", "2x(3x32+1x32)"},
        // An empty type or size, or no size at all, comes back as it was.
        {"", "3X1.5", "3X1.5"},
        {"BV-450", "", ""},
        {"BV-450", "按设计", "按设计"},
    };
    for (const Case& c : cases) {
        CString result = "调用方的";
        ClampWireSize(result, c.wireType, c.size);
        EXPECT_STREQ(result, c.result) << c.wireType << " " << c.size;
    }
}

TEST_F(WireLimits, TheLimitsAreThoseOfTheCurrentMode) {
    ModeScope power(kLsPowerMode);
    CString result;
    ClampWireSize(result, "BV-450", "3x2.5");
    EXPECT_STREQ(result, "3x4");
    ModeScope unknown(5);
    ClampWireSize(result, "BV-450", "3X2.5");
    EXPECT_STREQ(result, "3x2.5");
}

TEST_F(WireLimits, FilterWireSizesKeepsTheSizesTheLimitsLeaveAlone) {
    CStringArray sizes, out;
    fill(sizes, {"3x1.5", "3x2.5", "3X4", "3x4", "3x2.5", "3x50", "5x10"});
    out.Add("旧");
    FilterWireSizes(out, "BV-450", sizes);
    EXPECT_EQ(toVector(out), (std::vector<std::string>{"3x2.5", "3x4", "5x10"}));
    // No wire type: the whole list without repeats (letter case ignored).
    FilterWireSizes(out, "", sizes);
    EXPECT_EQ(toVector(out), (std::vector<std::string>{"3x1.5", "3x2.5", "3X4", "3x50", "5x10"}));
    CStringArray none;
    FilterWireSizes(out, "BV-450", none);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(DefaultModelIndex, FindsTheDefaultBreakerForBreakersOnly) {
    CStringArray models;
    fill(models, {"DZ47-63", "NB1", "c65n", "C65N"});
    EXPECT_EQ(DefaultModelIndex(models, "LHA1"), 2);
    EXPECT_EQ(DefaultModelIndex(models, "XLHA2"), 2);
    EXPECT_EQ(DefaultModelIndex(models, "lha1"), 0);
    EXPECT_EQ(DefaultModelIndex(models, "LHB1"), 0);
    fill(models, {"DZ47-63", "NB1"});
    EXPECT_EQ(DefaultModelIndex(models, "LHA1"), 0);
}
