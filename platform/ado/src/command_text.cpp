// Command texts; see command_text.h.
#include "command_text.h"

#include <cctype>

#include "access_tokenizer.h"
#include "adodb_enums.h"

namespace vaelmor::ado {

namespace {

std::string trimmed(const std::string& s) {
    // The casts keep isspace defined, since a byte above 127 may be a negative char.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace((unsigned char)s[b])) ++b;
    while (e > b && std::isspace((unsigned char)s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The name when the text is one name and nothing else.
bool singleName(const std::string& text, std::string* name) {
    std::vector<Token> tokens;
    try {
        tokens = tokenizeAccessSql(text);
    } catch (const TranslationError&) {
        return false;
    }
    const Token* found = nullptr;
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment) continue;
        // A second name or a token of another kind ends it: Orders passes, but Order Details, two
        // words without brackets, does not.
        if (found || (t.kind != TokenKind::Word && t.kind != TokenKind::Bracketed)) return false;
        found = &t;
    }
    if (!found) return false;
    *name = found->value;
    return true;
}

}  // namespace

std::string commandSql(const std::string& text, long options) {
    const long kinds = adCmdText | adCmdTable | adCmdStoredProc | adCmdUnknown | adCmdFile | adCmdTableDirect;
    // adCmdUnspecified is -1, with every bit set, so it is tested before the mask, which drops
    // bits such as adExecuteNoRecords.
    long kind = options == adCmdUnspecified ? (long)adCmdUnknown : options & kinds;
    if (kind == 0) kind = adCmdUnknown;
    std::string name;
    if (kind == adCmdTable || kind == adCmdTableDirect || kind == adCmdStoredProc) {
        // The caller has said that this is a table, so Order Details, which singleName refuses,
        // still counts as one name once trimmed.
        if (!singleName(text, &name)) name = trimmed(text);
    } else if (kind != adCmdUnknown || !singleName(text, &name)) {
        return text;
    }
    return "SELECT * FROM " + bracketName(name);
}

}  // namespace vaelmor::ado
