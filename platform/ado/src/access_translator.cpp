// Access SQL to SQLite SQL; see access_translator.h.
#include "access_translator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>

#include "jet_types.h"

namespace vaelmor::ado {

namespace {

using Tokens = std::vector<Token>;
// Turns one Access statement into SQLite SQL by editing its token list in place and joining the
// texts again. The entry point drops the final ";", rewrites literals, picks a path by the first
// word, and then moves TOP to LIMIT, takes out INTO, or rebuilds column definitions. Chains of "&"
// come last, because that step packs several pieces of SQL into one token, which later searches
// would no longer recognize. Positions are token indexes: tokens are blanked rather than erased,
// and only the TOP step inserts new ones. What has no SQLite form ends in a TranslationError. The
// value npos means that no token was found.
constexpr size_t npos = (size_t)-1;

bool isSignificant(const Token& t) {
    return t.kind != TokenKind::Space && t.kind != TokenKind::Comment;
}

bool isOperator(const Token& t, std::string_view op) {
    return t.kind == TokenKind::Operator && t.text == op;
}

// A token taken out of the statement stays in place as an empty blank, so
// that positions found earlier stay valid.
void removeToken(Token& t) {
    // The kind changes as well as the text, so that tests for words, names or operators no longer
    // see the token.
    t.kind = TokenKind::Space;
    t.text.clear();
    t.value.clear();
}

// Returns an index of t.size() or more when nothing follows. A start beyond the end comes back
// unchanged, so calls can be chained without a check between them, but callers must compare with <
// or >= and not with ==.
size_t nextSignificant(const Tokens& t, size_t i) {
    while (i < t.size() && (!isSignificant(t[i]) || t[i].text.empty())) ++i;
    return i;
}

// Looks strictly before i and gives npos when nothing is there. It knows no lower bound, so a
// caller working on a part of the statement must check the result against its own begin.
size_t previousSignificant(const Tokens& t, size_t i) {
    while (i > 0) {
        --i;
        if (isSignificant(t[i]) && !t[i].text.empty()) return i;
    }
    return npos;
}

// Expects t[open] to be the "(" itself. In ( a ( b ) c ) the depth goes 1, 2, 1, 0, and the index
// of the last ")" is returned. Parentheses inside literals or names are not operators and do not
// count.
size_t matchingParen(const Tokens& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (isOperator(t[i], "(")) ++depth;
        if (isOperator(t[i], ")") && --depth == 0) return i;
    }
    throw TranslationError("a \"(\" is not closed");
}

// Joins the texts from begin up to, but not including, end; an end beyond the list means the rest
// of the statement. Blanked tokens add nothing.
std::string emit(const Tokens& t, size_t begin = 0, size_t end = npos) {
    std::string out;
    for (size_t i = begin; i < t.size() && i < end; ++i) out += t[i].text;
    return out;
}

std::string trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace((unsigned char)s[b])) ++b;
    while (e > b && std::isspace((unsigned char)s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// Keywords are words too, so this also accepts FROM or SELECT. Callers that must tell them apart
// have to test the neighbouring tokens.
bool isName(const Token& t) { return t.kind == TokenKind::Word || t.kind == TokenKind::Bracketed; }

// ---- literals -------------------------------------------------------------

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year by the rule of 400, while 1900 is not. The month must already be within
    // 1 to 12, since it indexes the table.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Reads the literals and operators the same way everywhere: "text" is a
// string in Jet's dialect, #date# a date, True and False the numbers Access
// stores, Mod the remainder, "/" a division of reals, and a bracketed name
// that holds a "]" (written doubled) a name in double quotes, since
// SQLite's brackets cannot hold one.
void translateLiterals(Tokens& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        Token& token = t[i];
        if (token.kind == TokenKind::Bracketed && token.value.find(']') != std::string::npos) {
            // Only the text changes. The kind and value stay, so later steps still see a name and
            // can read it without quotes.
            token.text = bracketName(token.value);
        } else if (token.kind == TokenKind::DoubleString) {
            token.kind = TokenKind::String;
            token.text = quoteSqlString(token.value);
        } else if (token.kind == TokenKind::Date) {
            const std::string stored = accessDateToStored(token.value);
            // From here on the date is an ordinary string, so the slashes in it cannot be taken
            // for divisions: #1/2/2008# becomes '2008-01-02 00:00:00'.
            token.kind = TokenKind::String;
            token.text = quoteSqlString(stored);
            token.value = stored;
        } else if (isWord(token, "TRUE") || isWord(token, "FALSE")) {
            const size_t before = previousSignificant(t, i), after = nextSignificant(t, i + 1);
            // After a "." the word is a column name, as in t.True, and before "(" or "." it names
            // a function or a table, so it is left as written.
            if (before != npos && isOperator(t[before], ".")) continue;
            if (after < t.size() && (isOperator(t[after], "(") || isOperator(t[after], "."))) continue;
            token.text = isWord(token, "TRUE") ? "-1" : "0";
            token.kind = TokenKind::Number;
            token.value = token.text;
        } else if (isOperator(token, "/")) {
            // Jet divides as reals (36 / 8 is 4.5); SQLite divides whole
            // numbers as whole numbers. "* 1.0" binds as "/" does, from the
            // left, so every operand keeps its place.
            token.text = "* 1.0 /";
        } else if (isWord(token, "MOD")) {
            // Moved in whole: GCC 12 takes the copy of a short literal over
            // the longer text that it replaces for an overflow.
            token.text = std::string("%");
            token.kind = TokenKind::Operator;
            token.value = token.text;
        }
    }
}

// ---- "&" ------------------------------------------------------------------

// Where an operand of "&" ends. "&" binds below the arithmetic operators and
// above the comparisons, and SQLite's "||" binds above everything and gives
// Null for any Null part, so a chain a & b + 1 becomes one call of the
// concatenation function with the arithmetic kept inside its arguments.
bool endsConcatOperand(const Token& t) {
    static const std::set<std::string> words = {
        "AND", "OR", "NOT", "XOR", "EQV", "IMP", "LIKE", "IS", "IN", "BETWEEN", "AS", "FROM",
        "WHERE", "SELECT", "SET", "VALUES", "ORDER", "GROUP", "BY", "HAVING", "ON", "JOIN",
        "INNER", "LEFT", "RIGHT", "OUTER", "UNION", "ALL", "WHEN", "THEN", "ELSE", "END", "CASE",
        "DISTINCT", "DISTINCTROW", "TOP", "INTO", "UPDATE", "DELETE", "INSERT", "ASC", "DESC",
        "LIMIT", "ESCAPE", "PERCENT"};
    // Compares in upper case, since the set holds the keywords that way. A bracketed name such as
    // [Order] is not a Word and does not end an operand.
    if (t.kind == TokenKind::Word) {
        std::string u = t.text;
        for (char& c : u) c = (char)std::toupper((unsigned char)c);
        return words.count(u) != 0;
    }
    if (t.kind != TokenKind::Operator) return false;
    static const std::set<std::string> ops = {",", ";", "=", "<>", "!=", "<", ">", "<=", ">="};
    return ops.count(t.text) != 0;
}

// Rewrites the chains of "&" between begin and end, calling itself for what stands in parentheses.
// In SELECT a & b AS c the word SELECT moves chainStart to a, the "&" is noted, and AS closes the
// chain, which makes one call with the arguments a and b. The number of tokens does not change, so
// the indexes held by outer calls stay valid.
void rewriteConcatenation(Tokens& t, size_t begin, size_t end) {
    size_t chainStart = begin;
    std::vector<size_t> ampersands;
    auto closeChain = [&](size_t chainEnd) {
        if (!ampersands.empty()) {
            const size_t first = nextSignificant(t, chainStart);
            const size_t last = previousSignificant(t, chainEnd);
            // A chain that starts or ends with "&" would give the function an empty argument, so
            // "& b" and "a &" are refused here.
            if (first >= chainEnd || last == npos || last < first || ampersands.front() == first ||
                ampersands.back() == last)
                throw TranslationError("\"&\" needs a value on both sides");
            for (size_t a : ampersands) t[a].text = std::string(",");
            // The call is opened and closed inside the texts of existing tokens, which avoids an
            // insert that would shift the noted positions. At least one "&" lies between first and
            // last, so they are different tokens.
            t[first].text = std::string(kConcatFunction) + "(" + t[first].text;
            t[last].text += ")";
        }
        ampersands.clear();
    };
    for (size_t i = begin; i < end; ++i) {
        if (isOperator(t[i], "(")) {
            // The closing position is needed before the inner call, which may merge a parenthesis
            // into a longer text that matchingParen would not count.
            const size_t close = matchingParen(t, i);
            rewriteConcatenation(t, i + 1, close);
            // Goes on after the ")", so the whole group is one part of the outer operand and its
            // commas do not end the outer chain.
            i = close;
            continue;
        }
        if (isOperator(t[i], "&")) {
            ampersands.push_back(i);
            continue;
        }
        if (endsConcatOperand(t[i])) {
            closeChain(i);
            chainStart = i + 1;
        }
    }
    // The last chain has no separator after it, so the end of the range closes it.
    closeChain(end);
}

// ---- SELECT ---------------------------------------------------------------

// The end of the SELECT that starts at `select`: the ")" that closes its
// parenthesis, or the end of the statement.
size_t selectScopeEnd(const Tokens& t, size_t select) {
    int depth = 0;
    for (size_t i = select + 1; i < t.size(); ++i) {
        if (isOperator(t[i], "(")) ++depth;
        // The depth falls below zero only at a ")" that was opened before this SELECT. For (
        // SELECT TOP 1 a FROM t ) that is the last token, and the LIMIT goes in front of it.
        if (isOperator(t[i], ")") && --depth < 0) return i;
        // SQLite takes LIMIT only at the end of a compound SELECT, where it caps the whole result,
        // so a TOP that is meant for one part cannot be expressed this way.
        if (depth == 0 && isWord(t[i], "UNION"))
            throw TranslationError("TOP before UNION has no SQLite form");
    }
    return t.size();
}

// SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n.
void translateTop(Tokens& t) {
    // Goes on through the whole list, so subqueries get their own LIMIT. Tokens are inserted after
    // i only, which means that no SELECT is skipped or visited twice.
    for (size_t i = 0; i < t.size(); ++i) {
        if (!isWord(t[i], "SELECT")) continue;
        size_t j = nextSignificant(t, i + 1);
        if (j < t.size() && isWord(t[j], "DISTINCTROW")) {
            // On one table DISTINCTROW changes nothing, and the suite's
            // queries read one table at a time.
            removeToken(t[j]);
            j = nextSignificant(t, j + 1);
        }
        if (j < t.size() && (isWord(t[j], "DISTINCT") || isWord(t[j], "ALL"))) j = nextSignificant(t, j + 1);
        if (j >= t.size() || !isWord(t[j], "TOP")) continue;
        const size_t n = nextSignificant(t, j + 1);
        // TOP 2.5 and TOP with an expression are both refused, since only plain digits pass.
        if (n >= t.size() || t[n].kind != TokenKind::Number ||
            t[n].text.find_first_not_of("0123456789") != std::string::npos)
            throw TranslationError("TOP needs a whole number");
        const size_t after = nextSignificant(t, n + 1);
        if (after < t.size() && isWord(t[after], "PERCENT"))
            throw TranslationError("TOP n PERCENT has no SQLite form");
        // Copied before the number token is blanked, which would clear it.
        const std::string count = t[n].text;
        removeToken(t[j]);
        removeToken(t[n]);
        const size_t end = selectScopeEnd(t, i);
        const Token limit[] = {{TokenKind::Space, " ", " ", 0},
                               {TokenKind::Word, "LIMIT", "LIMIT", 0},
                               {TokenKind::Space, " ", " ", 0},
                               {TokenKind::Number, count, count, 0}};
        // Inserting at the end of the scope puts the limit after WHERE and ORDER BY: SELECT TOP 5
        // a FROM t ORDER BY b ends in ORDER BY b LIMIT 5. The insert may reallocate the list, so
        // references to tokens do not survive it.
        t.insert(t.begin() + (long)end, std::begin(limit), std::end(limit));
    }
}

// SELECT list INTO target FROM ... : takes the INTO clause out and names
// the target; the caller builds the new table from the query's columns.
bool takeSelectInto(Tokens& t, std::string* target) {
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (isOperator(t[i], "(")) ++depth;
        if (isOperator(t[i], ")")) --depth;
        // Tokens inside parentheses belong to function calls or subqueries, and a FROM in there
        // must not end the search for INTO.
        if (depth != 0) continue;
        // INTO stands before the FROM of its own SELECT, so reaching FROM first means a plain
        // query.
        if (isWord(t[i], "FROM")) return false;
        if (!isWord(t[i], "INTO")) continue;
        const size_t name = nextSignificant(t, i + 1);
        if (name >= t.size() || !isName(t[name])) throw TranslationError("INTO needs a table name");
        const size_t after = nextSignificant(t, name + 1);
        if (after < t.size() && (isWord(t[after], "IN") || isOperator(t[after], ".")))
            throw TranslationError("INTO another database is not supported");
        *target = t[name].value;
        removeToken(t[i]);
        removeToken(t[name]);
        return true;
    }
    return false;
}

