// The registry's text file, in the shape of a registry export so that a
// person can read and mend it:
//
//   [HKEY_CURRENT_USER\Software\Vaelmor\Common]
//   "BlockScale"="1"
//   "Count"=dword:0000000a
//   "Raw"=hex:01,02,ff
//   @="the default value"
//
// The file is UTF-8; texts are GBK in memory. A REG_SZ that is not one
// clean GBK text ending in one NUL is written as hex(1) bytes, so that
// every value comes back exactly as it was set.
#include "registry_tree.h"

#include <cstdio>

#include "vaelmor/codepage.h"
#include "winreg.h"

namespace vaelmor::win32::registry {

// Walks whole GBK characters, so only a one-byte 'A' to 'Z' is changed: "Ab" becomes "ab", while a
// two-byte character whose second byte is 0x41 stays as it is. Lower-casing byte by byte would
// turn it into another character.
std::string foldName(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size());
    for (std::string_view c : GbkChars(gbk)) {
        if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z') out += (char)(c[0] - 'A' + 'a');
        else out += c;
    }
    return out;
}

// Looks one level down only and gives null when there is no such key; the map keeps ownership.
Key* Key::child(std::string_view name) const {
    auto it = children.find(foldName(name));
    return it == children.end() ? nullptr : it->second.get();
}

// Returns the existing key if the folded name is already there, and that key keeps its first
// spelling. created is set to true only for a new key and is otherwise left untouched, so the
// caller must initialise it; null is allowed.
Key* Key::makeChild(std::string_view name, bool* created) {
    std::string folded = foldName(name);
    auto it = children.find(folded);
    if (it != children.end()) return it->second.get();
    auto key = std::make_unique<Key>();
    key->name = std::string(name);
    // Taken before the move below empties the unique_ptr. The pointer stays good when other keys
    // are added, because the map holds only the owner and the Key itself does not move.
    Key* raw = key.get();
    children.emplace(folded, std::move(key));
    if (created) *created = true;
    return raw;
}

// The result points into the vector, so adding or removing a value may invalidate it.
Value* Key::value(std::string_view name) {
    std::string folded = foldName(name);
    for (Value& v : values)
        if (foldName(v.name) == folded) return &v;
    return nullptr;
}

bool Key::removeValue(std::string_view name) {
    std::string folded = foldName(name);
    for (auto it = values.begin(); it != values.end(); ++it)
        if (foldName(it->name) == folded) {
            // The erase keeps the order of the remaining values but invalidates the iterator,
            // hence the return right after it.
            values.erase(it);
            return true;
        }
    return false;
}

