// The commands that open the module's four modeless dialogs (the text
// window, the parameter, options and phrase dialogs), and their freeing
// when the module unloads. Each dialog has at most one instance, kept in
// its pointer of the module globals.
#pragma once

// Unload: the phrase dialog (its window destroyed when still open), then
// the text window, the parameter and the options dialog, each freed with
// its window and its pointer cleared.
void FreeModuleDialogs();

class IncrementDlg;

// The increment dialog while its window is open, else null.
IncrementDlg* OpenIncrementDialog();
// The increment dialog shown restored and made active, made first from the
// module's resources (its form by the copy mode) when it has no window,
// and the keyboard focus handed back to the host's main window for the
// drag; null when it could not be made.
IncrementDlg* ShowIncrementDialog();
// Its window destroyed when open (the dialog keeps its values in
// "scribe.ini" and frees itself); the pointer null afterwards.
void CloseIncrementDialog();
