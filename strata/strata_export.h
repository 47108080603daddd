// The export mark of the layer standard library: its classes are exported
// whole, so every class of strata carries STRATA_API.
#pragma once

#define STRATA_API __attribute__((visibility("default")))
