// The registry (declared in full once it is built).
#pragma once

#include "wintypes.h"
