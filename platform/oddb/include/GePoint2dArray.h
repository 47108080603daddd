// OdGePoint2dArray, an OdArray of OdGePoint2d.
#pragma once
#include "GePoint2d.h"
