// The MFC collection templates: CArray, CList and CMap, with the element
// helpers SerializeElements, CompareElements and HashKey.
#pragma once

#include "afx.h"
#include "vaelmor/afx/array.h"
#include "vaelmor/afx/list.h"
#include "vaelmor/afx/map.h"
