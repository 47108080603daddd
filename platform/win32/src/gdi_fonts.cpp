// The font enumeration: the fonts a Simplified-Chinese Windows install
// reports, in one fixed order, so that font lists come out the same on
// every machine (see wingdi.h). The faces are those of such an install;
// a face may come in several character sets, as Windows lists them.
#include <cstring>
#include <string>

#include "gdi_internal.h"
#include "vaelmor/codepage.h"

namespace {

struct InstalledFont {
    const char* face;  // GBK, as the suite names faces
    BYTE charSet;
    BYTE pitchAndFamily;
    DWORD type;        // TRUETYPE_FONTTYPE, RASTER_FONTTYPE, 0 a vector font
};

constexpr BYTE kFixedModern = FIXED_PITCH | FF_MODERN;
constexpr BYTE kVariableSwiss = VARIABLE_PITCH | FF_SWISS;
constexpr BYTE kVariableRoman = VARIABLE_PITCH | FF_ROMAN;
constexpr BYTE kVariableDecorative = VARIABLE_PITCH | FF_DECORATIVE;
constexpr BYTE kVariableScript = VARIABLE_PITCH | FF_SCRIPT;
constexpr DWORD kTrueType = TRUETYPE_FONTTYPE;

const InstalledFont kInstalled[] = {
    // The Chinese faces, and their vertical forms.
    {"宋体", GB2312_CHARSET, kFixedModern, kTrueType},
    {"宋体", ANSI_CHARSET, kFixedModern, kTrueType},
    {"@宋体", GB2312_CHARSET, kFixedModern, kTrueType},
    {"新宋体", GB2312_CHARSET, kFixedModern, kTrueType},
    {"@新宋体", GB2312_CHARSET, kFixedModern, kTrueType},
    {"黑体", GB2312_CHARSET, kFixedModern, kTrueType},
    {"@黑体", GB2312_CHARSET, kFixedModern, kTrueType},
    {"楷体", GB2312_CHARSET, kFixedModern, kTrueType},
    {"@楷体", GB2312_CHARSET, kFixedModern, kTrueType},
    {"仿宋", GB2312_CHARSET, kFixedModern, kTrueType},
    {"@仿宋", GB2312_CHARSET, kFixedModern, kTrueType},
    {"微软雅黑", GB2312_CHARSET, kVariableSwiss, kTrueType},
    {"微软雅黑", ANSI_CHARSET, kVariableSwiss, kTrueType},
    {"@微软雅黑", GB2312_CHARSET, kVariableSwiss, kTrueType},
    // Latin faces.
    {"Arial", ANSI_CHARSET, kVariableSwiss, kTrueType},
    {"Arial", 161, kVariableSwiss, kTrueType},  // Greek
    {"Arial", 204, kVariableSwiss, kTrueType},  // Cyrillic
    {"Arial Black", ANSI_CHARSET, kVariableSwiss, kTrueType},
    {"Times New Roman", ANSI_CHARSET, kVariableRoman, kTrueType},
    {"Times New Roman", 204, kVariableRoman, kTrueType},
    {"Courier New", ANSI_CHARSET, kFixedModern, kTrueType},
    {"Lucida Console", ANSI_CHARSET, kFixedModern, kTrueType},
    {"Tahoma", ANSI_CHARSET, kVariableSwiss, kTrueType},
    {"Verdana", ANSI_CHARSET, kVariableSwiss, kTrueType},
    {"Segoe UI", ANSI_CHARSET, kVariableSwiss, kTrueType},
    {"Calibri", ANSI_CHARSET, kVariableSwiss, kTrueType},
    {"Cambria", ANSI_CHARSET, kVariableRoman, kTrueType},
    {"Georgia", ANSI_CHARSET, kVariableRoman, kTrueType},
    {"Comic Sans MS", ANSI_CHARSET, kVariableScript, kTrueType},
    {"Impact", ANSI_CHARSET, kVariableSwiss, kTrueType},
    // Symbol faces, the window-frame glyphs among them.
    {"Symbol", SYMBOL_CHARSET, kVariableRoman, kTrueType},
    {"Wingdings", SYMBOL_CHARSET, VARIABLE_PITCH, kTrueType},
    {"Webdings", SYMBOL_CHARSET, kVariableRoman, kTrueType},
    {"Marlett", SYMBOL_CHARSET, kVariableDecorative, kTrueType},
    // Other scripts.
    {"MingLiU", CHINESEBIG5_CHARSET, kFixedModern, kTrueType},
    {"MS Gothic", SHIFTJIS_CHARSET, kFixedModern, kTrueType},
    {"MS Mincho", SHIFTJIS_CHARSET, kFixedModern, kTrueType},
    {"Gulim", HANGUL_CHARSET, kFixedModern, kTrueType},
    // Raster and vector fonts.
    {"System", GB2312_CHARSET, kVariableSwiss, RASTER_FONTTYPE},
    {"Fixedsys", GB2312_CHARSET, kFixedModern, RASTER_FONTTYPE},
    {"Terminal", OEM_CHARSET, kFixedModern, RASTER_FONTTYPE},
    {"MS Sans Serif", ANSI_CHARSET, kVariableSwiss, RASTER_FONTTYPE},
    {"MS Serif", ANSI_CHARSET, kVariableRoman, RASTER_FONTTYPE},
    {"Courier", ANSI_CHARSET, kFixedModern, RASTER_FONTTYPE},
    {"Small Fonts", ANSI_CHARSET, kVariableSwiss, RASTER_FONTTYPE},
    {"Modern", OEM_CHARSET, kVariableSwiss, 0},
    {"Roman", OEM_CHARSET, kVariableRoman, 0},
    {"Script", OEM_CHARSET, kVariableScript, 0},
};

bool sameFace(const char* a, const char* b) {
    // Face names are matched without regard to the case of Latin letters.
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'a' && x <= 'z') x = (char)(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = (char)(y - 'a' + 'A');
        if (x != y) return false;
    }
    return *a == *b;
}

