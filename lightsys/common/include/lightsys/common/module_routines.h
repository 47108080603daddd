// The small module-wide routines that the design dialogs and the plan tools
// share: the start of the style editor with its wait, the library path of
// the current system mode, the current-document
// test, stepping box and circuit numbers, listing files, reading a list of
// lines and fitting a combo box's list to its widest entry.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CComboBox;
class OdApDocument;

// Starts the program with the command line (the style editor with
// " SETLUMQSYL") at the normal priority and returns once it has ended,
// asking for its exit code every 500 ms; the messages of the host's windows
// are answered meanwhile (PumpWaitingMessages). A program that cannot be
// started returns at once, without a word. A caller whose window must not
// take input meanwhile disables it around the call.
void RunProcessAndWait(CString program, CString commandLine);

// Answers the messages waiting in the queue: the posted ones dispatched,
// the windows painted.
void PumpWaitingMessages();

// kind 0 the component library drawing, 1 the typical-scheme library
// drawing, 2 the typical-scheme folder of the current system mode; any
// other kind or mode gives an empty text.
CString GetModeLibraryPath(int kind);

// The data files that the design and the analysis dialogs of the system
// mode need: the three databases, the standard and the block classes, then
// the mode's circuit templates (or scheme folder) and library drawings. 1
// when all are there; else 0 after a message box saying which kind is
// missing, and the dialog does not open.
int CheckModeDataFiles(int mode);

// The host's current document; null while no drawing is open.
OdApDocument* GetCurrentDocument();

// The next (up non-zero) or previous box or circuit number: HL1 up is HL2,
// 1a up is 1b, 1c up is 1a, 1号 up is 2号. A number that cannot be stepped
// comes back trimmed and otherwise unchanged; blanks give an empty text.
CString StepNumber(CString number, int up);

// Trims the text in place; 1 when something is left, else 0.
int IsNonBlank(CString& value);

// Appends the full path and the name (up to its first ".") of every entry
// of folder + pattern, and with recurse set, of every sub-folder's entries
// the same way. 1 when both lists are non-empty at the end, else 0.
int FindFilesByPattern(CString folder, CString pattern, CStringArray& paths, CStringArray& names, int recurse);

// Appends every line of the text file, left-trimmed, that is not empty
// then; the list is not cleared. 0 when the file cannot be opened, else 1.
int ReadTextLines(CStringArray& lines, CString path);

// Sets the width of the combo box's drop-down list to its widest entry
// (measured with the box's own device context) plus 5 pixels.
void FitComboDropWidth(CComboBox& combo);
