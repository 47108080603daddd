// The font enumeration: one font of every family in a fixed order, the
// character sets of one family, the extended form's face and character-set
// filters, stopping when the callback says so, and what each font reports.
#include <cstring>
#include <string>
#include <vector>

#include "gdi_fixture.h"

namespace {

struct Seen {
    std::string face;
    int charSet;
    int pitchAndFamily;
    int metricsPitch;
    DWORD type;
};

int CALLBACK collect(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM data) {
    auto* seen = reinterpret_cast<std::vector<Seen>*>(data);
    seen->push_back({lf->lfFaceName, lf->lfCharSet, lf->lfPitchAndFamily, tm->tmPitchAndFamily, type});
    return tm->tmCharSet == lf->lfCharSet ? 1 : 0;
}

int CALLBACK stopAtThird(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM data) {
    return ++*reinterpret_cast<int*>(data) < 3 ? 1 : 0;
}

const Seen* find(const std::vector<Seen>& seen, const char* face) {
    for (const Seen& s : seen)
        if (s.face == face) return &s;
    return nullptr;
}

}  // namespace

TEST(GdiFonts, EveryFamilyOnceInOneOrder) {
    std::vector<Seen> seen, again;
    gdi_test::Picture picture(10, 10);
    EXPECT_EQ(EnumFontFamiliesA(picture.dc(), nullptr, collect, (LPARAM)&seen), 1);
    EnumFontFamiliesA(picture.dc(), "", collect, (LPARAM)&again);
    ASSERT_GT(seen.size(), 30u);
    ASSERT_EQ(seen.size(), again.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].face, again[i].face);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(seen[i].face, seen[j].face) << seen[i].face;
    }
    EXPECT_EQ(seen[0].face, "宋体");
    EXPECT_EQ(seen[0].charSet, GB2312_CHARSET);  // a family's first character set
    const Seen* arial = find(seen, "Arial");
    ASSERT_TRUE(arial);
    EXPECT_EQ(arial->type, (DWORD)TRUETYPE_FONTTYPE);
    EXPECT_EQ(arial->pitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    EXPECT_EQ(arial->metricsPitch & (TMPF_TRUETYPE | TMPF_FIXED_PITCH), TMPF_TRUETYPE | TMPF_FIXED_PITCH);
    const Seen* fixedsys = find(seen, "Fixedsys");
    ASSERT_TRUE(fixedsys);
    EXPECT_EQ(fixedsys->type, (DWORD)RASTER_FONTTYPE);
    EXPECT_TRUE(find(seen, "Marlett"));
    EXPECT_TRUE(find(seen, "@黑体"));
    ASSERT_TRUE(find(seen, "MS Gothic"));
    EXPECT_EQ(find(seen, "MS Gothic")->charSet, SHIFTJIS_CHARSET);
}

TEST(GdiFonts, OneFamilyInItsCharacterSetsAndTheExtendedFilters) {
    std::vector<Seen> arial, greek, every, chinese;
    EnumFontFamiliesA(nullptr, "arial", collect, (LPARAM)&arial);  // the face in any case
    ASSERT_EQ(arial.size(), 3u);
    EXPECT_EQ(arial[0].charSet, ANSI_CHARSET);
    LOGFONTA lf{};
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfCharSet = 161;
    EnumFontFamiliesExA(nullptr, &lf, collect, (LPARAM)&greek, 0);
    ASSERT_EQ(greek.size(), 1u);
    EXPECT_EQ(greek[0].charSet, 161);
    lf.lfFaceName[0] = 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(nullptr, &lf, collect, (LPARAM)&every, 0);
    std::vector<Seen> families;
    EnumFontFamiliesA(nullptr, nullptr, collect, (LPARAM)&families);
    EXPECT_GT(every.size(), families.size());  // every face in each of its sets
    lf.lfCharSet = GB2312_CHARSET;
    EnumFontFamiliesExA(nullptr, &lf, collect, (LPARAM)&chinese, 0);
    for (const Seen& s : chinese) EXPECT_EQ(s.charSet, GB2312_CHARSET) << s.face;
    EXPECT_TRUE(find(chinese, "仿宋"));
    EXPECT_EQ(EnumFontFamiliesExA(nullptr, &lf, collect, (LPARAM)&chinese, 1), 0);  // no flags are known
    std::vector<Seen> none;
    EXPECT_EQ(EnumFontFamiliesA(nullptr, "No Such Face", collect, (LPARAM)&none), 1);
    EXPECT_TRUE(none.empty());
}

TEST(GdiFonts, TheCallbackStopsTheEnumeration) {
    int calls = 0;
    EXPECT_EQ(EnumFontFamiliesA(nullptr, nullptr, stopAtThird, (LPARAM)&calls), 0);
    EXPECT_EQ(calls, 3);
}