// ---- CREATE TABLE and ALTER TABLE ---------------------------------------

struct ColumnDefinition {
    std::string text;        // the SQLite definition
    // True for a COUNTER type; the text then already contains PRIMARY KEY AUTOINCREMENT.
    bool counter = false;
    bool primaryKey = false; // PRIMARY KEY among its own constraints
    // Without brackets, for error messages and for comparison with the columns of a table key.
    std::string name;
};

// Removes "[CONSTRAINT name] PRIMARY KEY" from a column's constraints.
void removePrimaryKey(Tokens& t, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
        if (!isWord(t[i], "PRIMARY")) continue;
        const size_t key = nextSignificant(t, i + 1);
        if (key >= end || !isWord(t[key], "KEY")) continue;
        const size_t before = previousSignificant(t, i);
        // The search backwards can leave the constraints and reach the type or the column name, so
        // both positions are checked against begin before anything is blanked.
        if (before != npos && before >= begin) {
            const size_t constraint = previousSignificant(t, before);
            if (constraint != npos && constraint >= begin && isWord(t[constraint], "CONSTRAINT")) {
                removeToken(t[constraint]);
                removeToken(t[before]);
            }
        }
        removeToken(t[i]);
        removeToken(t[key]);
    }
}

// One column definition of CREATE TABLE or ALTER TABLE ADD, from `begin` to
// `end`: name, Jet type with its size, then constraints.
ColumnDefinition translateColumn(Tokens& t, size_t begin, size_t end) {
    // The type token receives the complete SQLite declaration, the second type word and the size
    // are blanked, and the name and the other constraints stay around it. From name TEXT(50) NOT
    // NULL the name and NOT NULL come through as written. The caller passes the range of one
    // definition without its comma.
    ColumnDefinition column;
    const size_t nameAt = nextSignificant(t, begin);
    if (nameAt >= end || !isName(t[nameAt])) throw TranslationError("a column definition needs a name");
    column.name = t[nameAt].value;
    const size_t typeAt = nextSignificant(t, nameAt + 1);
    if (typeAt >= end || t[typeAt].kind != TokenKind::Word)
        throw TranslationError("column " + column.name + " has no type");
    size_t secondAt = nextSignificant(t, typeAt + 1);
    // Empty when the type is followed by a "(", a comma or nothing, so that the lookup sees a
    // single word.
    const std::string second = secondAt < end && t[secondAt].kind == TokenKind::Word ? t[secondAt].text : "";
    bool usedSecond = false;
    ColumnType type;
    if (!accessTypeFromWords(t[typeAt].text, second, &usedSecond, &type))
        throw TranslationError("column " + column.name + ": unknown type " + t[typeAt].text);
    // If the lookup used the second word it is part of the type, and the size or the constraints
    // start after it; otherwise that word already belongs to the constraints.
    size_t restAt = usedSecond ? secondAt + 1 : typeAt + 1;
    if (usedSecond) removeToken(t[secondAt]);
    const size_t open = nextSignificant(t, restAt);
    if (open < end && isOperator(t[open], "(")) {
        const size_t close = matchingParen(t, open);
        std::vector<long> numbers;
        for (size_t i = open + 1; i < close; ++i) {
            if (t[i].kind == TokenKind::Number) numbers.push_back(std::strtol(t[i].text.c_str(), nullptr, 10));
            else if (isSignificant(t[i]) && !isOperator(t[i], ","))
                throw TranslationError("column " + column.name + ": the size must be a number");
        }
        if (type.counter) {
            // COUNTER(seed, increment): SQLite counts from 1 by 1, as the
            // default counter does; other seeds are refused.
            if (!(numbers.empty() || (numbers.size() == 2 && numbers[0] == 1 && numbers[1] == 1)))
                throw TranslationError("column " + column.name + ": only COUNTER(1, 1) is supported");
        } else if (!numbers.empty()) {
            if (numbers[0] <= 0) throw TranslationError("column " + column.name + ": the size must be positive");
            // For DECIMAL(10, 2) the size becomes 10 and the scale 2. With empty parentheses both
            // keep what the type lookup set.
            type.size = numbers[0];
            if (numbers.size() > 1) type.scale = numbers[1];
        }
        // The numbers now live in type, from which the declaration is written, so the original
        // parentheses must not be emitted as well.
        for (size_t i = open; i <= close; ++i) removeToken(t[i]);
        restAt = close + 1;
    }
    if (type.type == JetType::Text && type.size > 255)
        throw TranslationError("column " + column.name + ": a TEXT column holds at most 255 characters");
    // Jet 4's Unicode compression has no meaning here.
    for (size_t i = restAt; i < end; ++i) {
        if (!isWord(t[i], "WITH")) continue;
        const size_t what = nextSignificant(t, i + 1);
        if (what < end && (isWord(t[what], "COMPRESSION") || isWord(t[what], "COMP"))) {
            removeToken(t[i]);
            removeToken(t[what]);
        }
    }
    for (size_t i = restAt; i < end; ++i)
        if (isWord(t[i], "PRIMARY")) column.primaryKey = true;
    column.counter = type.counter;
    std::string declared = canonicalDeclaredType(type);
    // Gives the column comparisons that ignore case; SQLite's NOCASE does so for the ASCII letters
    // only.
    if (isTextType(type.type)) declared += " COLLATE NOCASE";
    if (type.counter) {
        // The key is written as part of the declaration, because AUTOINCREMENT must directly
        // follow PRIMARY KEY. Leaving the column's own PRIMARY KEY in place would declare it
        // twice.
        removePrimaryKey(t, restAt, end);
        declared += " PRIMARY KEY AUTOINCREMENT";
    }
    t[typeAt].text = declared;
    column.text = emit(t, begin, end);
    return column;
}

