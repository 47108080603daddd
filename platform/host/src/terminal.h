// The person at the terminal: lines read with readline, where the Escape
// key and Ctrl-C cancel as the word ESC does, and the signals that would
// otherwise end the host at once (SIGINT, SIGTERM, SIGHUP) turned into
// requests the command line answers at its next input.
#pragma once

#include <string>

namespace vaelmor::host {

// What TerminalLines gives for a key that is no text: the Escape key
// pressed alone, and Ctrl-C. LineInput makes both a cancel.
inline constexpr char kEscapeLine[] = "\x1b";
inline constexpr char kInterruptLine[] = "\x03";

// Catches SIGINT, SIGTERM and SIGHUP for the rest of the process. With a
// person at the terminal, SIGINT is Ctrl-C (a cancel); in a script it asks
// the host to stop, as SIGTERM and SIGHUP always do.
void installSignalHandlers(bool personAtTerminal);

// The signal that asked the host to stop (SIGTERM, SIGHUP, or SIGINT in a
// script); 0 while none has.
int stopSignal();

// True once for each Ctrl-C that came while no line was being read (a
// command at work): the next request it reaches is cancelled.
bool takeInterrupt();
// Forgets a Ctrl-C that no request took (the command it was meant for
// has ended).
void dropInterrupt();

// Tests that run sessions in their own process ask for a stop as the
// signal would.
void requestStop(int signal);
void clearStop();

}  // namespace vaelmor::host
