// The caption of the suite's message boxes, "Vaelmor软件", and the name its
// dialog titles end in. It is defined once, in a source of this library,
// so that the bytes are the GBK ones of the build's text rule whatever the
// options of the module that shows them.
#pragma once

#include "baseutil_export.h"

extern BASEUTIL_API const char kVaelmorCaption[];  // "Vaelmor软件"
