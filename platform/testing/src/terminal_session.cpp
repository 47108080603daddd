// The pseudo-terminal of a cadhost run (forkpty), read without blocking.
#include "vaelmor/terminal_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <cstdlib>

#include "vaelmor/testing.h"

namespace vaelmor::testing {

namespace {

// Milliseconds of a monotonic clock (<chrono> does not build with the
// suite's GBK execution character set).
long long nowMs() {
    // The monotonic clock does not jump when the system time is set, so the deadlines built on it
    // hold. 5 s and 250000000 ns give 5250.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// Takes the terminal's control sequences out of raw (CSI "ESC [ ... final",
// OSC "ESC ] ... BEL", two-byte "ESC x") and drops carriage returns; a
// sequence cut at the end stays in raw for the next read.
void clean(std::string& raw, std::string& shown) {
    size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\r' || c == '\a') {
            ++i;
            continue;
        }
        if (c != '\x1b') {
            shown += c;
            ++i;
            continue;
        }
        // A lone ESC at the end may be the start of any sequence, so it waits for the next bytes.
        if (i + 1 >= raw.size()) break;
        if (raw[i + 1] == '[') {
            // For "ESC[1;31mA", j starts at 2, passes "1;31" and stops at the final "m" (6); i
            // becomes 7 and "A" is shown.
            size_t j = i + 2;
            while (j < raw.size() && (unsigned char)raw[j] >= 0x20 && (unsigned char)raw[j] <= 0x3F) ++j;
            while (j < raw.size() && (unsigned char)raw[j] >= 0x20 && (unsigned char)raw[j] <= 0x2F) ++j;
            if (j >= raw.size()) break;
            i = j + 1;
        } else if (raw[i + 1] == ']') {
            const size_t end = raw.find('\a', i + 2);
            if (end == std::string::npos) break;
            i = end + 1;
        } else {
            i += 2;
        }
    }
    // After a break, i stands on the ESC of the unfinished sequence, so only what was dealt with
    // is erased.
    raw.erase(0, i);
}

}  // namespace

TerminalSession::TerminalSession(const std::vector<std::string>& arguments) : folder_(makeTempDir("terminal")) {
    // Made before the fork, so that the tree belongs to the test process and later runs share it.
    const std::string program = installTree() + "arx/cadhost";
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 200;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        // The child leaves by _exit, so the copied test process runs no exit handlers and flushes
        // no buffers twice. Status 126 means the folder could not be entered, 127 that the program
        // could not be started.
        if (chdir(folder_.c_str()) != 0) _exit(126);
        // A terminal readline knows, and none of the user's key bindings.
        setenv("TERM", "xterm", 1);
        setenv("INPUTRC", "/dev/null", 1);
        std::vector<char*> argv;
        // The pointers lead into words, which must stay unchanged until execv.
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    EXPECT_GT(pid_, 0) << "forkpty failed";
}

TerminalSession::~TerminalSession() {
    // A negative status_ means the program has not been waited for yet. Once it has, its pid may
    // belong to another process and must not be killed.
    if (pid_ > 0 && status_ < 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) close(master_);
}

// Waits at most waitMs for the first bytes, then takes whatever else is ready. The terminal is in
// blocking mode, so each further read needs a poll first. Once the program has gone, read fails
// and ends the loop, and what came before is still cleaned.
void TerminalSession::readAvailable(int waitMs) {
    if (master_ < 0) return;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        raw_.append(buffer, (size_t)n);
        pollfd again{master_, POLLIN, 0};
        if (poll(&again, 1, 0) <= 0) break;
    }
    clean(raw_, shown_);
}

void TerminalSession::type(const std::string& keys) {
    if (master_ < 0) return;
    size_t done = 0;
    while (done < keys.size()) {
        // The terminal may take only part of the keys, so the rest is offered again from done.
        const ssize_t n = write(master_, keys.data() + done, keys.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += (size_t)n;
    }
}

bool TerminalSession::waitFor(const std::string& utf8, int seconds) {
    const long long end = nowMs() + 1000LL * seconds;
    for (;;) {
        const size_t at = shown_.find(utf8, mark_);
        if (at != std::string::npos) {
            // Moving past the match makes each wait need a new occurrence: with "ab> cd> " shown,
            // two waits for "> " match at 2 and 6 and leave mark_ at 8.
            mark_ = at + utf8.size();
            return true;
        }
        if (nowMs() >= end) break;
        readAvailable(100);
        if (status_ < 0 && pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                // The program may have written more between the last read and its end, so that is
                // fetched before giving up; if the text is there, the next turn finds it.
                readAvailable(0);
                if (shown_.find(utf8, mark_) == std::string::npos) break;
            }
        }
    }
    ADD_FAILURE() << "the terminal did not show \"" << utf8 << "\"; it shows:\n" << shown_.substr(mark_)
                  << "\n(all of it:)\n" << shown_;
    return false;
}

// Searches from the start whatever mark_ is, so positions of different texts can be compared.
size_t TerminalSession::positionOf(const std::string& utf8) const { return shown_.find(utf8); }

int TerminalSession::finish(int seconds) {
    const long long end = nowMs() + 1000LL * seconds;
    while (status_ < 0 && nowMs() < end) {
        // Reading while waiting keeps the program from blocking on a full terminal buffer. When
        // time runs out the program is left running, and the destructor ends it.
        readAvailable(50);
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    readAvailable(0);
    return status_;
}

void TerminalSession::signal(int signalNumber) {
    if (pid_ > 0 && status_ < 0) kill(pid_, signalNumber);
}

std::string TerminalSession::output() const { return shown_; }

}  // namespace vaelmor::testing
