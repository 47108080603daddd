// KpStText: a single-line text of a template block, its string and position.
#pragma once

#include <afx.h>

#include "GePoint3d.h"
#include "equiplist/equiplist_export.h"

class EQUIPLIST_API KpStText {
public:
    CString text;          // the text string (GBK)
    OdGePoint3d position;  // its position point
};
