// The SQLite side of the Access stand-in; see sqlite_database.h.
#include "sqlite_database.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "vaelmor/codepage.h"

namespace vaelmor::ado {

namespace {

// ---- text as code points ------------------------------------------------

std::vector<uint32_t> codePoints(std::string_view s) {
    // A lead byte tells how many continuation bytes follow, each adding six bits: E4 B8 AD starts
    // with 4, becomes 0x138 and then 0x4E2D.
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = (unsigned char)s[i];
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        uint32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
        size_t j = i + 1;
        // A sequence that is cut short ends at the first byte that is not a continuation. j starts
        // past i, so even malformed text moves on by at least one byte and the loop ends.
        for (; extra > 0 && j < s.size() && ((unsigned char)s[j] & 0xC0) == 0x80; --extra, ++j)
            cp = (cp << 6) | ((unsigned char)s[j] & 0x3F);
        out.push_back(cp);
        i = j;
    }
    return out;
}

// Access compares text without regard to case; the suite's texts are
// Chinese and ASCII, so the ASCII letters fold, as in the collation below.
uint32_t foldCase(uint32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// ---- LIKE ----------------------------------------------------------------

struct PatternElement {
    // AnyRun is the one kind that can take any number of characters; the others take exactly one,
    // on which the matching walk relies.
    enum class Kind { Literal, AnyOne, AnyRun, Digit, Set };
    explicit PatternElement(Kind k, uint32_t c = 0) : kind(k), literal(c) {}
    Kind kind;
    uint32_t literal;      // Literal: the character, case-folded
    bool negated = false;  // Set: [!...]
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // Set: inclusive, case-folded
};

std::vector<PatternElement> parsePattern(std::string_view pattern, LikeDialect dialect, int escape) {
    // Working on code points makes a wildcard or a range cover whole characters, not single UTF-8
    // bytes. A negative escape means there is none.
    const std::vector<uint32_t> p = codePoints(pattern);
    std::vector<PatternElement> out;
    const uint32_t anyRun = dialect == LikeDialect::Ansi89 ? '*' : '%';
    const uint32_t anyOne = dialect == LikeDialect::Ansi89 ? '?' : '_';
    for (size_t i = 0; i < p.size(); ++i) {
        const uint32_t c = p[i];
        // The escape is tested before the wildcards, so what follows it is literal: with escape
        // "!", the Ansi92 pattern "50!%" matches only the text "50%". An escape character at the
        // very end has nothing to escape and is taken as an ordinary character.
        if (escape >= 0 && c == (uint32_t)escape && i + 1 < p.size()) {
            out.emplace_back(PatternElement::Kind::Literal, foldCase(p[++i]));
        } else if (c == anyRun) {
            out.emplace_back(PatternElement::Kind::AnyRun);
        } else if (c == anyOne) {
            out.emplace_back(PatternElement::Kind::AnyOne);
        } else if (c == '#' && dialect == LikeDialect::Ansi89) {
            out.emplace_back(PatternElement::Kind::Digit);
        } else if (c == '[') {
            size_t j = i + 1;
            PatternElement set(PatternElement::Kind::Set);
            if (j < p.size() && (p[j] == '!' || (p[j] == '^' && dialect == LikeDialect::Ansi92))) {
                set.negated = true;
                ++j;
            }
            // Inside the brackets "*", "?" and "#" stand for themselves, so
            // "[*]" matches a star; "[]" matches nothing and takes no place.
            for (; j < p.size() && p[j] != ']'; ++j) {
                uint32_t lo = foldCase(p[j]), hi = lo;
                // "[a-c]" becomes one range from 97 to 99, while in "[a-]" the hyphen has no upper
                // end before the bracket and stands for itself. The ends are folded because the
                // text is folded too when it is compared.
                if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
                    hi = foldCase(p[j + 2]);
                    j += 2;
                }
                set.ranges.push_back({lo, hi});
            }
            if (j >= p.size()) throw std::invalid_argument("invalid pattern string: \"[\" is not closed");
            i = j;
            // "[!]" is kept: a negated set without ranges matches any one character.
            if (set.ranges.empty() && !set.negated) continue;
            out.push_back(set);
        } else {
            out.emplace_back(PatternElement::Kind::Literal, foldCase(c));
        }
    }
    return out;
}

bool matchesOne(const PatternElement& e, uint32_t c) {
    switch (e.kind) {
    case PatternElement::Kind::Literal: return foldCase(c) == e.literal;
    case PatternElement::Kind::AnyOne: return true;
    case PatternElement::Kind::Digit: return c >= '0' && c <= '9';
    case PatternElement::Kind::Set: {
        const uint32_t f = foldCase(c);
        bool in = false;
        for (auto [lo, hi] : e.ranges) in = in || (f >= lo && f <= hi);
        // The negation flips the result: for "[!a-c]" and "B", the folded "b" is in the range, so
        // the answer is false.
        return in != e.negated;
    }
    // The walk in accessLikeMatches handles AnyRun before it asks here, so this kind counts as no
    // match.
    case PatternElement::Kind::AnyRun: break;
    }
    return false;
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // SQLite calls like(pattern, text[, escape]) for "text LIKE pattern".
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(context);
    // The dialect itself travels in the user-data pointer set at registration, so there is no
    // object behind it to keep alive or free.
    const auto dialect = (LikeDialect)(intptr_t)sqlite3_user_data(context);
    const char* pattern = (const char*)sqlite3_value_text(argv[0]);
    const char* text = (const char*)sqlite3_value_text(argv[1]);
    int escape = -1;
    if (argc == 3) {
        const auto e = codePoints((const char*)sqlite3_value_text(argv[2]));
        // Code points are counted, not bytes, so a Chinese character can be the escape; an empty
        // ESCAPE is an error.
        if (e.size() != 1) return sqlite3_result_error(context, "ESCAPE needs one character", -1);
        escape = (int)e[0];
    }
    try {
        // An unclosed bracket throws in parsePattern. It is turned into an SQL error here, because
        // a C++ exception must not unwind through SQLite's C frames; step() then throws it as a
        // SqliteError.
        sqlite3_result_int(context, accessLikeMatches(pattern, text, dialect, escape) ? 1 : 0);
    } catch (const std::invalid_argument& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

// "&": Null only when every part is Null, a Null part is the empty text
// otherwise, and numbers are written as Access writes them.
void concatFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    std::string out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        // The continue leaves the switch and also skips the line that sets any: 'a' & Null & 5
        // gives "a5". An empty text does set any, so '' & Null is '' and not Null.
        case SQLITE_NULL: continue;
        case SQLITE_INTEGER: out += std::to_string(sqlite3_value_int64(argv[i])); break;
        case SQLITE_FLOAT: out += formatAccessNumber(sqlite3_value_double(argv[i])); break;
        default:
            out.append((const char*)sqlite3_value_text(argv[i]), (size_t)sqlite3_value_bytes(argv[i]));
            break;
        }
        any = true;
    }
    if (!any) return sqlite3_result_null(context);
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because out is destroyed on
    // return.
    sqlite3_result_text(context, out.data(), (int)out.size(), SQLITE_TRANSIENT);
}