namespace {

// Takes UTF-8, not GBK: there a backslash or quote byte is never part of a longer character, so
// escaping byte by byte is sound. In GBK a second byte may equal a backslash.
std::string quote(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Decides whether a REG_SZ may be written as quoted text. The last byte must be NUL, and an inner
// NUL fails the test for control characters, so "a\0b\0" goes out as hex. Only the control
// characters quote() can escape are let through.
bool isCleanText(const std::string& data) {
    if (data.empty() || data.back() != '\0') return false;
    std::string_view text(data.data(), data.size() - 1);
    for (char c : text)
        if ((unsigned char)c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
    return isValidGbk(text);
}

std::string hexBytes(const std::string& data) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < data.size(); ++i) {
        // The cast keeps 0xff from being sign-extended into eight digits. A comma and two digits
        // with the closing NUL just fill the four bytes of buf.
        std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", (unsigned char)data[i]);
        out += buf;
    }
    return out;
}

// Writes the key, then its sub-keys depth first. path is the full GBK path from the predefined key
// down, built from the names as made rather than the folded ones.
void writeKey(const Key& key, const std::string& path, std::string& out) {
    // A key with sub-keys and no values is implied by its sub-keys' lines.
    if (!key.values.empty() || key.children.empty()) {
        out += '[';
        out += gbkToUtf8(path);
        out += "]\n";
    }
    for (const Value& v : key.values) {
        out += v.name.empty() ? "@" : quote(gbkToUtf8(v.name));
        out += '=';
        if (v.type == REG_SZ && isCleanText(v.data)) {
            out += quote(gbkToUtf8(std::string_view(v.data.data(), v.data.size() - 1)));
        } else if (v.type == REG_DWORD && v.data.size() == 4) {
            // The bytes are stored lowest first: 0a 00 00 00 gives dword:0000000a. A REG_DWORD of
            // any other length falls through to the hex(4) form, so its bytes survive.
            DWORD d = (DWORD)(unsigned char)v.data[0] | (DWORD)(unsigned char)v.data[1] << 8 |
                      (DWORD)(unsigned char)v.data[2] << 16 | (DWORD)(unsigned char)v.data[3] << 24;
            char buf[16];
            std::snprintf(buf, sizeof buf, "dword:%08x", (unsigned)d);
            out += buf;
        } else if (v.type == REG_BINARY) {
            out += "hex:";
            out += hexBytes(v.data);
        } else {
            char buf[24];
            std::snprintf(buf, sizeof buf, "hex(%x):", (unsigned)v.type);
            out += buf;
            out += hexBytes(v.data);
        }
        out += '\n';
    }
    // The same condition as for the heading, so the blank line appears only after a key that was
    // written.
    if (!key.values.empty() || key.children.empty()) out += '\n';
    for (const auto& [folded, child] : key.children) writeKey(*child, path + "\\" + child->name, out);
}

// Dropping '\r' as well lets a file with CRLF line ends be read.
std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

// Reads a quoted string at s[pos] (UTF-8 with the escapes of quote()).
bool readQuoted(const std::string& s, size_t& pos, std::string& out) {
    // On success pos is left just after the closing quote, where the caller goes on reading. A
    // missing closing quote, a lone backslash at the end or an unknown escape gives false.
    if (pos >= s.size() || s[pos] != '"') return false;
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= s.size()) return false;
        switch (s[pos]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;
        }
    }
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads bytes of exactly two digits with commas or spaces between them: "01,02,ff" gives three
// bytes, while "1" and "0102" are refused. Empty input is valid and gives no bytes, which is how a
// value without data is read back.
bool readHexBytes(const std::string& s, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',')) ++i;
        if (i >= s.size()) break;
        int hi = hexDigit(s[i]);
        int lo = i + 1 < s.size() ? hexDigit(s[i + 1]) : -1;
        if (hi < 0 || lo < 0) return false;
        out += (char)(hi * 16 + lo);
        i += 2;
        if (i < s.size() && s[i] != ',' && s[i] != ' ') return false;
    }
    return true;
}

bool validUtf8(const std::string& s) { return isValidUtf8(s); }

// Reads one trimmed, non-empty line into key. The value is built completely first, so a line that
// fails leaves the key unchanged. For '@' the name stays empty, which marks the default value.
bool parseValueLine(const std::string& line, Key& key) {
    size_t pos = 0;
    std::string name;
    if (line[0] == '@') {
        pos = 1;
    } else if (!readQuoted(line, pos, name) || !validUtf8(name)) {
        return false;
    }
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size() || line[pos] != '=') return false;
    ++pos;
    while (pos < line.size() && line[pos] == ' ') ++pos;
    std::string rest = line.substr(pos);
    Value v;
    v.name = utf8ToGbk(name);
    if (!rest.empty() && rest[0] == '"') {
        std::string text;
        size_t p = 0;
        if (!readQuoted(rest, p, text) || !validUtf8(text) || !trim(rest.substr(p)).empty()) return false;
        v.type = REG_SZ;
        v.data = utf8ToGbk(text);
        // The file does not show the closing NUL, so it is put back here; writeKey took it off.
        v.data += '\0';
    } else if (rest.compare(0, 6, "dword:") == 0) {
        std::string digits = trim(rest.substr(6));
        // Eight hex digits are exactly 32 bits, so d cannot overflow below.
        if (digits.empty() || digits.size() > 8) return false;
        DWORD d = 0;
        for (char c : digits) {
            int h = hexDigit(c);
            if (h < 0) return false;
            d = d * 16 + (DWORD)h;
        }
        v.type = REG_DWORD;
        // Lowest byte first, the order writeKey reads: "dword:0a" gives 0a 00 00 00.
        v.data = std::string{(char)(d & 0xFF), (char)((d >> 8) & 0xFF), (char)((d >> 16) & 0xFF), (char)(d >> 24)};
    } else if (rest.compare(0, 4, "hex:") == 0) {
        v.type = REG_BINARY;
        if (!readHexBytes(rest.substr(4), v.data)) return false;
    } else if (rest.compare(0, 4, "hex(") == 0) {
        size_t close = rest.find("):");
        // The type's digits start at index 4, so a ")" found there means there are none. In
        // "hex(7):01,02" close is 5, the type is 7 and the bytes start at index 7.
        if (close == std::string::npos || close == 4) return false;
        DWORD type = 0;
        for (size_t i = 4; i < close; ++i) {
            int h = hexDigit(rest[i]);
            if (h < 0) return false;
            type = type * 16 + (DWORD)h;
        }
        v.type = type;
        if (!readHexBytes(rest.substr(close + 2), v.data)) return false;
    } else {
        return false;
    }
    // A name that occurs again in the same key, in whatever case, replaces the earlier value but
    // keeps its place in the order.
    if (Value* old = key.value(v.name)) *old = std::move(v);
    else key.values.push_back(std::move(v));
    return true;
}

}  // namespace

