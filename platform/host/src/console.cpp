// The command line's text output and the terminal progress bar.
#include "console.h"

#include <cstdio>
#include <unistd.h>

#include "vaelmor/codepage.h"
#include "vaelmor/format.h"

namespace vaelmor::host {

namespace {

// Enough for any session a test looks at; older text is dropped first.
constexpr size_t kTranscriptLimit = 4u << 20;

bool stdoutIsTerminal() {
    static const bool tty = isatty(STDOUT_FILENO) != 0;
    return tty;
}

}  // namespace

void Console::emit(std::string_view gbk) {
    if (gbk.empty()) return;
    transcript_.append(gbk);
    if (transcript_.size() > kTranscriptLimit) transcript_.erase(0, transcript_.size() - kTranscriptLimit / 2);
    size_t nl = gbk.rfind('\n');
    if (nl == std::string_view::npos) openLine_.append(gbk);
    else openLine_.assign(gbk.substr(nl + 1));
    if (!toStdout_) return;
    std::string utf8 = heldBack_ + gbkToUtf8(gbk);
    heldBack_.clear();
    if (holdPrompt_) {
        size_t cut = utf8.rfind('\n');
        heldBack_ = cut == std::string::npos ? utf8 : utf8.substr(cut + 1);
        utf8.resize(cut == std::string::npos ? 0 : cut + 1);
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

void Console::write(std::string_view gbk) {
    if (gbk.empty()) return;
    if (breakPending_ && gbk.front() != '\n') emit("\n");
    breakPending_ = false;
    emit(gbk);
}

void Console::echo(std::string_view gbk) {
    // An answer that follows another without a prompt between them (a
    // cursor move, then the click) stands on a line of its own.
    if (breakPending_) emit("\n");
    emit(gbk);
    breakPending_ = true;
}

void Console::writeEnded(std::string_view gbk) {
    write(gbk);
    breakPending_ = true;
}

void Console::finishLine() {
    if (breakPending_ || !openLine_.empty()) emit("\n");
    breakPending_ = false;
}

std::string Console::takeOpenLine() {
    std::string line = openLine_;
    // The terminal will show it again as the prompt of the line it reads.
    if (!transcript_.empty() && transcript_.size() >= line.size())
        transcript_.resize(transcript_.size() - line.size());
    openLine_.clear();
    heldBack_.clear();
    breakPending_ = false;
    return line;
}

// On a terminal the bar is redrawn in place; in a log it grows by one mark
// per tenth, so that a long loop leaves one short line, not thousands.
void Console::drawBar() {
    if (!toStdout_) return;
    if (stdoutIsTerminal()) {
        char line[64];
        int filled = progress_ / 5;
        std::string bar(filled, '#');
        bar.resize(20, '.');
        std::snprintf(line, sizeof line, "\r[%s] %3d%%", bar.c_str(), progress_);
        std::fputs(line, stdout);
    } else {
        while (progressMarks_ < progress_ / 10) {
            std::fputc('#', stdout);
            ++progressMarks_;
        }
    }
    std::fflush(stdout);
}

void Console::progressStart() {
    finishLine();
    progressOn_ = true;
    progress_ = 0;
    progressMarks_ = 0;
    if (toStdout_ && !stdoutIsTerminal()) std::fputc('[', stdout);
    drawBar();
}

void Console::progressAdd(int percent) {
    if (!progressOn_) return;
    if (percent > 0) progress_ = progress_ + percent > 100 ? 100 : progress_ + percent;
    drawBar();
}

void Console::progressStop() {
    if (!progressOn_) return;
    progressOn_ = false;
    if (toStdout_) {
        if (stdoutIsTerminal()) {
            progress_ = 100;
            drawBar();
            std::fputc('\n', stdout);
        } else {
            std::fputs("]\n", stdout);
        }
        std::fflush(stdout);
    }
}

std::string formatText(const char* format, va_list args) {
    if (!format) return {};
    return vaelmor::formatV(format, args);
}

}  // namespace vaelmor::host
