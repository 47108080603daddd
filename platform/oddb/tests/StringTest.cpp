// OdString: narrow text in and out through GBK (code page 45), and the
// members the suite leans on.
#include <gtest/gtest.h>

#include <cstring>

#include "AcAliases.h"
#include "OddbTestSupport.h"

TEST(String, NarrowTextIsGbkBothWays) {
    // Narrow literals are GBK at run time, as all of the suite's text.
    OdString s("照明系统 AL-1", CP_ANSI_936);
    EXPECT_EQ(s, OdString(L"照明系统 AL-1"));
    EXPECT_EQ(s.getLength(), 9);
    EXPECT_STREQ((const char*)s, "照明系统 AL-1");
    EXPECT_EQ(std::strlen((const char*)s), 13u);
    EXPECT_EQ(OdString("照明"), OdString(L"照明"));  // no code page: GBK as well
    EXPECT_EQ(OdString(L"照明").toUtf8(), "\xE7\x85\xA7\xE6\x98\x8E");
    EXPECT_EQ(OdString::fromUtf8("\xE7\x85\xA7"), OdString(L"照"));
    // A trail byte equal to "\" stays part of its character.
    OdString slash("\xD5\x5C", CP_ANSI_936);
    EXPECT_EQ(slash.getLength(), 1);
    EXPECT_EQ(slash.find(L'\\'), -1);
}

TEST(String, EditingMembers) {
    OdString s(L"  编号 ");
    s.trimLeft().trimRight();
    EXPECT_EQ(s, OdString(L"编号"));
    OdString k(L"kp_dwginfo");
    EXPECT_EQ(k.makeUpper(), OdString(L"KP_DWGINFO"));
    EXPECT_EQ(k.iCompare(L"Kp_DwgInfo"), 0);
    EXPECT_EQ(OdString(L"a$b$c").find(L'$', 2), 3);
    EXPECT_EQ(OdString(L"abcdef").mid(2, 3), OdString(L"cde"));
    EXPECT_EQ(OdString(L"abcdef").right(2), OdString(L"ef"));
    OdString r(L"a-b-c");
    EXPECT_EQ(r.replace(L"-", L"--"), 2);
    EXPECT_EQ(r, OdString(L"a--b--c"));
    EXPECT_EQ(OdString().format(L"PM%d_%ls", 1, L"2A3F"), OdString(L"PM1_2A3F"));
    AcGePoint3d p(1, 2, 3);  // the other host's names are the same classes
    EXPECT_EQ(p, OdGePoint3d(1, 2, 3));
}
