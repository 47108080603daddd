// The names of categories and frames: what may name a folder or a file
// directly inside the frame library, and nothing else.
#include <gtest/gtest.h>

#include "frametool/FrameNames.h"

using namespace frametool;

TEST(FrameNames, OnlyANameOfOneLibraryEntryIsValid) {
    const struct {
        const char* name;
        int valid;
    } cases[] = {
        {"国标图框", 1}, {"A1加长", 1},  {"my frames", 1}, {"", 0},       {".", 0},      {"..", 0},
        {" A", 0},       {"A ", 0},      {".A", 0},        {"A.", 0},     {"A/B", 0},    {"A\\B", 0},
        {"..\\x", 0},    {"C:", 0},      {"a*b", 0},       {"a?b", 0},    {"a\"b", 0},   {"a<b", 0},
        {"a>b", 0},      {"a|b", 0},     {"a\tb", 0},      {"A.B", 1},
        // A Chinese character whose second byte is a backslash (0x5C) is one
        // character, not a separator.
        {"\xD5\x5C", 1},
        // A name ends on a whole character: a lone lead byte at its end
        // would swallow the separator after it.
        {"abc\x81", 0}, {"\x81", 0}, {"\xB9\xFA\xB1", 0}, {"a\x81" "Z", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidName(c.name), c.valid) << "[" << c.name << "]";
}

TEST(FrameNames, LibraryPathsStayDirectChildren) {
    const CString library = "Z:\\root\\Lib\\frametool\\";
    CString out = "unchanged";
    EXPECT_TRUE(LibraryChildPath(library, "国标图框", "", out));
    EXPECT_STREQ(out, "Z:\\root\\Lib\\frametool\\国标图框");
    EXPECT_TRUE(LibraryChildPath(out + "\\", "A1", ".dwg", out));
    EXPECT_STREQ(out, "Z:\\root\\Lib\\frametool\\国标图框\\A1.dwg");
    out = "unchanged";
    for (const char* bad : {"..", ".", "", "..\\..", "a\\..", "/etc"}) {
        EXPECT_FALSE(LibraryChildPath(library, bad, "", out)) << bad;
        EXPECT_STREQ(out, "unchanged") << bad;
    }
    EXPECT_FALSE(LibraryChildPath(library, "A", "\\..\\x", out));
    // A Chinese character whose trail byte is 0x5C names one entry.
    EXPECT_TRUE(LibraryChildPath(library, "\xD5\x5C", ".dwg", out));
    EXPECT_STREQ(out, "Z:\\root\\Lib\\frametool\\\xD5\x5C.dwg");
    EXPECT_FALSE(LibraryChildPath("Z:\\root\\Lib\\frametool", "A", "", out));   // no final backslash
    // A category that ends in a lone lead byte: it and the separator after
    // it make one character, so the frame would lie beside the category.
    out = "unchanged";
    EXPECT_FALSE(LibraryChildPath(library, "abc\x81", "", out));
    EXPECT_FALSE(LibraryChildPath(library + "abc\x81\\", "A1", ".dwg", out));
    EXPECT_STREQ(out, "unchanged");
    const struct {
        const char* text;
        int ok;
    } zoning[] = {{"AB", 1}, {"12", 1}, {"", 1}, {"A-B", 0}, {"A B", 0}, {"行", 0}};
    for (const auto& z : zoning) EXPECT_EQ(IsZoningText(z.text), z.ok) << z.text;
}
