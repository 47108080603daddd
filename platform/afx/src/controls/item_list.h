// The items of a list box and of a combo box's list: texts with item data
// and selection marks, kept sorted when the control sorts. Sorting and
// searching fold the ASCII letters and otherwise compare bytes, so that GBK
// texts come in one fixed order (a hanzi's code order, which for the common
// hanzi is pinyin order), whatever the machine's locale.
#pragma once

#include <string>
#include <vector>

#include "../user/user_internal.h"

namespace vaelmor::user {

struct ListItem {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
};

class ItemList {
public:
    std::vector<ListItem> items;

    int count() const { return (int)items.size(); }
    bool valid(int i) const { return i >= 0 && i < count(); }

    // Where a new text goes in a sorted list: after the equal ones.
    int sortedPosition(const std::string& text) const;
    // The first item after `start` (-1: from the top), going round, whose
    // text starts with (or, exact, equals) the text, ignoring ASCII case;
    // -1 when none.
    int find(int start, const std::string& text, bool exact) const;
    // The same for items that hold no strings: by item data.
    int findData(int start, ULONG_PTR data) const;
};

}  // namespace vaelmor::user
