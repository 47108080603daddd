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

// Prints GBK text on that console: what the platform says of its own
// accord (a file it kept for the user) lands where the host's command
// line shows it, in its place among the prompts and echoes.
void printOnShellConsole(const std::string& gbk);

}  // namespace vaelmor
