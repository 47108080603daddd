// The MFC collection classes the suite includes: CStringArray, CStringList,
// CDWordArray, CPtrArray, CObArray, the maps of strings and pointers, with
// POSITION (see vaelmor/afx/collections.h).
#pragma once

#include "afx.h"
#include "vaelmor/afx/collections.h"
