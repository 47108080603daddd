// VARIANT conversion by the automation rules: text forms of each type,
// banker's rounding and overflow into integers, nulls and errors that have
// no other form, dates in the Chinese regional format, and a destination
// that a failed conversion leaves untouched.
#include <gtest/gtest.h>

#include <string>

#include "comdef.h"

namespace {

// Gives a marker text instead of failing, so a refused conversion shows up in the comparison of
// the caller. The text is copied out by its stored length before VariantClear frees it.
std::wstring textOf(const VARIANT& v, USHORT flags = 0) {
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = VariantChangeType(&out, &v, flags, VT_BSTR);
    if (FAILED(hr)) return L"<failed>";
    std::wstring s(out.bstrVal, SysStringLen(out.bstrVal));
    VariantClear(&out);
    return s;
}

// Starts from a double and converts it in place; ChangeType throws _com_error when the value does
// not fit the type.
_variant_t typed(VARTYPE vt, double value) {
    _variant_t v(value);
    v.ChangeType(vt);
    return v;
}

}  // namespace

TEST(VariantChangeType, TextForms) {
    struct Case {
        _variant_t value;
        const wchar_t* text;
    };
    CY cy;
    // Currency counts ten-thousandths in an integer: 12345000 / 10000 = 1234.5.
    cy.int64 = 12345000;  // 1234.5
    // Dates are days since 30 December 1899 with the time as the fraction: 45294.5 is noon on 3
    // January 2024. A whole number shows no time, and 0.75, on day zero, shows just the time.
    // Doubles are written to 15 significant digits, which turns 0.1 + 0.2 into 0.3.
    const Case cases[] = {
        {_variant_t(), L""},
        {_variant_t(42), L"42"},
        {_variant_t((short)-7), L"-7"},
        {_variant_t(1.0), L"1"},
        {_variant_t(0.1 + 0.2), L"0.3"},
        {_variant_t(-0.0), L"0"},
        {_variant_t(1e20), L"1E+20"},
        {_variant_t(0.00001), L"1E-05"},
        {_variant_t(123456789012.5), L"123456789012.5"},
        {_variant_t(2.5f), L"2.5"},
        {_variant_t(true), L"-1"},
        {_variant_t(false), L"0"},
        {_variant_t(cy), L"1234.5"},
        {_variant_t(45294.5, VT_DATE), L"2024/1/3 12:00:00"},
        {_variant_t(45292.0, VT_DATE), L"2024/1/1"},
        {_variant_t(0.75, VT_DATE), L"18:00:00"},
        {_variant_t(L"照明"), L"照明"},
    };
    for (const Case& c : cases) EXPECT_EQ(textOf(c.value), c.text) << "vt " << c.value.vt << " -> " << c.text;
    EXPECT_EQ(textOf(_variant_t(true), VARIANT_ALPHABOOL), L"True");
}