std::string foldAscii(std::string_view s) {
    std::string out(s);
    // Only the bytes A to Z change, so the bytes of multi-byte UTF-8 characters stay as they are.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = (char)(c + 32);
    return out;
}

int compareBytes(const std::string& a, const std::string& b) {
    // std::string compares its bytes as unsigned, so those above 0x7F sort after ASCII.
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// NOCASE as Access compares text: ASCII letters without regard to case,
// and Chinese in the order of the suite's code page, which follows the
// readings as Access's Chinese sort order does (SQLite's own NOCASE would
// order by Unicode code point). Texts that only differ in characters GBK
// cannot hold are told apart by their UTF-8 form, so that no two
// different texts compare equal.
int compareAccessText(void*, int n1, const void* p1, int n2, const void* p2) {
    // SQLite passes lengths and does not promise a terminating zero. Indexes under this collation
    // are stored in the order given here, so changing the order would make existing ones wrong
    // until they are rebuilt.
    const std::string_view a((const char*)p1, (size_t)n1), b((const char*)p2, (size_t)n2);
    const std::string foldedA = foldAscii(a), foldedB = foldAscii(b);
    auto ascii = [](std::string_view s) {
        for (unsigned char c : s)
            if (c >= 0x80) return false;
        return true;
    };
    // This saves both conversions and agrees with the path below, as GBK keeps ASCII bytes
    // unchanged. The two paths must agree, or sorting a mix of texts would have no consistent
    // order.
    if (ascii(a) && ascii(b)) return compareBytes(foldedA, foldedB);
    const int byCodePage = compareBytes(vaelmor::utf8ToGbk(foldedA), vaelmor::utf8ToGbk(foldedB));
    return byCodePage != 0 ? byCodePage : compareBytes(foldedA, foldedB);
}

bool fileStartsAsDatabase(const std::string& path, bool* empty) {
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    *empty = in.gcount() == 0;
    // The literal has 15 characters, and its terminating zero is the 16th byte of the header.
    return in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

}  // namespace

// ---- statements ------------------------------------------------------------

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    const char* tail = nullptr;
    // The length is passed because a string_view need not end in a zero. On failure stmt_ is null,
    // so nothing is left to finalize when the constructor throws.
    if (sqlite3_prepare_v2(db, sql.data(), (int)sql.size(), &stmt_, &tail) != SQLITE_OK)
        throw SqliteError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    // Text of only blanks or comments compiles without an error but yields no statement.
    if (!stmt_) throw SqliteError("the statement is empty", SQLITE_MISUSE);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::bind(int index, const Cell& v) {
    // Parameters are numbered from 1. Text and blobs are copied by SQLite, so a temporary Cell may
    // be bound, as columnsSchema does.
    int rc = SQLITE_OK;
    switch (v.kind) {
    case Cell::Kind::Null: rc = sqlite3_bind_null(stmt_, index); break;
    case Cell::Kind::Integer: rc = sqlite3_bind_int64(stmt_, index, v.integer); break;
    case Cell::Kind::Real: rc = sqlite3_bind_double(stmt_, index, v.real); break;
    case Cell::Kind::Text:
        rc = sqlite3_bind_text(stmt_, index, v.bytes.data(), (int)v.bytes.size(), SQLITE_TRANSIENT);
        break;
    case Cell::Kind::Blob:
        rc = sqlite3_bind_blob(stmt_, index, v.bytes.data(), (int)v.bytes.size(), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) throw SqliteError(sqlite3_errmsg(db_), rc);
}

int SqliteStatement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

bool SqliteStatement::step() {
    // A row gives true and the end gives false; every other result throws, so a caller's loop
    // cannot mistake a failure for the end.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SqliteError(sqlite3_errmsg(db_), sqlite3_extended_errcode(db_));
}

void SqliteStatement::reset() {
    // Resetting keeps the bound values, so they are cleared separately and the next user of the
    // statement starts with Null parameters. The result of the reset only repeats an error that
    // step() has already thrown.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(stmt_); }

// SQLite returns null for the declared type and origin of an expression column, and a std::string
// cannot be built from null.
static std::string orEmpty(const char* s) { return s ? s : ""; }

std::string SqliteStatement::columnName(int i) const { return orEmpty(sqlite3_column_name(stmt_, i)); }
std::string SqliteStatement::declaredType(int i) const { return orEmpty(sqlite3_column_decltype(stmt_, i)); }
std::string SqliteStatement::originTable(int i) const { return orEmpty(sqlite3_column_table_name(stmt_, i)); }
std::string SqliteStatement::originColumn(int i) const { return orEmpty(sqlite3_column_origin_name(stmt_, i)); }

Cell SqliteStatement::column(int i) const {
    // The type is asked for first, since it is undefined once a value has been converted. Taking
    // the length from SQLite keeps zero bytes inside a text.
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return Cell::ofInteger(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT: return Cell::ofReal(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        const char* text = (const char*)sqlite3_column_text(stmt_, i);
        return Cell::ofText(std::string(text, (size_t)sqlite3_column_bytes(stmt_, i)));
    }
    case SQLITE_BLOB: {
        const char* data = (const char*)sqlite3_column_blob(stmt_, i);
        // SQLite returns a null pointer for a blob of length zero.
        return Cell::ofBlob(std::string(data ? data : "", (size_t)sqlite3_column_bytes(stmt_, i)));
    }
    default: return Cell::null();
    }
}

// ---- the database ----------------------------------------------------------

SqliteDatabase::SqliteDatabase(const std::string& linuxPath, LikeDialect dialect)
    : path_(linuxPath), dialect_(dialect) {
    struct stat st;
    if (::stat(linuxPath.c_str(), &st) != 0)
        throw DatabaseOpenError(DatabaseOpenError::Reason::Missing, "could not find the file");
    bool empty = false;
    // SQLite would take an empty file for an empty database and write into
    // it; Access refuses such a file, and so do we.
    if (!S_ISREG(st.st_mode) || !fileStartsAsDatabase(linuxPath, &empty))
        throw DatabaseOpenError(DatabaseOpenError::Reason::NotADatabase, "the file is not a database");

    // Without SQLITE_OPEN_CREATE, a file that vanished since the checks above is an error and is
    // not created anew.
    const int rc = sqlite3_open_v2(linuxPath.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still gives a handle, which owns the message and must be closed.
        // The text is therefore copied before the close, and the close is done by hand because the
        // destructor does not run when the constructor throws.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseOpenError(DatabaseOpenError::Reason::Other, message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // A statement that meets another connection's lock waits up to 5000 ms before it fails as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    try {
        // Reading the schema reads the header and the first page: a damaged
        // file fails here, before anything could be written to it.
        SqliteStatement check(db_, "SELECT count(*) FROM sqlite_master");
        // The statement is finalized on leaving this block, before the handler closes the
        // database; sqlite3_close would refuse while a statement is open.
        check.step();
    } catch (const SqliteError& e) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseOpenError(DatabaseOpenError::Reason::Damaged, e.what());
    }
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    void* user = (void*)(intptr_t)dialect_;
    // SQLite looks functions up by name and argument count, so both forms of LIKE must be
    // replaced.
    sqlite3_create_function(db_, "like", 2, flags, user, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db_, "like", 3, flags, user, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db_, "vaelmor_concat", -1, flags, nullptr, concatFunction, nullptr, nullptr);
    // Functions and collations belong to the connection, so each one must register them before it
    // runs queries that use them.
    sqlite3_create_collation(db_, "NOCASE", SQLITE_UTF8, nullptr, compareAccessText);
    // SQLite keeps this setting per connection and ignores a change inside a transaction, so it is
    // made before any can begin.
    execute("PRAGMA foreign_keys = ON");
}

SqliteDatabase::~SqliteDatabase() {
    // The kept statements must be finalized while the handle is open. If others still live
    // elsewhere, sqlite3_close_v2 puts off the real close until they are gone.
    kept_.clear();
    sqlite3_close_v2(db_);
}

void SqliteDatabase::createEmpty(const std::string& linuxPath) {
    struct stat st;
    // The open below would accept an existing file, so this test is what refuses one.
    if (::stat(linuxPath.c_str(), &st) == 0) throw SqliteError("the file exists", SQLITE_CANTOPEN);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(linuxPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // An empty SQLite file is only a promise; writing the schema makes it a
    // database that a later open recognises.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA user_version = 0; VACUUM", nullptr, nullptr, nullptr);
    // The message is copied before the close, which ends the life of the handle's text.
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw SqliteError(message, rc);
}

void SqliteDatabase::execute(std::string_view sql) {
    KeptStatement statement(*this, sql);
    // Stepping to the end completes the statement; rows that it returns are dropped.
    while (statement->step()) {
    }
}

// Enough for the queries a dialog or a calculation repeats; the least
// recently used goes first.
constexpr size_t kKeptStatements = 24;

std::unique_ptr<SqliteStatement> SqliteDatabase::takePrepared(std::string_view sql) {
    // The search starts at the back, where the statements used last are.
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
        if (k->sql != sql) continue;
        // The statement leaves the list while in use, so a nested query with the same text gets
        // its own and does not disturb the outer one's position.
        std::unique_ptr<SqliteStatement> statement = std::move(k->statement);
        // A reverse iterator's base() lies one element further on, hence the step: for the last of
        // three entries, k.base() is the end and std::next(k).base() is index 2.
        kept_.erase(std::next(k).base());
        return statement;
    }
    return std::make_unique<SqliteStatement>(db_, sql);
}

void SqliteDatabase::keepPrepared(std::string sql, std::unique_ptr<SqliteStatement> statement) {
    // The reset also ends a query that was left before its last row, so a kept statement does not
    // hold a read lock.
    statement->reset();
    // The front entry was given back longest ago. It is dropped before the new one is added, so
    // the list stays at 24 or fewer.
    if (kept_.size() >= kKeptStatements) kept_.erase(kept_.begin());
    kept_.push_back({std::move(sql), std::move(statement)});
}

KeptStatement::KeptStatement(SqliteDatabase& database, std::string_view sql)
    : database_(database), sql_(sql), statement_(database.takePrepared(sql)) {}

// The statement goes back even when an exception ends its use, so a KeptStatement must not outlive
// its database.
KeptStatement::~KeptStatement() { database_.keepPrepared(std::move(sql_), std::move(statement_)); }

int SqliteDatabase::changes() const { return sqlite3_changes(db_); }
// The value belongs to the connection, so it must be read before another insert replaces it.
int64_t SqliteDatabase::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }
bool SqliteDatabase::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// ---- text of numbers and LIKE ------------------------------------------

std::string formatAccessNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    // Whole numbers below 1e15 are written in full; 1e15 itself takes the path below and becomes
    // "1E+15".
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        // Negative zero prints as "-0" and is written as "0".
        return std::strcmp(buffer, "-0") == 0 ? "0" : buffer;
    }
    // The fewest digits that read back as the same value are used, up to 15: 0.1 needs one. The
    // sum 0.1 + 0.2 never reads back exactly, so the loop ends with 15 digits, which print as
    // "0.3".
    for (int precision = 1; precision <= 15; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    std::string out = buffer;
    const size_t e = out.find('e');
    if (e != std::string::npos) out[e] = 'E';
    return out;
}

bool accessLikeMatches(std::string_view pattern, std::string_view text, LikeDialect dialect, int escape) {
    const std::vector<PatternElement> p = parsePattern(pattern, dialect, escape);
    const std::vector<uint32_t> s = codePoints(text);
    // The usual wildcard walk: every element but "*" takes one character,
    // so going back to the last "*" is enough.
    size_t pi = 0, si = 0, starP = (size_t)-1, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi].kind == PatternElement::Kind::AnyRun) {
            // A run first takes no characters; starP and starS remember where to resume if the
            // rest does not fit.
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && matchesOne(p[pi], s[si])) {
            ++pi;
            ++si;
        } else if (starP != (size_t)-1) {
            // The last run takes one more character and the rest is tried again. With "a*c" and
            // "abcbc", the first "c" fits but text remains, so the run grows to "bcb" and the last
            // "c" completes the match.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == PatternElement::Kind::AnyRun) ++pi;
    // Elements left over mean the text was too short. Trailing runs were skipped, so "a*" matches
    // "a", while an empty pattern matches only the empty text.
    return pi == p.size();
}

}  // namespace vaelmor::ado
