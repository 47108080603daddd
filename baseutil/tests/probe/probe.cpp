// A module of the tests' own: copied into an install tree and loaded, it
// tells its instance handle, as a module of the suite passes its own to
// KpCommon to find its folders.
#include <windows.h>

extern "C" __attribute__((visibility("default"))) HINSTANCE ProbeInstance() { return vaelmor::thisModule(); }
