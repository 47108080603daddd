// The counting parts of texts: digits padded to their width and never
// below 0, letters and stems wrapping, numerals read with their units and
// written in the standard form (a year stepped digit by digit), the runs
// found by whole characters, the display characters, and the part under a
// pick on a drawn text.
#include "scribe_fixture.h"

#include "scribe/drawing/TextGeometry.h"
#include "scribe/text/Increments.h"

namespace {

std::string step(const char* part, IncrementKind kind, int n) { return StepCharClassRun(part, kind, n).GetString(); }

}  // namespace

TEST(Increments, DigitsStepAsDecimalsKeepingTheirWidth) {
    EXPECT_EQ(step("9", kDigit, 1), "10");
    EXPECT_EQ(step("09", kDigit, 1), "10");
    EXPECT_EQ(step("009", kDigit, 1), "010");
    EXPECT_EQ(step("99", kDigit, 1), "100");
    EXPECT_EQ(step("10", kDigit, -1), "09");
    EXPECT_EQ(step("7", kDigit, 0), "7");
    // Below 0 the run keeps its value, and says so.
    bool refused = false;
    EXPECT_STREQ(StepCharClassRun("3", kDigit, -5, &refused), "3");
    EXPECT_TRUE(refused);
    EXPECT_STREQ(StepCharClassRun("3", kDigit, -3, &refused), "0");
    EXPECT_FALSE(refused);
}

TEST(Increments, LettersAndStemsWrap) {
    EXPECT_EQ(step("Z", kLetter, 1), "A");
    EXPECT_EQ(step("a", kLetter, 27), "b");
    EXPECT_EQ(step("C", kLetter, -3), "Z");
    EXPECT_EQ(step("癸", kStem, 1), "甲");
    EXPECT_EQ(step("甲", kStem, -1), "癸");
    EXPECT_EQ(step("丙", kStem, 2), "戊");
}

TEST(Increments, NumeralsAreReadWithTheirUnitsAndWrittenInTheStandardForm) {
    EXPECT_EQ(step("九", kNumeral, 1), "十");
    EXPECT_EQ(step("十", kNumeral, 1), "十一");
    EXPECT_EQ(step("二十", kNumeral, 1), "二十一");
    EXPECT_EQ(step("十五", kNumeral, 1), "十六");
    EXPECT_EQ(step("九十九", kNumeral, 1), "一百");
    EXPECT_EQ(step("一百", kNumeral, 1), "一百零一");
    EXPECT_EQ(step("三百", kNumeral, 1), "三百零一");
    EXPECT_EQ(step("一百零九", kNumeral, 1), "一百一十");
    EXPECT_EQ(step("九千九百九十九", kNumeral, 1), "一万");
    EXPECT_EQ(step("五万", kNumeral, 1), "五万零一");
    EXPECT_EQ(step("十万", kNumeral, 1000), "十万一千");
    EXPECT_EQ(step("三", kNumeral, -2), "一");
    // A year: several numerals without a unit step digit by digit.
    EXPECT_EQ(step("二零零九", kNumeral, 1), "二零一零");
    // Never below 一.
    bool refused = false;
    EXPECT_STREQ(StepCharClassRun("一", kNumeral, -1, &refused), "一");
    EXPECT_TRUE(refused);
    // Capitals alike.
    EXPECT_EQ(step("玖", kCapitalNumeral, 1), "拾");
    EXPECT_EQ(step("拾", kCapitalNumeral, 1), "拾壹");
    EXPECT_EQ(step("贰拾", kCapitalNumeral, 3), "贰拾叁");
    EXPECT_EQ(ReadNumeralValue("一万二千三百四十五", kNumeral), 12345);
    EXPECT_EQ(WriteNumeralValue(12345, kNumeral), CString("一万二千三百四十五"));
    EXPECT_EQ(WriteNumeralValue(1010, kNumeral), CString("一千零一十"));
    EXPECT_EQ(WriteNumeralValue(10001, kNumeral), CString("一万零一"));
}

TEST(Increments, RunsAreFoundByWholeCharacters) {
    int start = -1, length = -1;
    EXPECT_EQ(CountCharClassRuns("第3章", &start, &length, kDigit), 1);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(CountCharClassRuns("第二十三章", &start, &length, kNumeral), 1);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(CountCharClassRuns("二十A", &start, &length, kNumeral), 1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(CountCharClassRuns("丙组B栋", &start, &length, kStem), 1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(CountCharClassRuns("丙组B栋", &start, &length, kLetter), 1);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(CountCharClassRuns("A12B345", &start, &length, kDigit), 2);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(length, 2);
    // A character whose second byte is a letter ("丄", 0x81 0x41) holds no letter.
    start = -1;
    EXPECT_EQ(CountCharClassRuns("\x81\x41", &start, &length, kLetter), 0);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(length, 1) << "the member width, even for none";
    for (int kind = 0; kind < kIncrementKindCount; ++kind)
        EXPECT_EQ(CountCharClassRuns("   ", &start, &length, (IncrementKind)kind), 0) << kind;
}

TEST(Increments, DisplayCharactersKeepControlCodesWhole) {
    CStringArray chars;
    EXPECT_EQ(SplitTextChars("A%%d中", chars), 1);
    ASSERT_EQ(chars.GetSize(), 3);
    EXPECT_STREQ(chars[0], "A");
    EXPECT_STREQ(chars[1], "%%d");
    EXPECT_STREQ(chars[2], "中");
    SplitTextChars("x%%", chars);
    ASSERT_EQ(chars.GetSize(), 2);
    EXPECT_STREQ(chars[1], "%%");
}

using IncrementPicking = TextCommandTest;

TEST_F(IncrementPicking, APickOnTheSecondRunSelectsIt) {
    const OdDbObjectId text = addText("A12B345", OdGePoint3d(0, 0, 0), 10.0);
    OdGePoint3d c1, c2, c3, c4, l1, l2, l3, l4;
    ASSERT_TRUE(GetSubTextBox(text, l1, l2, l3, l4, 4, 3));
    const OdGePoint3d inside((l1.x + l2.x) / 2, (l1.y + l4.y) / 2, 0);
    int start = -1, length = -1;
    ASSERT_EQ(PickIncrementPart(text, inside, c1, c2, c3, c4, start, length, kDigit), 1);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(PickIncrementPart(text, inside, c1, c2, c3, c4, start, length, kLetter), 0)
        << "no letter lies under the point";
    EXPECT_EQ(PickIncrementPart(OdDbObjectId(), inside, c1, c2, c3, c4, start, length, 0), 0);
}
