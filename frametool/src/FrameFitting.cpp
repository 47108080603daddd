// Fitting a frame to a dragged range; see frametool/FrameFitting.h.
#include "frametool/FrameFitting.h"

#include <algorithm>
#include <cmath>

namespace frametool {

// Picks the frame whose scaled width is nearest a dragged range and finds its base point.
// ChooseFrameForRange takes the first and last entries as narrowest and widest, so the list must
// be sorted here first.
void SortFrameList(std::vector<FrameSize>& frames) {
    std::stable_sort(frames.begin(), frames.end(), [](const FrameSize& a, const FrameSize& b) {
        if (a.width != b.width) return a.width < b.width;
        return a.height < b.height;
    });
}

// Returns an index, or -1 for an empty list. With ratio 100, widths 297, 420, 594 and dx 40000 the
// differences are 10300, 2000 and 19400, giving 1.
int ChooseFrameForRange(const std::vector<FrameSize>& frames, double ratio, double dx, double dy) {
    if (frames.empty()) return -1;
    if (ratio * frames.front().width >= dx) return 0;
    const int last = (int)frames.size() - 1;
    if (dx >= ratio * frames.back().width) return last;
    int best = 0;
    double bestWidth = std::fabs(ratio * frames[0].width - dx);
    double bestHeight = std::fabs(ratio * frames[0].height - dy);
    for (int i = 1; i <= last; ++i) {
        double w = std::fabs(ratio * frames[i].width - dx);
        double h = std::fabs(ratio * frames[i].height - dy);
        // Height decides only between equal width differences; a full tie keeps the earlier frame.
        if (w < bestWidth || (w == bestWidth && h < bestHeight)) {
            best = i;
            bestWidth = w;
            bestHeight = h;
        }
    }
    return best;
}

// Gives the lower left corner of a w by h frame spread from c1 towards c2: c1 (10,10), c2 (0,20)
// and w 5 give (5,10). A drag without width or height gives the origin.
OdGePoint3d FrameBasePoint(const OdGePoint3d& c1, const OdGePoint3d& c2, double w, double h) {
    if (c1.x == c2.x || c1.y == c2.y) return OdGePoint3d(0, 0, 0);
    const double x = c1.x < c2.x ? c1.x : c1.x - w;
    const double y = c1.y > c2.y ? c1.y - h : c1.y;
    if (c1.x < c2.x && c1.y < c2.y) return c1;
    return OdGePoint3d(x, y, 0);
}

}  // namespace frametool
