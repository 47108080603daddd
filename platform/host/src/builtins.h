// The host's own commands: what a script needs around the suite's modules.
#pragma once

#include <functional>
#include <string>

namespace vaelmor::host {

class Session;

// Mounts every built-in command (group "CADHOST").
void registerBuiltinCommands(Session& session);

// Mounts the commands of one topic; registerBuiltinCommands calls them all.
void registerModuleCommands(Session& session);    // APPLOAD, ARX, QUIT
void registerViewCommands(Session& session);      // ZOOM, and VIEWSIZE and VIEWCTR
void registerDrawingCommands(Session& session);   // OPEN, NEW, CLOSE, SAVE, SAVEAS, PNG, REDRAW, REGEN, INSERT, EXPLODE, MTEDIT
void registerHelpCommands(Session& session);      // HELP, ?
void registerEditCommands(Session& session);      // -LAYER (LAYER), ATTEDIT

// Mounts a built-in command of the group "CADHOST".
void mountBuiltin(Session& session, const char* name, std::function<void()> command);

// Asks for a name that may hold blanks (a file, a module); quotes around
// it are dropped. "" when the answer was empty or cancelled.
std::string askTypedName(const char* prompt);

// SAVE: the drawing under its file's name, else under a name asked for.
// False when it was not saved (refused, failed, or no name given).
bool saveDrawing(Session& session);

// Before the drawing goes (QUIT, OPEN, NEW, CLOSE), a person at the
// terminal is asked about unsaved changes, as a CAD host asks: "Save
// changes to NAME? [Yes/No/Cancel] <Yes>". Yes saves (under a name asked
// for when the drawing has none). In a script, or with nothing unsaved,
// nothing is asked and the drawing may go.
enum class UnsavedChanges {
    MayGo,          // nothing unsaved, a script, saved, or No
    Cancelled,      // Cancel, or Escape
    NotSaved,       // Yes, and the save did not happen (refused, failed, no name)
    TerminalEnded,  // the terminal gave the end of input for the answer
};
UnsavedChanges askAboutUnsavedChanges(Session& session);

// What QUIT does at a terminal with unsaved work, and what the end of a
// session stopped by a signal does: the drawing written into a recovery
// file beside it, and the console says where.
void keepUnsavedWork(Session& session);

// Opens the drawing named on the command line (Windows or Linux path, UTF-8),
// or a new one when the name is empty; false with a message when it fails,
// and then a new drawing stands in its place.
bool openStartingDrawing(Session& session, const std::string& utf8Name);

}  // namespace vaelmor::host
