// The commands that open the module's four modeless dialogs (the text
// window, the parameter, options and phrase dialogs), and their freeing
// when the module unloads. Each dialog has at most one instance, kept in
// its pointer of the module globals.
#pragma once

// Unload: the phrase dialog (its window destroyed when still open), then
// the text window, the parameter and the options dialog, each freed with
// its window and its pointer cleared.
void FreeModuleDialogs();
