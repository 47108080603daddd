// The terminal's lines and keys, and the signals.
//
// readline takes a lone Escape for the start of a Meta key and joins it to
// what is typed next ("^[@click 1021" became "click 1021"), and Ctrl-C
// would end the host with the drawing unsaved. Here readline reads its
// keys through terminalKey: an Escape that nothing follows within a key
// sequence's time, and a Ctrl-C, end the line at once as a cancel, so the
// pending request is cancelled as the word ESC cancels it. SIGTERM and
// SIGHUP, and SIGINT in a script, only ask the host to stop: the command
// line cancels what waits and the session ends at its next input, keeping
// unsaved work (see runSession).
#include "terminal.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <readline/history.h>
#include <readline/readline.h>

#include "input_stream.h"
#include "vaelmor/codepage.h"

namespace vaelmor::host {

namespace {

// How long the bytes of one key sequence (an arrow key, Alt+x) may lie
// apart: a terminal sends them together, a person cannot type that fast.
constexpr int kKeySequenceMs = 50;

volatile sig_atomic_t interrupted = 0;     // a Ctrl-C not yet taken
volatile sig_atomic_t stopAsked = 0;       // the signal that asked to stop
volatile sig_atomic_t resized = 0;         // the terminal changed its size
bool interruptCancels = true;              // SIGINT is Ctrl-C of a person

enum class KeyCancel { None, Escape, Interrupt };
KeyCancel lineCancelled = KeyCancel::None;  // how the last line read ended

void onSignal(int signal) {
    if (signal == SIGWINCH) resized = 1;
    else if (signal == SIGINT && interruptCancels) interrupted = 1;
    else if (!stopAsked) stopAsked = signal;
}

// True when another byte arrives within a key sequence's time.
bool moreBytesSoon(int fd) {
    pollfd p{fd, POLLIN, 0};
    int r;
    do r = poll(&p, 1, kKeySequenceMs);
    while (r < 0 && errno == EINTR && !stopAsked && !interrupted);
    return r > 0;
}

// readline's key reader. A signal is awaited together with the key
// (ppoll with the signals let through only while it waits), so that one
// that comes just before the wait is not left until the next key.
int terminalKey(FILE* stream) {
    const int fd = fileno(stream);
    sigset_t caught, before;
    sigemptyset(&caught);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigaddset(&caught, s);
    for (;;) {
        sigprocmask(SIG_BLOCK, &caught, &before);
        if (stopAsked || interrupted) {
            lineCancelled = KeyCancel::Interrupt;
            interrupted = 0;
            sigprocmask(SIG_SETMASK, &before, nullptr);
            return '\n';
        }
        if (resized) {
            resized = 0;
            sigprocmask(SIG_SETMASK, &before, nullptr);
            rl_resize_terminal();
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ppoll(&p, 1, nullptr, &before);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return EOF;
        }
        unsigned char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return EOF;
        if (c == 0x1B && !moreBytesSoon(fd)) {
            lineCancelled = KeyCancel::Escape;
            return '\n';
        }
        return c;
    }
}

void setUpReadline() {
    static bool done = false;
    if (done) return;
    done = true;
    rl_readline_name = "cadhost";
    // The host's handlers answer the signals, readline's would end it.
    rl_catch_signals = 0;
    rl_catch_sigwinch = 0;
    rl_getc_function = terminalKey;
}

}  // namespace

void installSignalHandlers(bool personAtTerminal) {
    interruptCancels = personAtTerminal;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for a key must return to see the signal.
    action.sa_flags = 0;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
    if (personAtTerminal) sigaction(SIGWINCH, &action, nullptr);
}

int stopSignal() { return stopAsked; }

bool takeInterrupt() {
    if (!interrupted) return false;
    interrupted = 0;
    return true;
}

void dropInterrupt() { interrupted = 0; }

void requestStop(int signal) { stopAsked = signal; }

void clearStop() {
    stopAsked = 0;
    interrupted = 0;
}

bool TerminalLines::atTerminal() const { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

bool TerminalLines::nextLine(std::string& line, const std::string& prompt) {
    setUpReadline();
    std::string shown = gbkToUtf8(prompt);
    lineCancelled = KeyCancel::None;
    char* typed = readline(shown.c_str());
    if (stopAsked) {
        std::free(typed);
        return false;
    }
    if (lineCancelled != KeyCancel::None) {
        std::free(typed);
        line.assign(1, lineCancelled == KeyCancel::Escape ? kEscapeLine[0] : kInterruptLine[0]);
        return true;
    }
    if (!typed) return false;
    std::string utf8(typed);
    std::free(typed);
    if (!utf8.empty()) add_history(utf8.c_str());
    line = utf8ToGbk(utf8);
    return true;
}

}  // namespace vaelmor::host
