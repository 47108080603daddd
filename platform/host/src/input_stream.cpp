// Script lines, terminal lines and typed text, cut into answers.
#include "input_stream.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "terminal.h"
#include "vaelmor/codepage.h"

namespace vaelmor::host {

namespace {

// Checks structure only: the lead byte gives the sequence length and the bytes after it must have
// the form 10xxxxxx. Code point ranges are not examined, and empty text counts as valid.
bool isValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // n is 0 for a stray continuation byte or a lead byte of 0xF8 and above. The length test
        // must come before the inner loop, which would otherwise read past the end of a cut-off
        // sequence.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if (((unsigned char)s[i + k] >> 6) != 2) return false;
        i += n;
    }
    return true;
}

}  // namespace

ScriptLines::ScriptLines(std::string text) : text_(std::move(text)) {}

std::unique_ptr<ScriptLines> ScriptLines::fromFile(const std::string& linuxPath, std::string& error) {
    std::ifstream in(linuxPath, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + linuxPath;
        return nullptr;
    }
    std::ostringstream s;
    s << in.rdbuf();
    // Scripts are written in an editor's UTF-8; one that is not valid UTF-8
    // was saved in GBK, which is what the suite reads.
    std::string text = s.str();
    if (isValidUtf8(text)) text = utf8ToGbk(text);
    return std::make_unique<ScriptLines>(std::move(text));
}

bool ScriptLines::nextLine(std::string& line, const std::string&) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // After a last line without a line feed this lands one past the size, hence the >= test above.
    // For "a\nb" pos_ goes 0, 2, 4; for "a\n" it stops at 2, so a final line feed adds no empty
    // line.
    pos_ = end + 1;
    return true;
}

Answer LineInput::next(bool withBlanks, const std::string& prompt) {
    if (!inLine_) {
        if (dry_ || !source_ || !source_->nextLine(line_, prompt)) {
            // A script that has ended stays dry and is not read again, while a terminal is asked
            // anew on the next call.
            dry_ = !source_ || !source_->atTerminal();
            return {Answer::Dry, {}};
        }
        pos_ = 0;
        // These whole-line answers return with inLine_ still false, so the next call fetches a new
        // line.
        if (line_ == kEscapeLine || line_ == kInterruptLine) return {Answer::Cancel, line_};
        if (!line_.empty() && line_[0] == '@') return {Answer::UiAction, line_.substr(1)};
        if (line_.empty()) return {Answer::Text, {}};
        inLine_ = true;
    }
    // Without withBlanks, "A  B" gives "A", then an empty answer for the second blank, then "B".
    size_t end = withBlanks ? std::string::npos : line_.find(' ', pos_);
    Answer answer;
    if (end == std::string::npos) {
        answer.text = line_.substr(pos_);
        inLine_ = false;
    } else {
        answer.text = line_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // The line end right after a blank ends nothing more.
        if (pos_ >= line_.size()) inLine_ = false;
    }
    return answer;
}

bool TypedQueue::takeEscape(size_t& limit) {
    size_t at = bytes_.find(kEscape);
    if (at == std::string::npos) return false;
    size_t end = at;
    while (end < bytes_.size() && bytes_[end] == kEscape) ++end;
    bytes_.erase(at, end - at);
    // Only the part of the run below limit is subtracted. With two Escapes at 3 and 4 and a limit
    // of 4, min(2, 1) takes off 1 and leaves 3.
    if (at < limit) limit -= std::min(end - at, limit - at);
    return true;
}

bool TypedQueue::dropLeadingEscapes() {
    size_t n = 0;
    while (n < bytes_.size() && bytes_[n] == kEscape) ++n;
    bytes_.erase(0, n);
    return n > 0;
}

bool TypedQueue::next(bool withBlanks, size_t limit, Answer& answer, size_t& consumed) {
    if (limit > bytes_.size()) limit = bytes_.size();
    consumed = 0;
    if (limit == 0) return false;
    // Takes a single Escape, so a run of them gives one Cancel per call.
    if (bytes_[0] == kEscape) {
        bytes_.erase(0, 1);
        consumed = 1;
        answer = {Answer::Cancel, {}};
        return true;
    }
    size_t i = 0;
    for (; i < limit; ++i) {
        char c = bytes_[i];
        if (c == '\r' || c == '\n' || c == kEscape) break;
        if (c == ' ' && !withBlanks) break;
    }
    answer = {Answer::Text, bytes_.substr(0, i)};
    // An Escape ends the word but stays to cancel what follows.
    size_t take = (i < limit && bytes_[i] != kEscape) ? i + 1 : i;
    // The ending blank, CR or LF goes with the word: "C 5" gives "C" with consumed 2, and "5"
    // stays queued.
    bytes_.erase(0, take);
    consumed = take;
    return true;
}

}  // namespace vaelmor::host
