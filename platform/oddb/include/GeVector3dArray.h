// OdGeVector3dArray, an OdArray of OdGeVector3d.
#pragma once
#include "GeVector3d.h"
