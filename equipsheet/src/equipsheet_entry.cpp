// The library's load: the environment that its operations share is made
// when the library is loaded and goes with it.
#include "KpExcelMTbEnv.h"

namespace {

__attribute__((constructor)) void equipsheetAttach() { TheExcelMTbEnv(); }

}  // namespace
