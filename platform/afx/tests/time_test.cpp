// CTime and CTimeSpan: the parts of a local time, Format with the original
// runtime's codes, and spans. Times are built from their parts, never read
// from the clock, so the cases hold in any time zone.
#include <gtest/gtest.h>

#include "afx.h"

namespace {

TEST(TimeParts, ComeBackAsGiven) {
    CTime t(2024, 6, 11, 14, 5, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 6);
    EXPECT_EQ(t.GetDay(), 11);
    EXPECT_EQ(t.GetHour(), 14);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 9);
    EXPECT_EQ(t.GetDayOfWeek(), 3) << "Tuesday, counting Sunday as 1";

    // SYSTEMTIME carries local parts down to the second, so the trip there and back loses nothing
    // from a CTime.
    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(CTime(st), t);
    // Only the year changes; the other fields stay valid, so the year alone brings about the 0.
    st.wYear = 1899;
    EXPECT_EQ(CTime(st).GetTime(), 0) << "the original's answer for years before 1900";

    // A FILETIME holds one 64-bit count as two 32-bit halves, and counts in UTC, so this case
    // needs no time zone.
    FILETIME epoch = {(DWORD)(116444736000000000ULL & 0xFFFFFFFF), (DWORD)(116444736000000000ULL >> 32)};
    EXPECT_EQ(CTime(epoch).GetTime(), 0);

    // 86400 + 7200 + 180 + 4 = 93784 seconds.
    CTime later = t + CTimeSpan(1, 2, 3, 4);
    EXPECT_EQ((later - t).GetTotalSeconds(), 93784);
    EXPECT_TRUE(later > t);
}

TEST(TimeFormat, UsesTheOriginalRuntimesForms) {
    // A one-digit day and month let the # forms show the zeros they drop. Day 157 is 31 + 29 + 31
    // + 30 + 31 + 5, with the leap day.
    CTime t(2024, 6, 5, 14, 5, 9);
    const std::pair<const char*, const char*> cases[] = {
        {"%Y-%m-%d %H:%M:%S", "2024-06-05 14:05:09"},
        {"%c", "06/05/24 14:05:09"},
        {"%x|%X", "06/05/24|14:05:09"},
        {"%#d/%#m %#H", "5/6 14"},
        {"%#x", "Wednesday, June 05, 2024"},
        {"%a %b %j %p", "Wed Jun 157 PM"},
        {"%Y年%m月%d日", "2024年06月05日"},
        {"100%%", "100%"},
        {"", ""},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(t.Format(format), expected) << format;
    // Format would give local time here, which differs from zone to zone.
    EXPECT_EQ(CTime((time_t)0).FormatGmt("%Y-%m-%d %H:%M:%S"), "1970-01-01 00:00:00");
    EXPECT_EQ(CTime((time_t)-1).Format("%Y"), "") << "a time before 1970 has no text";
}

TEST(TimeSpan, SplitsAndFormats) {
    CTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    // The totals take in the larger units, 24 + 2 hours, and drop the smaller; GetHours gives only
    // what is left after whole days.
    EXPECT_EQ(span.GetTotalHours(), 26);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetTotalMinutes(), 26 * 60 + 3);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.Format("%D天 %H:%M:%S %%"), "1天 02:03:04 %");
}

}  // namespace
