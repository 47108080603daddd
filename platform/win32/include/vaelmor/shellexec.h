// Where ShellExecute says what it would open: no program is started on this
// platform, so the shell prints "[打开] <file>" (or "[打印] <file>") to a
// console of the caller's choice, by default the standard output as UTF-8.
// The window layer points it at its own console, so that a host session
// shows the line on its command line.
#pragma once

#include <functional>
#include <string>

namespace vaelmor {

// The console takes GBK text; an empty function restores the default.
void setShellConsole(std::function<void(const std::string& gbk)> write);

}  // namespace vaelmor
