// Splits Access SQL into tokens: blanks, comments, words, bracketed names,
// string literals in single or double quotes, #date# literals, numbers,
// parameters and operators. The translator works on these tokens only, so
// that a quote, a bracket or a "&" inside a literal or a name never looks
// like SQL to it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vaelmor::ado {

enum class TokenKind {
    Space,        // blanks, tabs and line ends
    Comment,      // -- to the line end, or /* ... */
    Word,         // keyword or plain name: letters, digits, "_", "$", any non-ASCII byte
    Bracketed,    // [name]; value is the name inside
    String,       // 'text' with doubled quotes; value is the text
    DoubleString, // "text": a string literal in Access SQL, not a name
    Date,         // #1/2/2008#; value is what stands between the signs
    Number,       // 12, 1.5, .5, 1E-3
    Parameter,    // ?
    Operator,     // ( ) , ; . = <> <= >= < > + - * / \ & ^ ! |
};

struct Token {
    TokenKind kind;
    std::string text;   // the token as written
    std::string value;  // name or literal content, unquoted; the text otherwise
    size_t offset;      // byte offset in the statement
};

// A statement that cannot be read or translated; the message names what and
// where, the caller adds the statement itself.
class TranslationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws TranslationError for an unterminated literal, name or comment.
std::vector<Token> tokenizeAccessSql(std::string_view sql);

// True when the token is the word w, compared without regard to ASCII case.
bool isWord(const Token& token, std::string_view w);

// Writes a text as an SQLite string literal, quotes doubled.
std::string quoteSqlString(std::string_view text);

// Writes a name in brackets. Names holding "]" are written in double quotes
// instead, which SQLite also takes as a name.
std::string bracketName(std::string_view name);

}  // namespace vaelmor::ado
