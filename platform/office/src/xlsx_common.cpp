// Shared pieces of the .xlsx reader and writer.
#include "xlsx_common.h"

#include <cmath>

namespace vaelmor::office::xlsx {

namespace {

struct BuiltinFormat {
    int id;
    const wchar_t* code;
    bool portable;  // shows the same in every locale, so the id may be written
};

// Ids 14 and 22 and the East Asian ones depend on the locale; they read as
// a Chinese system shows them and are written as explicit codes.
const BuiltinFormat kBuiltins[] = {
    {0, L"General", true},
    {1, L"0", true},
    {2, L"0.00", true},
    {3, L"#,##0", true},
    {4, L"#,##0.00", true},
    {9, L"0%", true},
    {10, L"0.00%", true},
    {11, L"0.00E+00", true},
    {12, L"# ?/?", true},
    {13, L"# ?\?/?\?", true},
    {14, L"yyyy/m/d", false},
    {15, L"d-mmm-yy", true},
    {16, L"d-mmm", true},
    {17, L"mmm-yy", true},
    {18, L"h:mm AM/PM", true},
    {19, L"h:mm:ss AM/PM", true},
    {20, L"h:mm", true},
    {21, L"h:mm:ss", true},
    {22, L"yyyy/m/d h:mm", false},
    {27, L"yyyy\"年\"m\"月\"", false},
    {28, L"m\"月\"d\"日\"", false},
    {29, L"m\"月\"d\"日\"", false},
    {30, L"m-d-yy", false},
    {31, L"yyyy\"年\"m\"月\"d\"日\"", false},
    {32, L"h\"时\"mm\"分\"", false},
    {33, L"h\"时\"mm\"分\"ss\"秒\"", false},
    {34, L"上午/下午h\"时\"mm\"分\"", false},
    {35, L"上午/下午h\"时\"mm\"分\"ss\"秒\"", false},
    {36, L"yyyy\"年\"m\"月\"", false},
    {37, L"#,##0 ;(#,##0)", true},
    {38, L"#,##0 ;[Red](#,##0)", true},
    {39, L"#,##0.00;(#,##0.00)", true},
    {40, L"#,##0.00;[Red](#,##0.00)", true},
    {45, L"mm:ss", true},
    {46, L"[h]:mm:ss", true},
    {47, L"mmss.0", true},
    {48, L"##0.0E+0", true},
    {49, L"@", true},
    {50, L"yyyy\"年\"m\"月\"", false},
    {51, L"m\"月\"d\"日\"", false},
    {52, L"yyyy\"年\"m\"月\"", false},
    {53, L"m\"月\"d\"日\"", false},
    {54, L"m\"月\"d\"日\"", false},
    {55, L"上午/下午h\"时\"mm\"分\"", false},
    {56, L"上午/下午h\"时\"mm\"分\"ss\"秒\"", false},
    {57, L"yyyy\"年\"m\"月\"", false},
    {58, L"m\"月\"d\"日\"", false},
};

double digitWidth(const FontStyle& font) { return std::max(1.0, std::round(font.size * 96.0 / 72.0 * 0.5)); }

}  // namespace

std::wstring builtinFormat(int id) {
    for (const BuiltinFormat& f : kBuiltins)
        if (f.id == id) return f.code;
    return L"";
}

int builtinFormatId(std::wstring_view code) {
    for (const BuiltinFormat& f : kBuiltins)
        if (f.portable && code == f.code) return f.id;
    if (code == L"general" || code == L"GENERAL") return 0;
    return -1;
}

double fileColumnWidth(double characters, const FontStyle& font) {
    double mdw = digitWidth(font);
    return std::trunc((characters * mdw + 5) / mdw * 256) / 256;
}

double charactersFromFileWidth(double fileWidth, const FontStyle& font) {
    double mdw = digitWidth(font);
    double pixels = std::trunc(fileWidth * mdw + 0.5);
    double characters = std::trunc((pixels - 5) / mdw * 100 + 0.5) / 100;
    return characters > 0 ? characters : 0;
}

}  // namespace vaelmor::office::xlsx
