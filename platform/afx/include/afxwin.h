// What the suite includes for MFC windows. For now the core of afx.h; the
// window classes join here.
#pragma once

#include "afx.h"
