// A stand-in for the host module holderscan.arx, which lies outside the
// suite: it only says when it is loaded and unloaded, so that the tests
// see the frame definition page take it out and put it back.
#include "sds.h"

extern "C" {

__attribute__((visibility("default"))) void ExModuleLoad() { sds_printf("\n[holderscan loaded]\n"); }
__attribute__((visibility("default"))) void ExModuleUnload() { sds_printf("\n[holderscan unloaded]\n"); }

}  // extern "C"
