// Connection strings; see connection_string.h.
#include "connection_string.h"

#include <cwctype>

#include "vaelmor/codepage.h"

namespace vaelmor::ado {

namespace {

// Splits a connection string into key and value pairs, turns the pairs into a database request,
// and shortens texts that hold a password before an error message shows them. readDatabaseRequest
// runs parseConnectionString first and then takes the ODBC or the OLE DB branch by the provider
// key; a malformed or unsupported string ends in a ConnectionStringError. The two message
// functions work on the raw text and not on the parsed pairs, so they also serve a string the
// parser rejects. Nothing is kept between calls.
std::wstring trim(std::wstring_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::iswspace(s[b])) ++b;
    while (e > b && std::iswspace(s[e - 1])) --e;
    return std::wstring(s.substr(b, e - b));
}

std::wstring lower(std::wstring s) {
    for (wchar_t& c : s) c = (wchar_t)std::towlower(c);
    return s;
}

bool contains(const std::wstring& haystack, std::wstring_view needle) {
    return lower(haystack).find(lower(std::wstring(needle))) != std::wstring::npos;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> parseConnectionString(std::wstring_view s) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t i = 0;
    while (i < s.size()) {
        const size_t eq = s.find(L'=', i);
        const size_t semicolon = s.find(L';', i);
        // The "=" must lie before the next ";", or it belongs to a later piece: in "a;b=1" the ";"
        // is at 1 and the "=" at 3, so "a" is judged alone and refused.
        if (eq == std::wstring_view::npos || (semicolon != std::wstring_view::npos && semicolon < eq)) {
            // A piece without "=": nothing to read; blanks between ";;" are allowed.
            if (!trim(s.substr(i, semicolon == std::wstring_view::npos ? s.npos : semicolon - i)).empty())
                throw ConnectionStringError("a part of the connection string has no \"=\"");
            if (semicolon == std::wstring_view::npos) break;
            i = semicolon + 1;
            continue;
        }
        const std::wstring key = lower(trim(s.substr(i, eq - i)));
        size_t j = eq + 1;
        while (j < s.size() && (s[j] == L' ' || s[j] == L'\t')) ++j;
        std::wstring value;
        if (j < s.size() && (s[j] == L'{' || s[j] == L'"' || s[j] == L'\'')) {
            // {value} ends at the first "}" not doubled; "value" and 'value'
            // at the first quote not doubled.
            const wchar_t close = s[j] == L'{' ? L'}' : s[j];
            size_t k = j + 1;
            for (;; ++k) {
                if (k >= s.size()) throw ConnectionStringError("a value of the connection string is not closed");
                if (s[k] != close) {
                    value += s[k];
                    continue;
                }
                // A doubled closing character stands for one literal character, so {a}}b} reads as
                // a}b. Stepping over the second one keeps it from ending the value.
                if (k + 1 < s.size() && s[k + 1] == close) {
                    value += close;
                    ++k;
                    continue;
                }
                break;
            }
            j = k + 1;
            while (j < s.size() && s[j] != L';') {
                if (!std::iswspace(s[j])) throw ConnectionStringError("text after a closed value");
                ++j;
            }
        } else {
            const size_t end = s.find(L';', j);
            value = trim(s.substr(j, end == std::wstring_view::npos ? s.npos : end - j));
            j = end == std::wstring_view::npos ? s.size() : end;
        }
        pairs.push_back({vaelmor::wideToUtf8(key), vaelmor::wideToUtf8(value)});
        // j is at the ";" or at the end of the text here; in the second case i becomes size + 1,
        // which ends the loop.
        i = j + 1;
    }
    return pairs;
}

DatabaseRequest readDatabaseRequest(std::wstring_view text) {
    const auto pairs = parseConnectionString(text);
    // ODBC takes the first occurrence of a key, OLE DB the last; a key given
    // twice is where a spliced value would try to take over, and the first
    // is the one the caller wrote.
    auto find = [&](std::string_view key, std::wstring* out) {
        for (const auto& [k, v] : pairs)
            if (k == key) return *out = vaelmor::utf8ToWide(v), true;
        return false;
    };
    DatabaseRequest request;
    std::wstring provider, driver;
    const bool hasProvider = find("provider", &provider);
    const bool hasDriver = find("driver", &driver);
    // Without a provider key the ODBC branch applies, as ADO itself falls back to MSDASQL.
    const bool odbcProvider = !hasProvider || contains(provider, L"msdasql");
    if (odbcProvider) {
        if (find("dsn", &request.file) && !hasDriver)
            throw ConnectionStringError("Data source name not found and no default driver specified");
        if (!hasDriver) throw ConnectionStringError("Data source name not found and no default driver specified");
        if (!contains(driver, L"Microsoft Access Driver"))
            throw ConnectionStringError("Data source name not found and no default driver specified");
        find("dbq", &request.file);
        find("pwd", &request.password);
        request.like = LikeDialect::Ansi89;
        request.provider = L"MSDASQL.1";
    } else {
        if (!contains(provider, L"Microsoft.Jet.OLEDB") && !contains(provider, L"Microsoft.ACE.OLEDB"))
            throw ConnectionStringError("Provider cannot be found. It may not be properly installed.");
        find("data source", &request.file);
        find("jet oledb:database password", &request.password);
        request.like = LikeDialect::Ansi92;
        request.provider = trim(provider);
    }
    // The parser keeps the blanks inside quotes or braces, so the path is trimmed here; the
    // password stays exactly as parsed.
    request.file = trim(request.file);
    if (request.file.empty()) throw ConnectionStringError("the connection string names no database file");
    return request;
}

}  // namespace vaelmor::ado

namespace vaelmor::ado {

std::wstring connectionStringForMessage(std::wstring_view s) {
    const std::wstring folded = lower(std::wstring(s));
    size_t cut = std::wstring::npos;
    for (std::wstring_view key : {L"pwd", L"password"}) {
        // Each key is searched only before the cut found so far, so the earliest password key wins
        // whichever word it uses; npos fails the test and ends the loop. A match without "=" after
        // it, such as "password" in a file name, is passed over.
        for (size_t at = folded.find(key); at < cut; at = folded.find(key, at + 1)) {
            size_t eq = at + key.size();
            while (eq < folded.size() && std::iswspace(folded[eq])) ++eq;
            if (eq < folded.size() && folded[eq] == L'=') {
                cut = eq + 1;
                break;
            }
        }
    }
    if (cut == std::wstring::npos) return std::wstring(s);
    return std::wstring(s.substr(0, cut)) + L"***";
}

std::string statementForMessage(const std::string& statement) {
    std::string upper = statement;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    const size_t alter = upper.find("ALTER");
    // Each word is searched from where the one before was found, and npos is handed on, so a
    // statement that lacks a word or has them in another order comes back unchanged.
    const size_t database = alter == std::string::npos ? alter : upper.find("DATABASE", alter);
    const size_t password = database == std::string::npos ? database : upper.find("PASSWORD", database);
    if (password == std::string::npos) return statement;
    // The 8 keeps the word PASSWORD itself. The offset found in the upper-case copy fits the
    // statement because folding changes no length.
    return statement.substr(0, password + 8) + " ***";
}

}  // namespace vaelmor::ado