// The names listed in a table constraint's PRIMARY KEY (...), or empty.
std::vector<std::string> primaryKeyColumns(const Tokens& t, size_t begin, size_t end) {
    std::vector<std::string> names;
    for (size_t i = begin; i < end; ++i) {
        if (!isWord(t[i], "PRIMARY")) continue;
        // Steps over the word after PRIMARY to the token behind it. If the constraint ends early
        // the index runs past end, and the list stays empty.
        const size_t open = nextSignificant(t, nextSignificant(t, i + 1) + 1);
        if (open >= end || !isOperator(t[open], "(")) break;
        const size_t close = matchingParen(t, open);
        for (size_t j = open + 1; j < close; ++j)
            if (isName(t[j])) names.push_back(t[j].value);
        break;
    }
    return names;
}

// Splits the list into its elements, translates each column, copies table constraints as they are,
// and puts the pieces back between the parentheses. The rules for COUNTER are checked at the end,
// since a table key can come after the column that it names.
std::string translateCreateTable(Tokens& t, size_t tableWord) {
    const size_t name = nextSignificant(t, tableWord + 1);
    if (name >= t.size() || !isName(t[name])) throw TranslationError("CREATE TABLE needs a table name");
    const size_t open = nextSignificant(t, name + 1);
    if (open >= t.size() || !isOperator(t[open], "("))
        throw TranslationError("CREATE TABLE needs its columns in parentheses");
    const size_t close = matchingParen(t, open);
    if (nextSignificant(t, close + 1) < t.size()) throw TranslationError("text after the column list");

    // The elements between top-level commas.
    std::vector<std::pair<size_t, size_t>> elements;
    size_t start = open + 1;
    for (size_t i = open + 1; i < close; ++i) {
        if (isOperator(t[i], "(")) {
            // Skips a whole group, so the comma in DECIMAL(10, 2) or PRIMARY KEY (a, b) does not
            // split an element.
            i = matchingParen(t, i);
            continue;
        }
        if (isOperator(t[i], ",")) {
            elements.push_back({start, i});
            start = i + 1;
        }
    }
    elements.push_back({start, close});

    std::vector<std::string> pieces;
    std::string counterName;
    bool otherPrimaryKey = false;
    int counters = 0;
    std::vector<std::pair<std::vector<std::string>, size_t>> tableKeys;  // columns, piece index
    for (auto [b, e] : elements) {
        const size_t first = nextSignificant(t, b);
        if (first >= e) throw TranslationError("an empty column definition");
        // Only unbracketed words count, so a column named [Check] is still read as a column.
        const bool constraint = isWord(t[first], "CONSTRAINT") || isWord(t[first], "PRIMARY") ||
                                isWord(t[first], "UNIQUE") || isWord(t[first], "FOREIGN") ||
                                isWord(t[first], "CHECK");
        if (constraint) {
            const auto keys = primaryKeyColumns(t, b, e);
            // Recorded before the push, so pieces.size() is the index that this constraint is
            // about to get.
            if (!keys.empty()) tableKeys.push_back({keys, pieces.size()});
            pieces.push_back(emit(t, b, e));
            continue;
        }
        ColumnDefinition column = translateColumn(t, b, e);
        if (column.counter) {
            ++counters;
            counterName = column.name;
        } else if (column.primaryKey) {
            otherPrimaryKey = true;
        }
        pieces.push_back(column.text);
    }
    if (counters > 1) throw TranslationError("a table can have only one COUNTER column");
    if (counters == 1) {
        // SQLite counts only in its INTEGER PRIMARY KEY, so the counter must
        // be the key: a table key on the counter alone is dropped as said
        // twice, any other key is refused.
        if (otherPrimaryKey) throw TranslationError("a COUNTER column beside another primary key");
        // Runs from the last key to the first, so that erasing a piece does not shift the indexes
        // still to be used. In (id COUNTER, n TEXT, PRIMARY KEY (id)) piece 2 is erased and the
        // two columns remain.
        for (auto it = tableKeys.rbegin(); it != tableKeys.rend(); ++it) {
            if (it->first.size() == 1 && it->first[0] == counterName) pieces.erase(pieces.begin() + (long)it->second);
            else throw TranslationError("a COUNTER column beside another primary key");
        }
    }
    // The head up to and including "(", while the emit from close adds the ")" again.
    std::string out = emit(t, 0, open + 1);
    for (size_t i = 0; i < pieces.size(); ++i) out += (i ? "," : "") + pieces[i];
    out += emit(t, close);
    return out;
}

