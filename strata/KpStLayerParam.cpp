// KpStLayerParam: reading and writing one record line of the layer standard.
// Fields are split at the separator's one byte, found by whole characters,
// so that a GBK character whose second byte is "|" ("亅") stays in its field.
#include "KpStLayerParam.h"

#include <cstdlib>
#include <vector>

namespace {

// Fields per record line, so a valid line holds exactly nine separators. SaveAllData writes the
// fields in the order in which LoadAllData reads them by index, so the two must change together
// with this count.
const int kFieldCount = 10;

}  // namespace

KpStLayerParam::KpStLayerParam() : Separator("|"), ColorIndex(0), LineWeight(0) {}

KpStLayerParam::KpStLayerParam(const KpStLayerParam& other) = default;

KpStLayerParam& KpStLayerParam::operator=(const KpStLayerParam& other) = default;

KpStLayerParam::~KpStLayerParam() = default;

int KpStLayerParam::SaveAllData(CString& line) {
    // A record without a meaning is refused and the caller's line stays as it was.
    if (Mean.IsEmpty()) return 0;
    CString out = Mean;
    const CString* texts[] = {&MainClass, &SubClass, &LayerName, &LayerName2};
    for (const CString* text : texts) out += Separator + *text;
    CString number;
    number.Format("%d", ColorIndex);
    out += Separator + number + Separator + LineType;
    number.Format("%d", LineWeight);
    out += Separator + number + Separator + Extra1 + Separator + Extra2;
    line = out;
    return 1;
}

int KpStLayerParam::LoadAllData(CString line) {
    // Reading splits at the first byte of Separator only, while SaveAllData writes the whole
    // string.
    const char separator = ((LPCSTR)Separator)[0];
    if (separator == '\0') return 0;
    line.Replace('\t', ' ');
    std::vector<CString> fields;
    CString rest = line;
    for (int at = rest.Find(separator); at >= 0; at = rest.Find(separator)) {
        CString field = rest.Left(at);
        fields.push_back(field.Trim());
        rest = rest.Mid(at + 1);
        // Gives up early on an overlong line; one with exactly ten separators gets past this and
        // fails the count below with eleven fields.
        if ((int)fields.size() > kFieldCount) return 0;
    }
    // The text after the last separator is a field even when empty, so a line ending in "|" can
    // still be complete.
    fields.push_back(rest.Trim());
    if ((int)fields.size() != kFieldCount) return 0;

    // Members are assigned only after the count has passed, so a rejected line leaves the record
    // unchanged.
    Mean = fields[0];
    MainClass = fields[1];
    SubClass = fields[2];
    LayerName = fields[3];
    LayerName2 = fields[4];
    // Text that does not start with a number gives 0 here, and the line is still accepted.
    ColorIndex = std::atoi(fields[5]);
    LineType = fields[6];
    LineWeight = std::atoi(fields[7]);
    Extra1 = fields[8];
    Extra2 = fields[9];
    return 1;
}

// Separator is not compared.
int KpStLayerParam::operator==(const KpStLayerParam& other) const {
    return Mean == other.Mean && MainClass == other.MainClass && SubClass == other.SubClass &&
           LayerName == other.LayerName && LayerName2 == other.LayerName2 &&
           ColorIndex == other.ColorIndex && LineType == other.LineType &&
           LineWeight == other.LineWeight && Extra1 == other.Extra1 && Extra2 == other.Extra2;
}

int KpStLayerParam::operator!=(const KpStLayerParam& other) const {
    return !(*this == other);
}

int KpStLayerParam::IsSameType(const KpStLayerParam& other) const {
    return MainClass == other.MainClass && SubClass == other.SubClass;
}

// Compares the classes and the meaning; the two layer names play no part.
int KpStLayerParam::IsSameName(const KpStLayerParam& other) const {
    return IsSameType(other) && Mean == other.Mean;
}
