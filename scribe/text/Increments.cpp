// The counting parts of texts; see Increments.h.
#include "scribe/text/Increments.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vaelmor/codepage.h"

namespace {

// Finds the countable parts of a text and steps one of them up or down. Finding walks the text by
// whole GBK characters and tells how many parts of a kind it holds and where the first one lies,
// in bytes. Stepping takes such a part cut out on its own: digits and numerals are read to a
// number and written back, stems and letters move round a ring. Both sides share the member
// tables, and the place of a stem, letter or numeral in its table is its value, so the order there
// must stay. No state is kept between calls.
const char kDigits[] = "1234567890";
const char kStems[] = "甲乙丙丁戊己庚辛壬癸";
const char kUpper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char kLower[] = "abcdefghijklmnopqrstuvwxyz";
const char kNumerals[] = "一二三四五六七八九零十百千万";
const char kCapitals[] = "壹贰叁肆伍陆柒捌玖零拾佰仟万";
const long long kLargestNumeral = 99999999;

// With runs set, neighbouring members make one part; without it each member is a part of its own.
// The width is the bytes of one member.
struct ClassOf {
    const char* members;
    int width;
    bool runs;
};

ClassOf ClassFor(IncrementKind kind) {
    switch (kind) {
    case kDigit: return {kDigits, 1, true};
    case kStem: return {kStems, 2, false};
    // Both cases are found as letters, whereas stepping stays within the case of the first
    // character.
    case kLetter: return {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 1, false};
    case kNumeral: return {kNumerals, 2, true};
    default: return {kCapitals, 2, true};
    }
}

// The index of the character among the members, -1 for none.
int MemberIndex(const char* members, int width, const char* c, size_t length) {
    // This also keeps the compare below from reading two bytes of a one-byte character.
    if ((int)length != width) return -1;
    const size_t count = std::char_traits<char>::length(members) / (size_t)width;
    for (size_t i = 0; i < count; ++i)
        if (std::char_traits<char>::compare(members + i * width, c, (size_t)width) == 0) return (int)i;
    return -1;
}

bool IsBlank(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != ' ') return false;
    return true;
}

// The numeral members of a kind: index 0..8 the digits 1..9, 9 the zero,
// 10..13 the units ten, hundred, thousand, ten thousand.
const char* NumeralsOf(IncrementKind kind) { return kind == kCapitalNumeral ? kCapitals : kNumerals; }
int DigitOf(int index) { return index == 9 ? 0 : index + 1; }
CString NumeralChar(IncrementKind kind, int index) { return CString(NumeralsOf(kind) + index * 2, 2); }
CString DigitChar(IncrementKind kind, int digit) { return NumeralChar(kind, digit == 0 ? 9 : digit - 1); }

// The member indexes of a numeral run, -1 for anything else in it.
std::vector<int> NumeralIndexes(const CString& run, IncrementKind kind) {
    std::vector<int> out;
    const char* p = run;
    const char* end = p + run.GetLength();
    while (p < end) {
        const size_t step = vaelmor::gbkCharLength(p, end);
        out.push_back(MemberIndex(NumeralsOf(kind), 2, p, step));
        p += step;
    }
    return out;
}

// Four digits of a section written with 千百十, zeros inside as one 零.
CString WriteSection(int value, IncrementKind kind, bool leadingTen) {
    CString out;
    const int unitIndex[4] = {12, 11, 10, -1};   // 千 百 十 and none
    const int place[4] = {1000, 100, 10, 1};
    bool zero = false, started = false;
    for (int i = 0; i < 4; ++i) {
        const int digit = value / place[i] % 10;
        if (digit == 0) {
            // Only a later digit writes the zero, so zeros at the end leave no mark: 1050 gives
            // 一千零五十, 1500 gives 一千五百.
            if (started) zero = true;
            continue;
        }
        if (zero) out += NumeralChar(kind, 9);
        zero = false;
        // 十 alone for 10 to 19 at the head of the number.
        if (!(i == 2 && digit == 1 && !started && leadingTen)) out += DigitChar(kind, digit);
        if (unitIndex[i] >= 0) out += NumeralChar(kind, unitIndex[i]);
        started = true;
    }
    return out;
}

