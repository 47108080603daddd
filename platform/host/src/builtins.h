// The host's own commands: what a script needs around the suite's modules.
#pragma once

#include <string>

namespace vaelmor::host {

class Session;

// Mounts every built-in command (group "CADHOST").
void registerBuiltinCommands(Session& session);

// Mounts the commands of one topic; registerBuiltinCommands calls them all.
void registerModuleCommands(Session& session);    // APPLOAD, ARX, QUIT
void registerDrawingCommands(Session& session);   // OPEN, NEW, SAVE, SAVEAS, PNG, ZOOM, REDRAW, EXPLODE

// Opens the drawing named on the command line (Windows or Linux path), or a
// new one when the name is empty; false with a message when it fails.
bool openStartingDrawing(Session& session, const std::string& name);

}  // namespace vaelmor::host