bool parseRegistry(const std::string& text, Key& root, std::string& error) {
    root.children.clear();
    root.values.clear();
    Key* current = nullptr;
    size_t start = 0;
    int lineNumber = 0;
    // Empties the tree on failure, so no half-read registry is handed back. current then points at
    // a destroyed key, so each use must return at once.
    auto broken = [&](const char* why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        root.children.clear();
        return false;
    };
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = trim(std::string_view(text).substr(start, end - start));
        // For a last line without '\n' this goes one past the size, which still ends the loop.
        start = end + 1;
        // Counted before blank lines and remarks are skipped, so the number in a message matches
        // what an editor shows.
        ++lineNumber;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.find('\0') != std::string::npos) return broken("a NUL byte");
        if (line[0] == '[') {
            // A lone "[" is refused here too, so the length below cannot go under zero.
            if (line.back() != ']') return broken("a key line without its \"]\"");
            std::string path = line.substr(1, line.size() - 2);
            if (!validUtf8(path)) return broken("a key name that is not UTF-8");
            std::string gbk = utf8ToGbk(path);
            // Split at "\" between characters only.
            std::vector<std::string> parts;
            std::string part;
            const char* p = gbk.data();
            const char* e = p + gbk.size();
            while (p < e) {
                size_t n = gbkCharLength(p, e);
                if (n == 1 && *p == '\\') {
                    parts.push_back(part);
                    part.clear();
                } else {
                    part.append(p, n);
                }
                p += n;
            }
            // The last part is added even if empty, so parts[0] always exists and a trailing
            // backslash is caught as an empty key name.
            parts.push_back(part);
            const char* rootName = nullptr;
            for (const char* r : kRootNames)
                if (foldName(parts[0]) == foldName(r)) rootName = r;
            if (!rootName) return broken("a key outside the predefined keys");
            // Uses the spelling from kRootNames, not the file's. A heading that occurs twice leads
            // to the same key, and its values are merged.
            current = root.makeChild(rootName, nullptr);
            for (size_t i = 1; i < parts.size(); ++i) {
                if (parts[i].empty()) return broken("an empty key name");
                current = current->makeChild(parts[i], nullptr);
            }
            continue;
        }
        if (!current) return broken("a value before any key");
        if (!parseValueLine(line, *current)) return broken("a value line that cannot be read");
    }
    return true;
}

// The root has no name and gets no line of its own. The opening remarks start with ';', which
// parseRegistry skips, and the maps' order keeps the keys sorted by folded name.
std::string serializeRegistry(const Key& root) {
    std::string out =
        "; The registry of the Vaelmor suite (UTF-8). Keys and value names match\n"
        "; without regard to case. Edit only while no program of the suite runs.\n\n";
    for (const auto& [folded, child] : root.children) writeKey(*child, child->name, out);
    return out;
}

}  // namespace vaelmor::win32::registry