// The value in decimal, padded with "0" on the left to the width.
CString Padded(long long value, int width) {
    char text[32];
    // Thirty digits and the terminator fit the buffer; a value longer than the width is written in
    // full.
    std::snprintf(text, sizeof text, "%0*lld", width > 30 ? 30 : width, value);
    return text;
}

}  // namespace

// Gives start and length for the first part only, and either pointer may be null. For digits
// "A12B345" returns 2 with start 1 and length 2. With no part found, start keeps the caller's
// value.
int CountCharClassRuns(CString text, int* start, int* length, IncrementKind kind) {
    const ClassOf c = ClassFor(kind);
    if (!c.runs && length) *length = c.width;
    if (text.IsEmpty() || IsBlank(text)) return 0;
    const char* begin = text;
    const char* end = begin + text.GetLength();
    int count = 0;
    bool inside = false;
    int runStart = 0;
    bool first = true;
    // The pass at p == end reads no character; it counts as a non-member and so closes a run that
    // reaches the end of the text.
    for (const char* p = begin; p <= end;) {
        const size_t step = p < end ? vaelmor::gbkCharLength(p, end) : 0;
        const bool member = p < end && MemberIndex(c.members, c.width, p, step) >= 0;
        if (!c.runs) {
            if (p == end) break;
            if (member) {
                ++count;
                if (first && start) *start = (int)(p - begin);
                first = false;
            }
            p += step;
            continue;
        }
        if (member && !inside) {
            inside = true;
            runStart = (int)(p - begin);
        } else if (!member && inside) {
            inside = false;
            ++count;
            if (first) {
                if (start) *start = runStart;
                if (length) *length = (int)(p - begin) - runStart;
            }
            first = false;
        }
        if (p == end) break;
        p += step;
    }
    return count;
}

int FindIncrementRun(CString text, int& start, int& length, int kind) {
    // Checked before the cast; a kind out of range leaves start and length as they were.
    if (kind < 0 || kind >= kIncrementKindCount) return 0;
    return CountCharClassRuns(text, &start, &length, (IncrementKind)kind);
}

// Returns -1 for an empty run or one holding any other character. Without a unit the digits are
// read as a decimal number, 二零二四 as 2024; with one, each digit waits for the unit after it.
long long ReadNumeralValue(const CString& run, IncrementKind kind) {
    const std::vector<int> indexes = NumeralIndexes(run, kind);
    if (indexes.empty()) return -1;
    bool units = false;
    for (int i : indexes) {
        if (i < 0) return -1;
        if (i >= 10) units = true;
    }
    if (!units) {
        long long value = 0;
        for (int i : indexes) value = value * 10 + DigitOf(i);
        return value;
    }
    // Positional: digits before their units, sections before 万.
    long long total = 0, section = 0;
    int digit = -1;
    for (int i : indexes) {
        if (i < 10) {
            digit = DigitOf(i);
            continue;
        }
        if (i == 13) {   // 万
            section += digit > 0 ? digit : 0;
            // 十二万 closes a section of 12 and adds 120000; 万 with nothing before it counts as one,
            // 10000.
            total += (section == 0 ? 1 : section) * 10000;
            section = 0;
        } else {
            const int unit = i == 10 ? 10 : i == 11 ? 100 : 1000;
            // A unit with no digit before it counts once: 十二 gives 10 here, and the 2 left over is
            // added after the loop.
            section += (digit >= 0 ? digit : 1) * unit;
        }
        digit = -1;
    }
    if (digit > 0) section += digit;
    return total + section;
}

