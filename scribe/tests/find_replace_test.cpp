// Finding and replacing in strings as the find and replace dialog matches:
// case, whole words (which go on past a hit inside a longer word), hits by
// whole GBK characters, replacements that do not overlap, and the contents
// of multi-line texts matched in their visible text with the format codes
// left whole.
#include <gtest/gtest.h>

#include "scribe/text/FindReplace.h"

namespace {

int find(const char* text, const char* pattern, int wholeWord = 0, int matchCase = 0) {
    CString t = text;
    return FindInText(t, pattern, wholeWord, matchCase);
}

std::string replaced(const char* text, const char* what, const char* by, int wholeWord = 0, int matchCase = 0,
                     int* count = nullptr) {
    CString t = text;
    const int n = ReplaceInText(t, what, by, wholeWord, matchCase);
    if (count) *count = n;
    return t.GetString();
}

std::string replacedInContents(const char* contents, const char* what, const char* by, int wholeWord = 0) {
    CString c = contents;
    ReplaceInMTextContents(c, what, by, wholeWord, 0);
    return c.GetString();
}

}  // namespace

TEST(FindReplace, WordCharactersAreAsciiLettersAndDigits) {
    EXPECT_EQ(IsWordChar('a'), 1);
    EXPECT_EQ(IsWordChar('Z'), 1);
    EXPECT_EQ(IsWordChar('7'), 1);
    EXPECT_EQ(IsWordChar('-'), 0);
    EXPECT_EQ(IsWordChar('_'), 0);
    EXPECT_EQ(IsWordText(""), 1);
    EXPECT_EQ(IsWordText("abc12"), 1);
    EXPECT_EQ(IsWordText("a b"), 0);
    EXPECT_EQ(IsWordText("照明"), 0);
}

TEST(FindReplace, CaseIsIgnoredUnlessAsked) {
    for (const char* text : {"ABC", "Abc", "abc"}) EXPECT_EQ(find(text, "abc"), 0) << text;
    EXPECT_EQ(find("ABC", "abc", 0, 1), -1);
    EXPECT_EQ(find("xabc", "abc", 0, 1), 1);
    EXPECT_EQ(find("none", "abc"), -1);
}

TEST(FindReplace, AWholeWordGoesOnPastAHitInsideALongerWord) {
    EXPECT_EQ(find("a cat", "cat", 1), 2);
    EXPECT_EQ(find("cats", "cat", 1), -1);
    // The first "cat" is part of "cats": the second word is found.
    EXPECT_EQ(find("cats and cat", "cat", 1), 9);
    EXPECT_EQ(find("A-12", "12", 1), 2);
    EXPECT_EQ(find("A12", "12", 1), -1);
    // A pattern that is no word is matched anywhere.
    EXPECT_EQ(find("照明灯", "明", 1), 2);
    EXPECT_EQ(find("ab-cd", "b-c", 1), 1);
}

TEST(FindReplace, HitsAndNeighboursGoByWholeCharacters) {
    // "\x81\x61" is one double-byte character whose trail byte is an "a".
    EXPECT_EQ(find("\x81\x61", "a"), -1) << "no hit inside a character";
    EXPECT_EQ(find("\x81\x61", "A"), -1) << "its trail byte is not upper-cased";
    EXPECT_EQ(find("x\x81\x61", "A"), -1);
    // The character before "cat" is no letter, though its trail byte is one.
    EXPECT_EQ(find("\x81\x61" "cat", "cat", 1), 2);
    EXPECT_EQ(find("照明AL1", "al1"), 4);
}

TEST(FindReplace, ReplacementsDoNotOverlap) {
    int count = 0;
    EXPECT_EQ(replaced("aaa", "aa", "b", 0, 0, &count), "ba");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(replaced("WL1,wl1,Wl1", "wl1", "N1", 0, 0, &count), "N1,N1,N1");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(replaced("WL1,wl1", "wl1", "N1", 0, 1), "WL1,N1");
    EXPECT_EQ(replaced("cats and cat", "cat", "dog", 1, 0, &count), "cats and dog");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(replaced("照明配电箱", "配电", "动力"), "照明动力箱");
    EXPECT_EQ(replaced("abc", "", "x", 0, 0, &count), "abc");
    EXPECT_EQ(count, 0);
}

TEST(FindReplace, MultilineContentsAreMatchedInTheirVisibleText) {
    EXPECT_EQ(replacedInContents("\\H2.5;HOT", "H", "X"), "\\H2.5;XOT");
    EXPECT_EQ(replacedInContents("AP\\PB", "P", "X"), "AX\\PB");
    EXPECT_EQ(replacedInContents("{\\C1;cat}s cat", "cat", "dog", 1), "{\\C1;dog}s dog")
        << "a code or a brace bounds a word";
    EXPECT_EQ(replacedInContents("one\\Ptwo", "one\\Ptwo", "x"), "one\\Ptwo") << "no hit runs across a code";
    EXPECT_EQ(replacedInContents("\\fSimSun|b0;照明\\P配电", "照明", "动力"), "\\fSimSun|b0;动力\\P配电");
    EXPECT_EQ(FindInMTextContents("A\\PB", "P", 0, 0), -1);
    EXPECT_EQ(FindInMTextContents("\\H2.5;cat", "cat", 1, 0), 6);
    EXPECT_EQ(FindInMTextContents("x\\\\P", "P", 0, 1), 3) << "an escaped backslash is no code start";
}
