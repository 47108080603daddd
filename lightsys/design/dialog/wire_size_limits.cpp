// The wire-size limits and the default breaker model; see wire_size_limits.h.
#include "wire_size_limits.h"

#include <cstdlib>
#include <string>

#include "KpSExpression.h"
#include "KpStr.h"
#include "lightsys/common/LsModuleGlobals.h"

namespace {

bool isDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The normalised size with each cross-section below the minimum replaced by
// the minimum's text and each above the maximum by the maximum's. A number
// is a cross-section when no "x" follows it (one that "x" follows is a
// count of cores or of cables).
CString clampSections(const CString& size, double minimum, const CString& minimumText, double maximum,
                      const CString& maximumText) {
    std::string text = size.GetString();
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!isDigitOrPoint(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && isDigitOrPoint(text[end])) ++end;
        std::string number = text.substr(i, end - i);
        bool isSection = end >= text.size() || text[end] != 'x';
        double value = std::atof(number.c_str());
        if (isSection && value < minimum) out += minimumText.GetString();
        else if (isSection && value > maximum) out += maximumText.GetString();
        else out += number;
        i = end;
    }
    return CString(out.c_str());
}

// The one cross-section of a limit, or false when it has none or several.
bool singleSection(const CString& limit, CString& text, double& value) {
    CStringArray sections;
    if (KpSExpression::GetStdList(sections, limit) != 1) return false;
    text = sections[0];
    value = std::atof(text);
    return true;
}

}  // namespace

void ClampWireSize(CString& result, CString wireType, CString size) {
    if (wireType.IsEmpty() || size.IsEmpty()) {
        result = size;
        return;
    }
    CString normal = KpSExpression::Normal(size);
    CStringArray sections;
    if (KpSExpression::GetStdList(sections, normal) < 1) {
        // Not a size of cores at all: kept as typed rather than emptied.
        result = size;
        return;
    }
    CString minimum = normal, maximum = normal;
    const LsModuleGlobals& g = lightsysGlobals;
    if (g.systemMode == kLsLightingMode || g.systemMode == kLsPowerMode) {
        int at = KpStr::FindStrInStrArr(g.wireTypes[g.systemMode], wireType, 1);
        if (at >= 0 && at < g.minWireSizes[g.systemMode].GetSize() && at < g.maxWireSizes[g.systemMode].GetSize()) {
            minimum = g.minWireSizes[g.systemMode][at];
            maximum = g.maxWireSizes[g.systemMode][at];
        }
    }
    CString minimumText, maximumText;
    double minimumValue = 0, maximumValue = 0;
    if (!singleSection(KpSExpression::Normal(minimum), minimumText, minimumValue) ||
        !singleSection(KpSExpression::Normal(maximum), maximumText, maximumValue)) {
        result = normal;
        return;
    }
    result = clampSections(normal, minimumValue, minimumText, maximumValue, maximumText);
}

void FilterWireSizes(CStringArray& out, CString wireType, const CStringArray& sizes) {
    out.RemoveAll();
    if (wireType.IsEmpty() || sizes.IsEmpty()) out.Append(sizes);
    for (INT_PTR i = 0; i < sizes.GetSize(); ++i) {
        CString clamped;
        ClampWireSize(clamped, wireType, sizes[i]);
        if (clamped == sizes[i]) out.Add(sizes[i]);
    }
    KpStr::RemoveSameStr(out, 1);
}

int DefaultModelIndex(const CStringArray& models, CString componentCode) {
    if (componentCode.Find("LHA") < 0) return 0;
    int at = KpStr::FindStrInStrArr(models, kLsDefaultBreakerModel, 0);
    return at >= 0 ? at : 0;
}