// Gives an empty string for a value out of range. The upper limit keeps the part above 万 within
// the four digits that WriteSection can write.
CString WriteNumeralValue(long long value, IncrementKind kind) {
    if (value < 0 || value > kLargestNumeral) return CString();
    if (value == 0) return NumeralChar(kind, 9);
    const int high = (int)(value / 10000), low = (int)(value % 10000);
    CString out;
    if (high > 0) {
        out = WriteSection(high, kind, true) + NumeralChar(kind, 13);
        if (low > 0) {
            // WriteSection drops leading zeros, so the gap is marked here: 10500 becomes 一万零五百.
            if (low < 1000) out += NumeralChar(kind, 9);
            out += WriteSection(low, kind, false);
        }
        return out;
    }
    return WriteSection(low, kind, true);
}

// Expects the text to be the part alone, without its surroundings. A refusal returns it unchanged
// and sets the flag; n of 0 returns it before any check.
CString StepCharClassRun(CString text, IncrementKind kind, int n, bool* refused) {
    if (refused) *refused = false;
    if (n == 0) return text;
    auto refuse = [&] {
        if (refused) *refused = true;
        return text;
    };
    switch (kind) {
    case kDigit: {
        long long value = 0;
        for (int i = 0; i < text.GetLength(); ++i) {
            if (text[i] < '0' || text[i] > '9') return refuse();
            value = value * 10 + (text[i] - '0');
            // Stops a long string of digits before value can overflow.
            if (value > 999999999999LL) return refuse();
        }
        value += n;
        if (value < 0) return refuse();
        // The old length keeps the leading zeros: "009" plus 1 is "010", while "99" grows to
        // "100".
        return Padded(value, text.GetLength());
    }
    case kStem:
    case kLetter: {
        const char* members = kind == kStem ? kStems
                              : (!text.IsEmpty() && text[0] >= 'A' && text[0] <= 'Z') ? kUpper
                                                                                       : kLower;
        const int width = kind == kStem ? 2 : 1;
        const int count = (int)(std::char_traits<char>::length(members) / (size_t)width);
        int index = MemberIndex(members, width, text, (size_t)text.GetLength());
        if (index < 0) index = count;
        // The remainder of a negative number is negative, so count is added and the remainder
        // taken again: "a" with n = -1 goes from -1 to 25, "z".
        const int next = ((index + n) % count + count) % count;
        return CString(members + next * width, width);
    }
    default: {
        const std::vector<int> indexes = NumeralIndexes(text, kind);
        bool units = false;
        for (int i : indexes) units = units || i >= 10;
        const long long value = ReadNumeralValue(text, kind);
        if (value < 0) return refuse();
        const long long next = value + n;
        // Numerals stop at 1, whereas digits may step down to 0.
        if (next < 1 || next > kLargestNumeral) return refuse();
        // A lone digit takes the other way, so 九 plus 1 becomes 十, while 一九九九 becomes 二零零零.
        if (!units && indexes.size() > 1) {
            // A year and the like: digit by digit, as wide as it was.
            const CString digits = Padded(next, (int)indexes.size());
            CString out;
            for (int i = 0; i < digits.GetLength(); ++i) out += DigitChar(kind, digits[i] - '0');
            return out;
        }
        return WriteNumeralValue(next, kind);
    }
    }
}

// A "%" takes the two bytes after it into its unit, whatever they are: "%%c5" gives "%%c" and "5".
int SplitTextChars(CString text, CStringArray& chars) {
    chars.RemoveAll();
    const int length = text.GetLength();
    for (int i = 0; i < length;) {
        // Unsigned, since a plain char may be negative and would then fail the 0x80 test.
        const unsigned char c = (unsigned char)text[i];
        int unit = c == '%' ? 3 : c >= 0x80 ? 2 : 1;
        if (i + unit > length) unit = length - i;
        chars.Add(text.Mid(i, unit));
        i += unit;
    }
    return 1;
}
