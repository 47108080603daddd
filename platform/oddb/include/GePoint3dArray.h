// OdGePoint3dArray, an OdArray of OdGePoint3d.
#pragma once
#include "GePoint3d.h"
