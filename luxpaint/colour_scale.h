// The scale of a result drawing: 99 levels over the illuminance range and
// 99 colours derived from a tone's two colours, colour k for level k (the
// second colour at the low end, the first at the high end), and the band
// of a value on that scale.
#pragma once

#include "CmColor.h"
#include "OdArray.h"
#include "luxpaint/KpStColor.h"

namespace luxpaint {

constexpr int kScaleSize = 99;

// minimum + i × |maximum − minimum| / 99 for i = 0 to 98: the last level
// lies 98/99 of the way, the maximum itself is no level.
void buildLevels(OdArray<double>& levels, double minimum, double maximum);

// A colour component held to 0 ... 255. Components of a tone that run past
// either end stop there: taken as their low eight bits, as they once were,
// a blue of 255 + 5 became 4, so that the lowest values of a map were drawn
// in its brightest blue and a black ring parted its two halves.
int saturated(int component);

// The 99 colours of a tone as true colours, each component saturated.
// "黑白色系" runs from the second colour by steps of 2 and 3 (243 in all)
// and ends at the first; any other tone rises from the second colour in 49
// steps of 5 in the components the second colour has, then rises from the
// first colour less 245 towards it in the components where the first is
// below 255, and ends at it. A tone brightens steadily over both halves
// when each component is either small in the second colour and 255 in the
// first, or 0 in the second and near 255 in the first (the shipped tones
// are so).
void buildColours(OdArray<OdCmColor>& colours, const KpStColor& tone);

// The band of a value: the index of the first level above it, or -1 when
// it is not below the last level.
int bandOf(const OdArray<double>& levels, double value);

// The 黑白色系 tone, compared without regard to case.
bool isGreyTone(const CString& toneName);

}  // namespace luxpaint
