// The predefined hatch patterns the library knows, and the line families
// of a pattern as a hatch uses them: rotated by the hatch's angle and
// scaled by its scale.
#pragma once

#include <vector>

#include "GePoint2d.h"
#include "OdString.h"

namespace oddb {

// One family of parallel pattern lines: the lines through base + k x
// offset (k any integer) at the angle, each drawn with the dashes
// (positive a dash, negative a gap, zero a dot; none: solid lines).
struct HatchLineFamily {
    double angle = 0.0;        // radians
    OdGePoint2d base;
    OdGeVector2d offset;       // from one line to the next, in the hatch's plane
    std::vector<double> dashes;
};

// The families of a predefined pattern (metric sizes, as the patterns of
// a metric drawing), rotated by angle and scaled by scale about the
// origin. False for a name the table lacks and for "SOLID", which has no
// lines.
bool predefinedPattern(const OdString& name, double angle, double scale, std::vector<HatchLineFamily>& out);

// Whether the table knows the name ("SOLID" included).
bool isPredefinedPattern(const OdString& name);

// The families of a user-defined pattern: lines at the angle, the spacing
// apart, and a second family across them when doubled.
void userDefinedPattern(double angle, double spacing, bool doubled, std::vector<HatchLineFamily>& out);

}  // namespace oddb