// What the callback is handed for one font, at the height of 16 pixels.
void describe(const InstalledFont& f, LOGFONTA& lf, TEXTMETRICA& tm) {
    std::memset(&lf, 0, sizeof lf);
    std::memset(&tm, 0, sizeof tm);
    lf.lfHeight = 16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = f.charSet;
    lf.lfOutPrecision = f.type == TRUETYPE_FONTTYPE ? OUT_STROKE_PRECIS : OUT_STRING_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = f.pitchAndFamily;
    std::strncpy(lf.lfFaceName, f.face, LF_FACESIZE - 1);
    tm.tmHeight = 16;
    tm.tmAscent = 14;
    tm.tmDescent = 2;
    tm.tmAveCharWidth = 8;
    tm.tmMaxCharWidth = 16;
    tm.tmWeight = FW_NORMAL;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    // The low bit set means variable pitch; the family is the upper half.
    BYTE pitch = (f.pitchAndFamily & 3) == FIXED_PITCH ? 0 : TMPF_FIXED_PITCH;
    if (f.type == TRUETYPE_FONTTYPE) pitch |= TMPF_TRUETYPE | TMPF_VECTOR;
    if (f.type == 0) pitch |= TMPF_VECTOR;
    tm.tmPitchAndFamily = (BYTE)((f.pitchAndFamily & 0xF0) | pitch);
    tm.tmCharSet = f.charSet;
}

// Calls the callback for the fonts the test accepts; its last answer.
template <class Accept>
int enumerate(FONTENUMPROCA proc, LPARAM lParam, Accept accept) {
    int answer = 1;
    for (const InstalledFont& f : kInstalled) {
        if (!accept(f)) continue;
        LOGFONTA lf;
        TEXTMETRICA tm;
        describe(f, lf, tm);
        answer = proc(&lf, &tm, f.type, lParam);
        if (!answer) break;
    }
    return answer;
}

bool firstOfFamily(const InstalledFont& f) {
    for (const InstalledFont& g : kInstalled) {
        if (&g == &f) return true;
        if (std::strcmp(g.face, f.face) == 0) return false;
    }
    return true;
}

}  // namespace

extern "C" {

int WINAPI EnumFontFamiliesA(HDC, LPCSTR face, FONTENUMPROCA proc, LPARAM lParam) {
    if (!proc) return 0;
    if (!face || !*face) return enumerate(proc, lParam, firstOfFamily);
    return enumerate(proc, lParam, [face](const InstalledFont& f) { return sameFace(f.face, face); });
}

int WINAPI EnumFontFamilies(HDC hdc, LPCSTR face, FONTENUMPROCA proc, LPARAM lParam) {
    return EnumFontFamiliesA(hdc, face, proc, lParam);
}

int WINAPI EnumFontFamiliesExA(HDC, LPLOGFONTA logfont, FONTENUMPROCA proc, LPARAM lParam, DWORD flags) {
    if (!proc || !logfont || flags != 0) return 0;
    const std::string face(logfont->lfFaceName, strnlen(logfont->lfFaceName, LF_FACESIZE));
    const BYTE charSet = logfont->lfCharSet;
    return enumerate(proc, lParam, [&](const InstalledFont& f) {
        if (!face.empty() && !sameFace(f.face, face.c_str())) return false;
        return charSet == DEFAULT_CHARSET || f.charSet == charSet;
    });
}

int WINAPI EnumFontFamiliesEx(HDC hdc, LPLOGFONTA logfont, FONTENUMPROCA proc, LPARAM lParam, DWORD flags) {
    return EnumFontFamiliesExA(hdc, logfont, proc, lParam, flags);
}

}  // extern "C"
