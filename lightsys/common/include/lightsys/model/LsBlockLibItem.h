// LsBlockLibItem: one item of the block class file, a kind of equipment and
// the block code that stands for it ("自动开关:LHA1": blocks whose names
// begin with "LHA" are breakers).
#pragma once

#include <afx.h>

class LsBlockLibItem {
public:
    LsBlockLibItem();
    LsBlockLibItem(const LsBlockLibItem& other) = default;
    LsBlockLibItem& operator=(const LsBlockLibItem& other) = default;
    virtual ~LsBlockLibItem();

    CString kind;         // the equipment kind, the text before ":"
    CString blockPrefix;  // the block code without its last character
    CString tail;         // the last character of the block code; "1" in a new item
};
