// Where the copies of one placement of the increment copy (QMX_HZ_DZ) or
// of the copy (QMX_HZ_FZ) go, for the preview and the commit alike: from
// the base point towards the cursor, their number and step set by the
// increment dialog's 数量 and 间距, the spacing scaled by the drawing's
// ratio k. With 数量 alone the copies share the dragged distance (the
// spacing shown follows the cursor); with 间距 alone as many as fit follow
// each other (the count shown follows); with both the count at the scaled
// spacing. A placement that would divide by nothing, or has no direction,
// makes no copies and shows nothing back.
#pragma once

#include "GePoint3d.h"
#include "GeVector3d.h"

// At most this many copies a placement (a count typed larger, or a
// spacing that fits more, gives this many).
extern const int kMostCopies;

struct CopyLayoutInput {
    bool useCount = true;      // 数量
    bool useSpacing = false;   // 间距
    int count = 1;             // n
    double spacing = 1.0;      // s, before the ratio
    double ratio = 1.0;        // k: plot scale / condition-drawing scale
    // The copy's rule for both boxes with a count of 1: the one copy at the
    // largest whole number of spacings within the drag.
    bool copyForm = false;
};

struct CopyLayout {
    int copies = 0;                  // m; 0 for none
    double step = 0.0;               // d, drawing units
    OdGeVector3d direction;          // u
    bool spacingShown = false;       // the dialog's spacing becomes shownSpacing
    double shownSpacing = 0.0;
    bool countShown = false;         // the dialog's count becomes shownCount
    int shownCount = 0;

    // Copy i (1 .. copies): base + i·d·u.
    OdGePoint3d CopyAt(const OdGePoint3d& base, int i) const { return base + direction * (step * i); }
};

// The layout of a drag from base to drag. 数量 alone: m = n, d = L / n,
// the spacing shown trunc(d / k). 间距 alone: d = k·s, m = trunc(L / d),
// the count shown m. Both: m = n, d = k·s (the copy form with n = 1: one
// copy at trunc(L / (k·s)) spacings). None for neither box, n < 1, a
// spacing of 0 or less where it counts, a drag of no length, or a
// copy that would lie on its source; then nothing is shown back either.
CopyLayout LayOutCopies(const OdGePoint3d& base, const OdGePoint3d& drag, const CopyLayoutInput& in);
