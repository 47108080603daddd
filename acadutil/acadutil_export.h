// The export mark of the library for the other CAD host: its classes are
// exported whole, so every class of acadutil carries ACADUTIL_API.
#pragma once

#define ACADUTIL_API __attribute__((visibility("default")))
