// OdGeDoubleArray, an OdArray of double.
#pragma once
#include "OdArray.h"
