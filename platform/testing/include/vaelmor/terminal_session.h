// cadhost at a person's terminal: the program runs on a pseudo-terminal of
// its own, so that readline edits the lines, the Escape key and Ctrl-C
// arrive as keys, and the host asks as it asks a person. A test types
// keys, waits for the text the console shows (never for a fixed time), and
// reads what was shown with the terminal's control sequences taken out.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vaelmor::testing {

class TerminalSession {
public:
    // Starts the cadhost of installTree() with the arguments (its drawing,
    // --load ...), in a fresh folder (folder()), on a terminal of 200
    // columns.
    explicit TerminalSession(const std::vector<std::string>& arguments);
    // Ends a program still running (SIGKILL).
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Keys as bytes (UTF-8): "\x1b" is the Escape key, "\x03" Ctrl-C,
    // "\x04" Ctrl-D. line() types a line and Enter.
    void type(const std::string& keys);
    void line(const std::string& text) { type(text + "\r"); }

    // Waits until the console shows the text after what the last wait
    // found; false (and the test fails, with all that was shown) when it
    // does not within the time given.
    bool waitFor(const std::string& utf8, int seconds = 30);
    // The same for a text that must come before another: the position of
    // the text in output(), std::string::npos when it did not show.
    size_t positionOf(const std::string& utf8) const;

    // Waits for the program to end; its exit status (-1 when it did not
    // end in time, 128 + n when signal n ended it).
    int finish(int seconds = 30);
    void signal(int signalNumber);

    // Everything shown so far, without the terminal's control sequences
    // and carriage returns.
    std::string output() const;
    const std::string& folder() const { return folder_; }

private:
    void readAvailable(int waitMs);

    std::string folder_;        // the program's current folder (Linux, final "/")
    pid_t pid_ = -1;            // the program
    int master_ = -1;           // our side of its terminal
    std::string shown_;         // what it wrote, cleaned
    std::string raw_;           // bytes not yet cleaned (a control sequence cut in two)
    size_t mark_ = 0;           // where the next wait looks from
    int status_ = -1;           // its exit status once it ended
};

}  // namespace vaelmor::testing
