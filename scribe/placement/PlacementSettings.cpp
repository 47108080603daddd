// The settings of a text placement; see PlacementSettings.h.
#include "scribe/placement/PlacementSettings.h"

#include "DbDatabase.h"
#include "KpScale.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/settings/TextParameters.h"
#include "scribe/text/CharClasses.h"

namespace {

// Collects the stored text parameters into one PlacementSettings in drawing units. Heights and row
// spacing are multiplied by the drawing's scale ratio, the block angle goes from degrees to
// radians, and the UCS axes are read only when there is a database.
const double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

double PlacementSettings::HeightFor(const char* line) const {
    return HasNonAsciiChars(line) ? chineseHeight : englishHeight;
}

double ScaleRatioOf(OdDbDatabase* db) {
    if (!db) return 1.0;
    const double arch = KpScale::GetArchScale(db);
    // Scales of 100 and 50 double the lengths; a zero divisor gives 1.
    return arch != 0.0 ? KpScale::GetDrawScale(db) / arch : 1.0;
}

PlacementSettings ResolvePlacementSettings(OdDbDatabase* db) {
    PlacementSettings s;
    s.scale = ScaleRatioOf(db);
    s.rotation = KpScale::GetBlockAngle() * kRadiansPerDegree;
    s.chineseHeight = KpRegGetTextHeight() * s.scale;
    s.englishHeight = KpRegGetTextEngHeight() * s.scale;
    s.rowSpacing = KpRegGetTextRowHei() * s.scale;
    s.widthFactor = KpRegGetTextW2H();
    s.base = KpRegGetTextBase();
    GetSymbolId(s.style, "TextStyle", KpRegGetTextStyle(), 0);
    // The id can still be null after this, so users of the style test it first.
    if (s.style.isNull()) GetSymbolId(s.style, "TextStyle", "STANDARD", 0);
    if (db) {
        s.ucsX = db->getUCSXDIR();
        s.ucsY = db->getUCSYDIR();
    }
    return s;
}
