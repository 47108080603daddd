// The host's command line as text: everything a command prints, the prompts
// and the echo of scripted answers go through here, as GBK, and leave for
// the terminal as UTF-8. A copy of what was printed is kept for the tests.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace vaelmor::host {

class Console {
public:
    // Prints GBK text.
    void write(std::string_view gbk);
    // Prints an answer read from a script after its prompt, as if typed.
    void echo(std::string_view gbk);
    // Prints text that ends its line ("*Cancel*"): what is printed next
    // starts on a line of its own.
    void writeEnded(std::string_view gbk);
    // Ends an open line (before the program exits or the terminal takes over).
    void finishLine();
    // What the prompt line holds since the last line break (GBK), so that the
    // terminal can show it as readline's prompt.
    std::string takeOpenLine();

    // The terminal progress bar.
    void progressStart();
    void progressAdd(int percent);
    void progressStop();

    // What was printed (GBK), for tests; clearTranscript forgets it.
    const std::string& transcript() const { return transcript_; }
    void clearTranscript() { transcript_.clear(); }
    // When false, nothing reaches stdout (tests that look at the transcript only).
    void setEcho(bool toStdout) { toStdout_ = toStdout; }
    // A person at the terminal: the open prompt line is held back from
    // stdout, for readline to show as its prompt.
    void setHoldPrompt(bool hold) { holdPrompt_ = hold; }

private:
    void emit(std::string_view gbk);
    void drawBar();

    std::string transcript_;        // everything printed, GBK, capped in size
    std::string openLine_;          // text after the last line break
    bool breakPending_ = false;     // an echoed answer ends its line before the next output
    bool toStdout_ = true;          // copy output to the terminal
    bool holdPrompt_ = false;       // keep the open line back for readline
    std::string heldBack_;          // the open line not yet on stdout (UTF-8)
    bool progressOn_ = false;       // between progressstart and progressstop
    int progress_ = 0;              // percent shown, 0..100
    int progressMarks_ = 0;         // tenths drawn on a terminal that is not a tty
};

// printf-style formatting with the suite's rounding (exact halves away from zero).
std::string formatText(const char* format, va_list args);

}  // namespace vaelmor::host