std::string translateAlterTable(Tokens& t, size_t tableWord) {
    const size_t name = nextSignificant(t, tableWord + 1);
    if (name >= t.size() || !isName(t[name])) throw TranslationError("ALTER TABLE needs a table name");
    const size_t verb = nextSignificant(t, name + 1);
    if (verb >= t.size()) throw TranslationError("ALTER TABLE needs ADD or DROP");
    size_t what = nextSignificant(t, verb + 1);
    // Tested before the verb, so ADD CONSTRAINT and DROP CONSTRAINT are refused alike.
    if (what < t.size() && isWord(t[what], "CONSTRAINT"))
        throw TranslationError("ALTER TABLE ... CONSTRAINT has no SQLite form");
    if (isWord(t[verb], "ALTER")) throw TranslationError("ALTER COLUMN has no SQLite form");
    if (isWord(t[verb], "DROP")) return emit(t);
    if (!isWord(t[verb], "ADD")) throw TranslationError("ALTER TABLE needs ADD or DROP");
    if (what < t.size() && isWord(t[what], "COLUMN")) what = nextSignificant(t, what + 1);
    for (size_t i = what; i < t.size(); ++i)
        if (isOperator(t[i], ",")) throw TranslationError("ALTER TABLE adds one column at a time here");
    ColumnDefinition column = translateColumn(t, what, t.size());
    // SQLite's ADD COLUMN accepts no PRIMARY KEY, and a counter is always written with one.
    if (column.counter) throw TranslationError("a COUNTER column cannot be added to an existing table");
    if (column.primaryKey) throw TranslationError("a primary key column cannot be added to an existing table");
    // The column text was emitted from what onwards, so the head stops just before it and nothing
    // appears twice.
    return emit(t, 0, what) + column.text;
}

