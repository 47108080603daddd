// The reading order of picked texts; see ReadingOrder.h.
#include "scribe/text/ReadingOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// A coordinate that is no number sorts last, so that the sorts keep an
// order whatever a drawing holds.
double SortKey(double v) { return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v; }

}  // namespace

std::vector<size_t> ReadingOrder(const std::vector<TextBand>& bands) {
    const size_t n = bands.size();
    // The rows: the texts from the highest top down, each joining the row
    // of the topmost text above it unless it lies wholly below that text's
    // band (its top at or below that bottom).
    std::vector<size_t> byTop(n);
    std::iota(byTop.begin(), byTop.end(), size_t(0));
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](size_t a, size_t b) { return SortKey(bands[a].top()) > SortKey(bands[b].top()); });
    std::vector<size_t> row(n, 0);
    size_t rows = 0, head = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = byTop[k];
        if (k == 0 || bands[i].top() <= bands[head].bottom()) {
            head = i;
            ++rows;
        }
        row[i] = rows;
    }
    // Then row by row, left to right, picking order among equal x.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (row[a] != row[b]) return row[a] < row[b];
        return SortKey(bands[a].x) < SortKey(bands[b].x);
    });
    return order;
}
