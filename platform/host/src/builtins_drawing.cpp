// The built-in commands on the drawing. They join as the drawing library
// does; until then a session has no drawing and asks for none.
#include "builtins.h"
#include "session.h"

namespace vaelmor::host {

void registerDrawingCommands(Session&) {}

bool openStartingDrawing(Session& s, const std::string& name) {
    if (name.empty()) return true;
    s.fail("Cannot open " + name + ": this host has no drawing library yet.");
    return false;
}

}  // namespace vaelmor::host
