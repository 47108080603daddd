// The export mark of the CAD utility library: its classes are exported
// whole, so every class of cadutil carries CADUTIL_API.
#pragma once

#define CADUTIL_API __attribute__((visibility("default")))