// CREATE [UNIQUE] INDEX ... [WITH PRIMARY | DISALLOW NULL | IGNORE NULL]:
// SQLite has no options; WITH PRIMARY keeps its uniqueness.
std::string translateCreateIndex(Tokens& t, size_t create, size_t indexWord) {
    bool unique = false, primary = false;
    for (size_t i = create; i < indexWord; ++i)
        if (isWord(t[i], "UNIQUE")) unique = true;
    for (size_t i = indexWord; i < t.size(); ++i) {
        if (!isWord(t[i], "WITH")) continue;
        for (size_t j = i; j < t.size(); ++j) {
            // Looks at the token before it is blanked. Everything from WITH to the end goes, since
            // the options close the statement.
            if (isWord(t[j], "PRIMARY")) primary = true;
            removeToken(t[j]);
        }
        break;
    }
    // CREATE INDEX i ON t (a) WITH PRIMARY becomes CREATE UNIQUE INDEX i ON t (a). With UNIQUE
    // already written, the word must not be added again.
    if (primary && !unique) t[indexWord].text = "UNIQUE " + t[indexWord].text;
    return trimmed(emit(t));
}

// ALTER DATABASE PASSWORD new old, each a word, a [name], a string or NULL.
void takePassword(const Tokens& t, size_t passwordWord, Translation* out) {
    // Filled in the order of the statement, the new password first and the old one second. NULL
    // leaves its entry as an empty string.
    std::string values[2];
    size_t i = passwordWord + 1;
    for (std::string& value : values) {
        i = nextSignificant(t, i);
        if (i >= t.size()) throw TranslationError("ALTER DATABASE PASSWORD needs the new and the old password");
        if (!isWord(t[i], "NULL")) {
            if (!(isName(t[i]) || t[i].kind == TokenKind::String || t[i].kind == TokenKind::Number))
                throw TranslationError("a password is a word, a [name] or a string");
            // The unquoted content, so the word abc, [abc] and 'abc' give the same password.
            // Strings in double quotes already have the kind String by now.
            value = t[i].value;
        }
        ++i;
    }
    if (nextSignificant(t, i) < t.size()) throw TranslationError("text after the passwords");
    out->newPassword = values[0];
    out->oldPassword = values[1];
}

}  // namespace

