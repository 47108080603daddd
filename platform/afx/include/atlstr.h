// The ATL name of the string header: CString (see cstringt.h).
#pragma once

#include "cstringt.h"
