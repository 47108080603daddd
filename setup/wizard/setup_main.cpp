// The installer's program file, "setup.exe" beside the suite's archives:
// its application object. Everything it does is in the wizard's library,
// which the tests drive in-process too.
#include "SetupApp.h"

CSetupApp theApp;
