// The word-list editor's program file, "arx\glossedit.exe": its
// application object. Everything it does is in the editor library, which
// the tests drive in-process.
#include "GlossEditApp.h"

CGlossEditApp theApp;
