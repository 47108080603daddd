// Safe arrays as a 2-D range of values travels: bounds from 1, the first
// index varying fastest, deep copies, and refusal of bad indexes and of
// destroying a locked array.
#include <gtest/gtest.h>

#include "comdef.h"

namespace {

// Each bound is a count followed by a lower bound, so 2 rows and 3 columns give the indexes 1 to 2
// and 1 to 3. The caller owns the array.
SAFEARRAY* rangeOfVariants(ULONG rows, ULONG columns) {
    SAFEARRAYBOUND bounds[2] = {{rows, 1}, {columns, 1}};
    return SafeArrayCreate(VT_VARIANT, 2, bounds);
}

}  // namespace

TEST(SafeArray, TwoDimensionalRangeOfValues) {
    SAFEARRAY* psa = rangeOfVariants(2, 3);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(psa), 2u);
    LONG lo, hi;
    // Dimensions are numbered from 1 here: 1 is the rows, 2 the columns, and 3 does not exist in
    // this array.
    ASSERT_EQ(SafeArrayGetUBound(psa, 1, &hi), S_OK);
    EXPECT_EQ(hi, 2);
    ASSERT_EQ(SafeArrayGetUBound(psa, 2, &hi), S_OK);
    EXPECT_EQ(hi, 3);
    ASSERT_EQ(SafeArrayGetLBound(psa, 2, &lo), S_OK);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(SafeArrayGetLBound(psa, 3, &lo), DISP_E_BADINDEX);
    VARTYPE vt;
    SafeArrayGetVartype(psa, &vt);
    EXPECT_EQ(vt, VT_VARIANT);

    for (LONG r = 1; r <= 2; ++r)
        for (LONG c = 1; c <= 3; ++c) {
            // The row comes first, and the value r * 10 + c names its own place, so 23 can only be
            // row 2, column 3.
            LONG at[2] = {r, c};
            _variant_t v(r * 10 + c);
            ASSERT_EQ(SafeArrayPutElement(psa, at, &v), S_OK);
        }
    // The first index varies fastest in memory: (1,1) (2,1) (1,2) ...
    VARIANT* data;
    ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&data)), S_OK);
    EXPECT_EQ(data[0].lVal, 11);
    EXPECT_EQ(data[1].lVal, 21);
    // With 2 rows, (r, c) lies at (r - 1) + (c - 1) * 2, so (1,2) is at 2.
    EXPECT_EQ(data[2].lVal, 12);
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED) << "a locked array is not destroyed";
    // Gives back the lock taken by SafeArrayAccessData, without which the final destroy would be
    // refused too.
    SafeArrayUnaccessData(psa);

    LONG outside[2] = {3, 1};
    VARIANT got;
    EXPECT_EQ(SafeArrayGetElement(psa, outside, &got), DISP_E_BADINDEX);
    LONG inside[2] = {2, 3};
    ASSERT_EQ(SafeArrayGetElement(psa, inside, &got), S_OK);
    EXPECT_EQ(got.lVal, 23);
    VariantClear(&got);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, VariantHoldingAnArrayCopiesDeeply) {
    SAFEARRAY* psa = rangeOfVariants(1, 2);
    LONG a[2] = {1, 1}, b[2] = {1, 2};
    _variant_t text(L"灯具");
    _variant_t number(2.5);
    SafeArrayPutElement(psa, a, &text);
    SafeArrayPutElement(psa, b, &number);
    _variant_t value;
    value.vt = VT_ARRAY | VT_VARIANT;
    // Hands the array over to value, whose Clear destroys it, so psa must not be destroyed
    // separately.
    value.parray = psa;

    _variant_t copy(value);
    ASSERT_NE(copy.parray, psa);
    value.Clear();  // frees the original and its texts
    VARIANT got;
    ASSERT_EQ(SafeArrayGetElement(copy.parray, a, &got), S_OK);
    EXPECT_EQ(got.vt, VT_BSTR);
    EXPECT_STREQ(got.bstrVal, L"灯具");
    VariantClear(&got);

    _variant_t asText;
    EXPECT_EQ(VariantChangeType(&asText, &copy, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
}

TEST(SafeArray, BstrElementsAreCopiedOnPutAndGet) {
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, 2);
    BSTR mine = SysAllocString(L"甲");
    LONG i = 0;
    // A BSTR is passed as itself, not by its address as a VARIANT is; reading it back does take an
    // address.
    ASSERT_EQ(SafeArrayPutElement(psa, &i, mine), S_OK);
    SysFreeString(mine);  // the array holds its own copy
    BSTR got = nullptr;
    ASSERT_EQ(SafeArrayGetElement(psa, &i, &got), S_OK);
    EXPECT_STREQ(got, L"甲");
    // The text read back is a copy that belongs to the caller.
    SysFreeString(got);
    SafeArrayDestroy(psa);
}
