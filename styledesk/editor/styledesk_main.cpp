// The style editor's program file, "arx\styledesk.exe": its application
// object. Everything it does is in the editor library, which the tests
// drive in-process.
#include "styledesk/editor/StyleDeskApp.h"

CStyleDeskApp theApp;
