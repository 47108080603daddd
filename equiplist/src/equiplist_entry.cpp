// The library's load: the environment that its operations share is made
// when the library is loaded, so that the first call finds the SHX fonts
// and the technical-parameter template ready, and goes with the library.
#include "KpMTbEnv.h"

namespace {

__attribute__((constructor)) void equiplistAttach() { TheMTbEnv(); }

}  // namespace
