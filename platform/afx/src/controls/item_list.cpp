// The item lists of list and combo boxes.
#include "item_list.h"

namespace vaelmor::user {

// Searches a list's items: the insertion point comes from a binary search, which needs them
// already sorted by compareNoCase, while lookups by text or data go once round the list.
int ItemList::sortedPosition(const std::string& text) const {
    int lo = 0, hi = count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (compareNoCase(items[(size_t)mid].text, text) <= 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

int ItemList::find(int start, const std::string& text, bool exact) const {
    int n = count();
    if (n == 0) return -1;
    // With 4 items, a start of 2 checks 3, 0, 1 and last 2 itself; -1 begins at 0.
    int first = (start < -1 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        const std::string& t = items[(size_t)i].text;
        if (exact ? equalNoCase(t, text) : startsWithNoCase(t, text)) return i;
    }
    return -1;
}

int ItemList::findData(int start, ULONG_PTR data) const {
    int n = count();
    if (n == 0) return -1;
    int first = (start < -1 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        if (items[(size_t)i].data == data) return i;
    }
    return -1;
}

}  // namespace vaelmor::user
