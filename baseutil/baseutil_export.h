// The export mark of the base utility library: its classes are exported
// whole, so every class of baseutil carries BASEUTIL_API.
#pragma once

#define BASEUTIL_API __attribute__((visibility("default")))
