// The export mark of the result drawing library: its classes are exported
// whole (luxplan links them), so every class of luxpaint carries LUXPAINT_API.
#pragma once

#define LUXPAINT_API __attribute__((visibility("default")))