TEST(VariantChangeType, NumbersRoundHalfToEvenAndOverflow) {
    struct Case {
        _variant_t value;
        VARTYPE to;
        HRESULT hr;
        long long expected;
    };
    // Only exact halves go to the even neighbour: 2.5 gives 2 but 2.500001 gives 3. A conversion
    // to VT_BOOL does not round first, so 0.25 is true. The expected value of a failing row is not
    // looked at.
    const Case cases[] = {
        {_variant_t(2.5), VT_I4, S_OK, 2},
        {_variant_t(3.5), VT_I4, S_OK, 4},
        {_variant_t(-2.5), VT_I4, S_OK, -2},
        {_variant_t(2.500001), VT_I4, S_OK, 3},
        {_variant_t(L" 1,234 "), VT_I4, S_OK, 1234},
        {_variant_t(L"1.5E2"), VT_I2, S_OK, 150},
        {_variant_t(32767.0), VT_I2, S_OK, 32767},
        {_variant_t(32768.0), VT_I2, DISP_E_OVERFLOW, 0},
        {_variant_t(-1), VT_UI1, DISP_E_OVERFLOW, 0},
        {_variant_t(3e9), VT_I4, DISP_E_OVERFLOW, 0},
        {_variant_t(L"12a"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {_variant_t(L""), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {_variant_t(true), VT_I4, S_OK, -1},
        {_variant_t(L"TRUE"), VT_BOOL, S_OK, -1},
        {_variant_t(L"0"), VT_BOOL, S_OK, 0},
        {_variant_t(0.25), VT_BOOL, S_OK, -1},
        {_variant_t(), VT_I4, S_OK, 0},
    };
    for (const Case& c : cases) {
        VARIANT out;
        VariantInit(&out);
        HRESULT hr = VariantChangeType(&out, &c.value, 0, c.to);
        EXPECT_EQ(hr, c.hr) << "to vt " << c.to << " from vt " << c.value.vt;
        if (SUCCEEDED(hr) && hr == c.hr) {
            ASSERT_EQ(out.vt, c.to);
            // Reads the member that belongs to the target type, as a narrow result need not set
            // the rest of lVal. A row that succeeds with a type other than these needs its own
            // branch.
            long long got = c.to == VT_I2 ? out.iVal : c.to == VT_BOOL ? out.boolVal : c.to == VT_UI1 ? out.bVal
                                                                                                        : out.lVal;
            EXPECT_EQ(got, c.expected);
        }
        VariantClear(&out);
    }
    double d = 0;
    EXPECT_EQ(VarR8FromStr(L"-0.125", LOCALE_USER_DEFAULT, 0, &d), S_OK);
    EXPECT_EQ(d, -0.125);
    CY cy;
    // 0.10005 is 1000.5 ten-thousandths, a tie that goes down to the even 1000.
    ASSERT_EQ(VarCyFromStr(L"0.10005", LOCALE_USER_DEFAULT, 0, &cy), S_OK);
    EXPECT_EQ(cy.int64, 1000) << "currency rounds its fifth decimal half to even";
}

TEST(VariantChangeType, NullAndErrorHaveNoOtherForm) {
    _variant_t null;
    // The variant is still empty and owns nothing, so its type can be overwritten directly.
    null.vt = VT_NULL;
    for (VARTYPE to : {VT_BSTR, VT_I4, VT_R8, VT_BOOL}) {
        VARIANT out;
        VariantInit(&out);
        EXPECT_EQ(VariantChangeType(&out, &null, 0, to), DISP_E_TYPEMISMATCH) << "null to vt " << to;
        EXPECT_EQ(VariantChangeType(&out, &vtMissing, 0, to), DISP_E_TYPEMISMATCH) << "error to vt " << to;
    }
    // An omitted argument is exactly this pair of type and code, so both parts have to match.
    EXPECT_EQ(vtMissing.vt, VT_ERROR);
    EXPECT_EQ(vtMissing.scode, DISP_E_PARAMNOTFOUND);
}

TEST(VariantChangeType, FailureLeavesDestinationAndInPlaceWorks) {
    _variant_t dest(L"keep me");
    _variant_t bad(L"not a number");
    // The conversion has to succeed before the old text of dest is released.
    EXPECT_EQ(VariantChangeType(&dest, &bad, 0, VT_R8), DISP_E_TYPEMISMATCH);
    ASSERT_EQ(dest.vt, VT_BSTR);
    EXPECT_STREQ(dest.bstrVal, L"keep me");

    _variant_t inPlace(L"2.75");
    // Source and destination are the same variant, so the number must be worked out before the
    // text it is read from is freed.
    ASSERT_EQ(VariantChangeType(&inPlace, &inPlace, 0, VT_R8), S_OK);
    EXPECT_EQ(inPlace.vt, VT_R8);
    EXPECT_EQ(inPlace.dblVal, 2.75);

    LONG target = 17;
    VARIANT ref;
    VariantInit(&ref);
    // The variant only points at target and owns nothing, so it needs no VariantClear.
    ref.vt = VT_BYREF | VT_I4;
    ref.plVal = &target;
    EXPECT_EQ(textOf(ref), L"17") << "references are followed";
}

TEST(VariantCopy, CopiesTextAndClearFreesIt) {
    _variant_t original(L"配电箱");
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &original), S_OK);
    // Two pointers, so clearing the copy frees its own text and leaves that of original alone.
    EXPECT_NE(copy.bstrVal, original.bstrVal);
    EXPECT_STREQ(copy.bstrVal, L"配电箱");
    EXPECT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(copy.vt, VT_EMPTY);
    VARIANT bad;
    VariantInit(&bad);
    // No such variant type exists, and VariantClear reports that instead of treating the content
    // as plain data.
    bad.vt = 0x7F;
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
}

TEST(VariantTime, DatesAndSystemTimes) {
    struct Case {
        WORD y, m, d, h, mi, s;
        double date;
    };
    // Before day zero the fraction still counts forward from midnight: -1.25 is day -1, 29
    // December 1899, at 6:00, and not six hours before that day.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1900, 1, 1, 6, 0, 0, 2.25},
        {1899, 12, 29, 6, 0, 0, -1.25},
        {2024, 2, 29, 12, 0, 0, 45351.5},
        {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const Case& c : cases) {
        // The zero between month and day is the day of the week, which the conversion does not
        // need.
        SYSTEMTIME st = {c.y, c.m, 0, c.d, c.h, c.mi, c.s, 0};
        // Not a date of the table, so a call that wrote nothing would be noticed even in the row
        // that expects 0.0.
        double date = -99;
        ASSERT_TRUE(SystemTimeToVariantTime(&st, &date)) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_DOUBLE_EQ(date, c.date);
        SYSTEMTIME back = {};
        ASSERT_TRUE(VariantTimeToSystemTime(c.date, &back));
        EXPECT_EQ(back.wYear, c.y);
        EXPECT_EQ(back.wMonth, c.m);
        EXPECT_EQ(back.wDay, c.d);
        EXPECT_EQ(back.wHour, c.h);
    }
    // Holds 29 February 2023, a day that does not exist because 2023 is no leap year.
    SYSTEMTIME feb30 = {2023, 2, 0, 29, 0, 0, 0, 0};
    double date;
    EXPECT_FALSE(SystemTimeToVariantTime(&feb30, &date));
    SYSTEMTIME st;
    ASSERT_TRUE(VariantTimeToSystemTime(45294.0, &st));
    EXPECT_EQ(st.wDayOfWeek, 3) << "3 January 2024 was a Wednesday";
    // Day zero is the 30th, so rounding up to the full second carries into the 31st.
    ASSERT_TRUE(VariantTimeToSystemTime(1.0 - 0.1 / 86400, &st));
    EXPECT_EQ(st.wDay, 31) << "a time a tenth of a second before midnight rounds into the next day";

    EXPECT_EQ(VarDateFromStr(L"2024/1/3 12:00", LOCALE_USER_DEFAULT, 0, &date), S_OK);
    EXPECT_DOUBLE_EQ(date, 45294.5);
    EXPECT_EQ(VarDateFromStr(L"2024年1月3日", LOCALE_USER_DEFAULT, 0, &date), S_OK);
    EXPECT_DOUBLE_EQ(date, 45294.0);
    EXPECT_EQ(VarDateFromStr(L"2023-02-29", LOCALE_USER_DEFAULT, 0, &date), DISP_E_TYPEMISMATCH);
    // The prefix means afternoon, so 3:30 becomes 15.5 hours, and without a date the value is just
    // that fraction of day zero.
    EXPECT_EQ(VarDateFromStr(L"下午 3:30", LOCALE_USER_DEFAULT, 0, &date), S_OK);
    EXPECT_DOUBLE_EQ(date, 15.5 / 24);
}

TEST(VariantT, ExtractionConvertsOrThrows) {
    _variant_t text(L"12.5");
    EXPECT_EQ((double)text, 12.5);
    // The cast to double before it worked on a copy, so text still holds the string here.
    EXPECT_EQ((long)text, 12) << "banker's rounding of 12.5";
    _variant_t word("宋体");  // GBK literal
    EXPECT_STREQ(static_cast<const wchar_t*>((_bstr_t)word), L"宋体");
    try {
        (void)(long)word;
        FAIL() << "text that is no number converted";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
        EXPECT_STREQ(e.ErrorMessage(), "类型不匹配。");
    }
    // 5000000000 is above 2147483647, the largest VT_I4, so the constructor has to choose the
    // wider type by value.
    _variant_t big(5000000000L);
    EXPECT_EQ(big.vt, VT_I8) << "a long beyond 32 bits is not cut";
    _variant_t omitted(DISP_E_PARAMNOTFOUND, VT_ERROR);
    EXPECT_TRUE(omitted == vtMissing);
    // The types are compared as well as the values, so no conversion makes the two ones equal.
    EXPECT_FALSE(_variant_t(1) == _variant_t((short)1)) << "values of different types differ";
    EXPECT_EQ(typed(VT_I2, 3.0).vt, VT_I2);
}
