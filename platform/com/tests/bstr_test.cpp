// BSTR allocation and _bstr_t: lengths that count embedded NULs, reallocation
// from the string's own text, and the narrow GBK form round-tripping through
// the wide one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "comdef.h"

TEST(Bstr, LengthCountsEmbeddedNulsAndNullIsEmpty) {
    const OLECHAR text[] = {L'a', 0, L'b'};
    BSTR s = SysAllocStringLen(text, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(SysStringByteLen(s), 3 * sizeof(OLECHAR));
    EXPECT_EQ(s[3], 0) << "a BSTR is NUL-terminated beyond its length";
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    SysFreeString(s);
    SysFreeString(nullptr);
}

TEST(Bstr, ReallocFromItsOwnText) {
    BSTR s = SysAllocString(L"照明系统图");
    // The new text is a part of the old one, which is freed by the call.
    ASSERT_TRUE(SysReAllocStringLen(&s, s + 2, 2));
    EXPECT_EQ(std::wstring(s, SysStringLen(s)), L"系统");
    SysFreeString(s);
}

TEST(BstrT, GbkRoundTripThroughWide) {
    const char* gbk = "照明系统 A-1 \"箱\"";  // GBK at run time
    _bstr_t b(gbk);
    EXPECT_STREQ(static_cast<const wchar_t*>(b), L"照明系统 A-1 \"箱\"");
    EXPECT_EQ(b.length(), 12u);
    EXPECT_STREQ(static_cast<const char*>(b), gbk);
    // 数 is CA FD in GBK: the narrow form really is GBK, not UTF-8.
    _bstr_t digit(L"数");
    const char* bytes = digit;
    ASSERT_EQ(std::strlen(bytes), 2u);
    EXPECT_EQ((unsigned char)bytes[0], 0xCA);
    EXPECT_EQ((unsigned char)bytes[1], 0xFD);
}

TEST(BstrT, NarrowFormFollowsChanges) {
    _bstr_t b("甲");
    const char* before = b;
    EXPECT_STREQ(before, "甲");
    b += L"乙";
    EXPECT_STREQ(static_cast<const char*>(b), "甲乙");
    // A write through GetBSTR must not leave the old narrow text behind.
    BSTR& raw = b.GetBSTR();
    SysReAllocString(&raw, L"丙");
    EXPECT_STREQ(static_cast<const char*>(b), "丙");
}

TEST(BstrT, SharedCopiesAndComparisons) {
    _bstr_t a(L"abc");
    _bstr_t copy = a;
    EXPECT_EQ(static_cast<const wchar_t*>(copy), static_cast<const wchar_t*>(a)) << "copies share one text";
    EXPECT_TRUE(a == _bstr_t("abc"));
    EXPECT_TRUE(a < _bstr_t(L"abd"));
    EXPECT_TRUE(_bstr_t() == _bstr_t(L"")) << "a null text equals the empty one";
    EXPECT_TRUE(!_bstr_t());
    EXPECT_STREQ(static_cast<const wchar_t*>(_bstr_t("x") + L"y" + "z"), L"xyz");
    BSTR owned = a.copy();
    EXPECT_NE(owned, static_cast<const wchar_t*>(a));
    SysFreeString(owned);
    BSTR detached = copy.Detach();
    EXPECT_STREQ(detached, L"abc");
    EXPECT_STREQ(static_cast<const wchar_t*>(a), L"abc") << "detaching one copy leaves the other whole";
    SysFreeString(detached);
}

TEST(BstrT, ComUtilConversions) {
    BSTR wide = _com_util::ConvertStringToBSTR("宋体");
    EXPECT_STREQ(wide, L"宋体");
    char* narrow = _com_util::ConvertBSTRToString(wide);
    EXPECT_STREQ(narrow, "宋体");
    delete[] narrow;
    SysFreeString(wide);
}
