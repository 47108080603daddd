// The text parameters in the registry; see TextParameters.h.
#include "scribe/settings/TextParameters.h"

#include <cstring>

#include "AccessCommonRegValue.h"
#include "vaelmor/codepage.h"
#include "winerror.h"

// The style is "Standard", the name every drawing's first text style has.
// A profile that already holds another name (the old default "Stantard"
// among them) keeps it: the registry routine only writes a default where
// the value is missing or empty.
const char kDefaultTextStyle[] = "Standard";
const char kDefaultTextHeight[] = "2.8";
const char kDefaultEngTextHeight[] = "2.8";
const char kDefaultRowHeight[] = "5";
const char kDefaultWidthRatio[] = "0.75";
const char kDefaultTextBase[] = "0";

namespace {

const char kPhraseSubKey[] = "WBBJ";

// Values are read into 254 bytes with their terminating zero: a longer
// text could never be read back, and its reader would put the default in
// its place. Such a text is refused and the stored value kept.
const int kLongestText = 253;

CString readText(const char* name, const char* subKey, const CString& defaultText) {
    // Filled with the default first, so that a registry that cannot be
    // opened gives the default back.
    char text[kLongestText + 1] = {};
    std::memcpy(text, defaultText, vaelmor::gbkCutLength((LPCSTR)defaultText, kLongestText));
    AccessCommonRegValue(0, subKey, name, defaultText, text, nullptr, nullptr, 254);
    return CString(text);
}

double readReal(const char* name, const char* defaultText) {
    double value = atof(defaultText);
    AccessCommonRegValue(0, "", name, defaultText, nullptr, nullptr, &value);
    return value;
}

int writeText(const char* name, const char* subKey, const char* defaultText, CString text) {
    if (text.GetLength() > kLongestText) return ERROR_INVALID_PARAMETER;
    return AccessCommonRegValue(1, subKey, name, defaultText, text.GetBuffer(), nullptr, nullptr);
}

int writeReal(const char* name, const char* defaultText, double value) {
    return AccessCommonRegValue(1, "", name, defaultText, nullptr, nullptr, &value);
}

}  // namespace

CString KpRegGetTextStyle() { return readText("Style", "", kDefaultTextStyle); }

int KpRegSetTextStyle(CString style) { return writeText("Style", "", kDefaultTextStyle, style); }

double KpRegGetTextHeight() { return readReal("Height", kDefaultTextHeight); }
int KpRegSetTextHeight(double height) { return writeReal("Height", kDefaultTextHeight, height); }
double KpRegGetTextEngHeight() { return readReal("EngHeight", kDefaultEngTextHeight); }
int KpRegSetTextEngHeight(double height) { return writeReal("EngHeight", kDefaultEngTextHeight, height); }
double KpRegGetTextRowHei() { return readReal("RowHei", kDefaultRowHeight); }
int KpRegSetTextRowHei(double spacing) { return writeReal("RowHei", kDefaultRowHeight, spacing); }
double KpRegGetTextW2H() { return readReal("WidBiHei", kDefaultWidthRatio); }
int KpRegSetTextW2H(double ratio) { return writeReal("WidBiHei", kDefaultWidthRatio, ratio); }

int KpRegGetTextBase() {
    int value = atoi(kDefaultTextBase);
    AccessCommonRegValue(0, "", "Base", kDefaultTextBase, nullptr, &value, nullptr);
    return value;
}

int KpRegSetTextBase(int alignment) {
    return AccessCommonRegValue(1, "", "Base", kDefaultTextBase, nullptr, &alignment, nullptr);
}

CString KpRegGetTextCzFile(CString defaultFile) { return readText("czFile", kPhraseSubKey, defaultFile); }

int KpRegSetTextCzFile(CString file) { return writeText("czFile", kPhraseSubKey, file, file); }