// Reads a date, a time or both and returns them as YYYY-MM-DD HH:MM:SS. A missing time is
// midnight, and a missing date is 1899-12-30, the day zero of Access, so 10:30 gives 1899-12-30
// 10:30:00. Text that does not fit is refused with a TranslationError.
std::string accessDateToStored(std::string_view text) {
    const std::string s = trimmed(text);
    auto bad = [&]() { return TranslationError("#" + s + "# is not a date"); };
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    size_t i = 0;
    // At most four digits a part: the count is checked before each digit
    // is taken, so that a long run of digits is refused, never accumulated.
    auto number = [&](int* value, int* digits) {
        size_t start = i;
        *value = 0;
        while (i < s.size() && std::isdigit((unsigned char)s[i])) {
            if (i - start == 4) throw bad();
            *value = *value * 10 + (s[i++] - '0');
        }
        *digits = (int)(i - start);
        // At least one digit is needed, which also refuses letters or a sign where a part should
        // start.
        if (*digits == 0) throw bad();
    };
    const bool hasDate = s.find_first_of("/-") != std::string::npos;
    if (hasDate) {
        int parts[3], digits[3];
        for (int k = 0; k < 3; ++k) {
            number(&parts[k], &digits[k]);
            if (k < 2) {
                if (i >= s.size() || (s[i] != '/' && s[i] != '-')) throw bad();
                ++i;
            }
        }
        // Four digits in front mean year, month, day, as in 2008-01-02; otherwise the order is
        // month, day, year, so 1/2/2008 is the second of January.
        if (digits[0] == 4) {
            year = parts[0], month = parts[1], day = parts[2];
        } else {
            month = parts[0], day = parts[1], year = parts[2];
            // Years of one or two digits are split at 30: 29 becomes 2029 and 30 becomes 1930.
            // Three or four digits are taken as written.
            if (digits[2] <= 2) year += year < 30 ? 2000 : 1900;
        }
        // The month is checked before daysInMonth uses it as an index, so the order of these tests
        // matters.
        if (year < 100 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) throw bad();
        while (i < s.size() && s[i] == ' ') ++i;
    }
    if (i < s.size()) {
        int digits;
        number(&hour, &digits);
        // A time needs at least hours and minutes, so "10 PM" is refused while "10:00 PM" is read.
        if (i >= s.size() || s[i] != ':') throw bad();
        ++i;
        number(&minute, &digits);
        if (i < s.size() && s[i] == ':') {
            ++i;
            number(&second, &digits);
        }
        while (i < s.size() && s[i] == ' ') ++i;
        std::string meridiem;
        for (; i < s.size(); ++i) meridiem += (char)std::toupper((unsigned char)s[i]);
        if (meridiem == "AM" || meridiem == "PM") {
            if (hour < 1 || hour > 12) throw bad();
            // Twelve wraps to zero first: 12 AM is 0, 12 PM is 0 + 12 = 12, and 1 PM is 13.
            hour = hour % 12 + (meridiem == "PM" ? 12 : 0);
        } else if (!meridiem.empty()) {
            throw bad();
        }
        if (hour > 23 || minute > 59 || second > 59) throw bad();
    } else if (!hasDate) {
        // Reached when the text is empty or holds only blanks.
        throw bad();
    }
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

Translation translateAccessSql(std::string_view accessSql) {
    Tokens t = tokenizeAccessSql(accessSql);

    // One statement, with or without its final ";".
    for (size_t i = 0; i < t.size(); ++i) {
        if (!isOperator(t[i], ";")) continue;
        // A comment after the ";" is not significant and is allowed, while a second ";" is
        // refused.
        if (nextSignificant(t, i + 1) < t.size())
            throw TranslationError("characters found after the end of the statement");
        removeToken(t[i]);
    }
    const size_t first = nextSignificant(t, 0);
    if (first >= t.size()) throw TranslationError("the statement is empty");

    // Runs before any other rewriting, because the later steps expect strings in double quotes and
    // dates to be plain String tokens already.
    translateLiterals(t);

    Translation out;
    // A reference into t. It must not be read after translateTop, whose insert can move the
    // tokens; the branches below test the verb first and translate afterwards.
    const Token& verb = t[first];
    if (isWord(verb, "SELECT") || isOperator(verb, "(")) {
        translateTop(t);
        out.kind = takeSelectInto(t, &out.intoTable) ? Translation::Kind::SelectInto : Translation::Kind::Query;
        // Comes after TOP and INTO, which still need the tokens unmerged, and takes the size only
        // now because LIMIT may have lengthened the list.
        rewriteConcatenation(t, 0, t.size());
        out.sql = trimmed(emit(t));
        return out;
    }
    out.kind = Translation::Kind::Action;
    out.changesRows = isWord(verb, "INSERT") || isWord(verb, "UPDATE") || isWord(verb, "DELETE");
    if (isWord(verb, "INSERT") || isWord(verb, "UPDATE")) {
        translateTop(t);
    } else if (isWord(verb, "DELETE")) {
        // DELETE * FROM t and DELETE t.* FROM t are DELETE FROM t.
        size_t next = nextSignificant(t, first + 1);
        if (next < t.size() && isOperator(t[next], "*")) {
            removeToken(t[next]);
        } else if (next < t.size() && isName(t[next])) {
            const size_t dot = nextSignificant(t, next + 1), star = nextSignificant(t, dot + 1);
            if (dot < t.size() && isOperator(t[dot], ".") && star < t.size() && isOperator(t[star], "*")) {
                removeToken(t[next]);
                removeToken(t[dot]);
                removeToken(t[star]);
            }
        }
        // Searched again, because the tokens after DELETE may just have been blanked.
        const size_t from = nextSignificant(t, first + 1);
        if (from >= t.size() || !isWord(t[from], "FROM")) throw TranslationError("DELETE needs FROM");
        translateTop(t);
    } else if (isWord(verb, "CREATE")) {
        size_t what = nextSignificant(t, first + 1);
        if (what < t.size() && isWord(t[what], "TABLE")) {
            out.sql = trimmed(translateCreateTable(t, what));
            // Returns directly, since the text was rebuilt from pieces and t no longer holds the
            // result. CREATE VIEW instead goes on to the shared end, where its query gets the "&"
            // rewriting.
            return out;
        }
        if (what < t.size() && isWord(t[what], "UNIQUE")) what = nextSignificant(t, what + 1);
        if (what < t.size() && isWord(t[what], "INDEX")) {
            out.sql = translateCreateIndex(t, first, what);
            return out;
        }
        if (what < t.size() && isWord(t[what], "VIEW")) {
            translateTop(t);
        } else {
            throw TranslationError("only CREATE TABLE, CREATE INDEX and CREATE VIEW are supported");
        }
    } else if (isWord(verb, "ALTER")) {
        const size_t what = nextSignificant(t, first + 1);
        if (what < t.size() && isWord(t[what], "TABLE")) {
            out.sql = trimmed(translateAlterTable(t, what));
            return out;
        }
        const size_t password = nextSignificant(t, what + 1);
        if (what < t.size() && isWord(t[what], "DATABASE") && password < t.size() && isWord(t[password], "PASSWORD")) {
            // Here sql stays empty, and the result is carried by the two password fields.
            out.kind = Translation::Kind::SetPassword;
            takePassword(t, password, &out);
            return out;
        }
        throw TranslationError("only ALTER TABLE and ALTER DATABASE PASSWORD are supported");
    } else if (isWord(verb, "DROP")) {
        const size_t what = nextSignificant(t, first + 1);
        if (what < t.size() && isWord(t[what], "INDEX")) {
            // DROP INDEX i ON t: index names are the database's in SQLite.
            const size_t name = nextSignificant(t, what + 1);
            // Without ON this index lies past the end, and the statement stays as it is.
            const size_t on = nextSignificant(t, name + 1);
            if (on < t.size() && isWord(t[on], "ON"))
                for (size_t i = on; i < t.size(); ++i) removeToken(t[i]);
        } else if (!(what < t.size() && (isWord(t[what], "TABLE") || isWord(t[what], "VIEW")))) {
            throw TranslationError("only DROP TABLE, DROP INDEX and DROP VIEW are supported");
        }
    } else {
        throw TranslationError("\"" + verb.text + "\" does not start a statement that this database runs");
    }
    // The shared end for INSERT, UPDATE, DELETE, CREATE VIEW and DROP; the other forms have
    // returned by now.
    rewriteConcatenation(t, 0, t.size());
    out.sql = trimmed(emit(t));
    return out;
}

// Cuts a script at its ";" operators and returns the statements as written, not yet translated and
// without the ";". A ";" inside a string, a name or a comment does not cut. The whole script is
// tokenized first, so one unterminated literal makes the call throw before any statement is
// returned.
std::vector<ScriptStatement> splitSqlScript(std::string_view script) {
    const Tokens t = tokenizeAccessSql(script);
    std::vector<ScriptStatement> statements;
    size_t start = 0;
    auto flush = [&](size_t end) {
        size_t first = start;
        while (first < end && !isSignificant(t[first])) ++first;
        // Pieces that hold only blanks or comments, as between ";;", give no statement.
        if (first >= end) return;
        const size_t offset = t[first].offset;
        // Lines count from 1 at the first real token, after any leading comments. For "SELECT 1;",
        // an empty line and "SELECT 2" there are two line ends before the second statement, so its
        // line is 3.
        const int line = 1 + (int)std::count(script.begin(), script.begin() + (long)offset, '\n');
        statements.push_back({trimmed(emit(t, first, end)), line});
    };
    for (size_t i = 0; i < t.size(); ++i) {
        if (!isOperator(t[i], ";")) continue;
        flush(i);
        start = i + 1;
    }
    // The last statement may lack its ";", and after a final ";" this call finds nothing to add.
    flush(t.size());
    return statements;
}

}  // namespace vaelmor::ado
