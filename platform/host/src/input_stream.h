// Where the answers of the command line come from, read as a user's typing:
// a blank or a line end ends a command name or an answer, except for a
// request that takes text with blanks, which only a line end ends.
//
//  - LineInput reads whole lines (a script file, a script text, or the
//    terminal through readline) and cuts them into answers. A line that
//    starts with "@" is a UI-driver action; an empty line is Enter.
//  - TypedQueue holds what sds_sendmessage and WM_COPYDATA typed: text,
//    Escape characters (cancel) and carriage returns (Enter).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vaelmor::host {

struct Answer {
    enum Kind {
        Text,       // a word or, for text requests, the rest of the line; "" is Enter
        Cancel,     // ESC; from the terminal, the Escape key or Ctrl-C (text kEscapeLine or kInterruptLine)
        UiAction,   // a line starting with "@" (text holds the line without the "@")
        Dry,        // the source has no more input
        Entity,     // an entity name handed over by sds_command
    };
    Kind kind = Text;
    std::string text;       // GBK
    long name[2] = {0, 0};  // Entity
};

// A source of lines: a script or the terminal.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its line end, or false at the end. prompt is the
    // open prompt line (GBK) for a terminal to show.
    virtual bool nextLine(std::string& line, const std::string& prompt) = 0;
    // True when lines come from a person, who sees prompts as they are typed.
    virtual bool interactive() const { return false; }
    // True when that person is at a terminal (not lines piped in), who can
    // be asked a question and waited for.
    virtual bool atTerminal() const { return false; }
};

// Lines of a script file or text. CR before a line end is dropped.
class ScriptLines : public LineSource {
public:
    explicit ScriptLines(std::string text);
    // Reads a whole file; false when it cannot be read.
    static std::unique_ptr<ScriptLines> fromFile(const std::string& linuxPath, std::string& error);
    bool nextLine(std::string& line, const std::string& prompt) override;

private:
    std::string text_;      // the script, GBK
    size_t pos_ = 0;        // start of the next line
};

// Lines typed at the terminal, with history and line editing (readline).
// The Escape key and Ctrl-C end a line as a cancel (see terminal.h), and
// the end of input (Ctrl-D) is not for good: a person can still answer.
class TerminalLines : public LineSource {
public:
    bool nextLine(std::string& line, const std::string& prompt) override;
    bool interactive() const override { return true; }
    bool atTerminal() const override;
};

// Cuts the lines of a source into answers.
class LineInput {
public:
    explicit LineInput(std::unique_ptr<LineSource> source) : source_(std::move(source)) {}
    // The next answer. withBlanks: the rest of the line is one answer.
    Answer next(bool withBlanks, const std::string& prompt);
    bool interactive() const { return source_ && source_->interactive(); }
    bool atTerminal() const { return source_ && source_->atTerminal(); }
    // True when the current line has been read to its end.
    bool atLineStart() const { return !inLine_; }

private:
    std::unique_ptr<LineSource> source_;
    std::string line_;      // the current line, GBK
    size_t pos_ = 0;        // next byte of line_ to read
    bool inLine_ = false;   // line_ still has answers
    bool dry_ = false;      // the source has ended (a terminal's end is never for good)
};

// Typed input waiting for the command line.
class TypedQueue {
public:
    static constexpr char kEscape = 0x1B;

    void append(const std::string& text) { bytes_ += text; }
    bool empty() const { return bytes_.empty(); }
    size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

    // True when an Escape waits anywhere in the queue; takes the first run
    // of Escape characters out of it. limit (the bytes the running command
    // may read) shrinks by what was taken from within it.
    bool takeEscape(size_t& limit);
    // Drops the Escapes at the front of the queue; true when there were any.
    bool dropLeadingEscapes();

    // The next answer from at most the first `limit` bytes, or false when
    // those hold none. An Escape gives Cancel, a blank, CR or LF ends a word
    // (only CR or LF with withBlanks); text at the very end also counts as
    // one, since nothing else would ever end it.
    bool next(bool withBlanks, size_t limit, Answer& answer, size_t& consumed);

private:
    std::string bytes_;     // GBK text, Escape and CR characters as typed
};

}  // namespace vaelmor::host
