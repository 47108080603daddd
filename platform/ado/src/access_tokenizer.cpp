// The tokenizer of Access SQL; see access_tokenizer.h.
#include "access_tokenizer.h"

#include <cctype>

namespace vaelmor::ado {

namespace {

// Cuts a statement into tokens in one pass from left to right, choosing the kind of each token by
// its first character and, where needed, the one after it. Each byte lands in exactly one token,
// so the texts joined in order give the statement back, and the translator relies on this to emit
// what it left alone. The functions after the tokenizer compare a token with a keyword and write
// values back as SQL. Bytes from 0x80 up count as letters, which keeps a UTF-8 name in one word.
bool isWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool isWordPart(unsigned char c) { return isWordStart(c) || std::isdigit(c) || c == '$'; }

// Reads a literal closed by `quote`, where a doubled quote stands for one.
size_t readQuoted(std::string_view sql, size_t start, char quote, std::string& value) {
    for (size_t i = start + 1; i < sql.size(); ++i) {
        if (sql[i] != quote) {
            value += sql[i];
            continue;
        }
        // In 'it''s' the quote after the t is followed by another, so one quote goes into the
        // value and the second is skipped, giving it's.
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            value += quote;
            ++i;
            continue;
        }
        // The index just past the closing quote. For '' this is start + 2, and the value stays
        // empty.
        return i + 1;
    }
    throw TranslationError(std::string("unterminated ") + (quote == '\'' ? "string" : "text") +
                           " literal at offset " + std::to_string(start));
}

}  // namespace

std::vector<Token> tokenizeAccessSql(std::string_view sql) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < sql.size()) {
        const size_t start = i;
        const unsigned char c = (unsigned char)sql[i];
        Token token{TokenKind::Operator, "", "", start};
        if (std::isspace(c)) {
            while (i < sql.size() && std::isspace((unsigned char)sql[i])) ++i;
            token.kind = TokenKind::Space;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
            token.kind = TokenKind::Comment;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            if (end == std::string_view::npos)
                throw TranslationError("unterminated comment at offset " + std::to_string(start));
            i = end + 2;
            token.kind = TokenKind::Comment;
        } else if (c == '\'') {
            i = readQuoted(sql, i, '\'', token.value);
            token.kind = TokenKind::String;
        } else if (c == '"') {
            i = readQuoted(sql, i, '"', token.value);
            token.kind = TokenKind::DoubleString;
        } else if (c == '[') {
            // "]]" inside the brackets is a "]" of the name, as the suite
            // writes names it took from a table listing or from a user.
            size_t end = sql.find(']', i + 1);
            std::string name;
            size_t from = i + 1;
            // For [a]]b] the "]" at 2 is followed by another at 3, so "a]" is taken and the search
            // goes on from 4. The "]" at 5 then closes the name a]b.
            while (end != std::string_view::npos && end + 1 < sql.size() && sql[end + 1] == ']') {
                name += sql.substr(from, end + 1 - from);
                from = end + 2;
                end = sql.find(']', from);
            }
            if (end == std::string_view::npos)
                throw TranslationError("unterminated [name] at offset " + std::to_string(start));
            token.value = name + std::string(sql.substr(from, end - from));
            i = end + 1;
            token.kind = TokenKind::Bracketed;
        } else if (c == '#') {
            const size_t end = sql.find('#', i + 1);
            if (end == std::string_view::npos)
                throw TranslationError("unterminated #date# literal at offset " + std::to_string(start));
            token.value = std::string(sql.substr(i + 1, end - i - 1));
            i = end + 1;
            token.kind = TokenKind::Date;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < sql.size() && std::isdigit((unsigned char)sql[i + 1]))) {
            while (i < sql.size() && std::isdigit((unsigned char)sql[i])) ++i;
            if (i < sql.size() && sql[i] == '.') {
                ++i;
                while (i < sql.size() && std::isdigit((unsigned char)sql[i])) ++i;
            }
            if (i < sql.size() && (sql[i] == 'e' || sql[i] == 'E')) {
                // j looks ahead so that i moves only when digits follow the exponent sign: 1E-3 is
                // one number, while 1Ex is the number 1 and the word Ex.
                size_t j = i + 1;
                if (j < sql.size() && (sql[j] == '+' || sql[j] == '-')) ++j;
                if (j < sql.size() && std::isdigit((unsigned char)sql[j])) {
                    i = j;
                    while (i < sql.size() && std::isdigit((unsigned char)sql[i])) ++i;
                }
            }
            token.kind = TokenKind::Number;
        } else if (isWordStart(c)) {
            while (i < sql.size() && isWordPart((unsigned char)sql[i])) ++i;
            token.kind = TokenKind::Word;
        } else if (c == '?') {
            ++i;
            token.kind = TokenKind::Parameter;
        } else {
            static const char* const pairs[] = {"<>", "<=", ">=", "!=", "||"};
            size_t length = 1;
            // At the last character substr gives a single character, which equals no pair, so the
            // length stays 1.
            for (const char* p : pairs)
                if (sql.substr(i, 2) == p) length = 2;
            i += length;
            token.kind = TokenKind::Operator;
        }
        token.text = std::string(sql.substr(start, i - start));
        // The quoted kinds already have their unquoted content in value, and copying the text over
        // it would bring the quotes back.
        if (token.kind == TokenKind::Word || token.kind == TokenKind::Number ||
            token.kind == TokenKind::Operator || token.kind == TokenKind::Space ||
            token.kind == TokenKind::Comment || token.kind == TokenKind::Parameter)
            token.value = token.text;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool isWord(const Token& token, std::string_view w) {
    // Only plain words can match, so the bracketed name [Select] is not taken for the keyword
    // SELECT.
    if (token.kind != TokenKind::Word || token.text.size() != w.size()) return false;
    for (size_t i = 0; i < w.size(); ++i)
        if (std::toupper((unsigned char)token.text[i]) != std::toupper((unsigned char)w[i])) return false;
    return true;
}

std::string quoteSqlString(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

std::string bracketName(std::string_view name) {
    if (name.find(']') == std::string_view::npos) {
        std::string out = "[";
        out += name;
        return out += ']';
    }
    std::string out = "\"";
    for (char c : name) {
        // A double quote in the name is doubled, so a]"b is written as "a]""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace vaelmor::ado
