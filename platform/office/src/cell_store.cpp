// The rows of stored cells, the pool of a sheet's texts, and the pool form
// of a text: UTF-8 with "&", "<" and ">" escaped for XML, and what XML
// cannot hold (control characters, a carriage return, non-characters)
// written as the spreadsheet's _xHHHH_ escapes, with "_x" itself escaped
// where it would read as one.
#include <algorithm>
#include <cstring>
#include <new>

#include "vaelmor/office/spreadsheet.h"
#include "xml_chars.h"

namespace vaelmor::office {

namespace {

const char kHex[] = "0123456789ABCDEF";

// One character of a text, i its place in the text (for the "_x" test).
template <class Text>
void appendPooledChar(std::string& out, const Text& text, size_t i) {
    char32_t c = (char32_t)text[i];
    if (!isXmlChar(c) || c == 0xD || (c == '_' && isEscapeAt(text, i))) {
        unsigned v = (unsigned)c & 0xFFFF;
        char buf[7] = {'_', 'x', kHex[v >> 12], kHex[(v >> 8) & 15], kHex[(v >> 4) & 15], kHex[v & 15], '_'};
        out.append(buf, 7);
        return;
    }
    switch (c) {
    case '&': out += "&amp;"; return;
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    default: appendUtf8(out, c);
    }
}

// The characters of UTF-8 (a damaged sequence counts as U+FFFD).
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char b = (unsigned char)s[i];
        int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + (size_t)extra >= s.size()) {
            out += U'\xFFFD';
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = (unsigned char)s[i + (size_t)k];
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out += U'\xFFFD';
            ++i;
            continue;
        }
        out += c;
        i += (size_t)extra + 1;
    }
    return out;
}

uint32_t hashOf(std::string_view s) {
    // FNV-1a, folded: texts of cells are short.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return (uint32_t)(h ^ (h >> 32));
}

}  // namespace

// --- Rows

const CellEntry* CellRow::find(int column) const {
    if (cells_.empty()) return nullptr;
    // Rows are mostly filled left to right: the last cell first.
    if (cells_.back().column == column) return &cells_.back();
    if (cells_.back().column < column) return nullptr;
    auto it = std::lower_bound(cells_.begin(), cells_.end(), column,
                               [](const CellEntry& e, int c) { return e.column < c; });
    return it != cells_.end() && it->column == column ? &*it : nullptr;
}

CellEntry& CellRow::obtain(int column, bool& made, size_t widthHint) {
    made = false;
    if (cells_.empty() || cells_.back().column < column) {
        if (cells_.empty() && widthHint > 0) cells_.reserve(widthHint);
        made = true;
        cells_.emplace_back();
        cells_.back().column = (uint16_t)column;
        return cells_.back();
    }
    auto it = std::lower_bound(cells_.begin(), cells_.end(), column,
                               [](const CellEntry& e, int c) { return e.column < c; });
    if (it != cells_.end() && it->column == column) return *it;
    made = true;
    it = cells_.emplace(it);
    it->column = (uint16_t)column;
    return *it;
}

bool CellRow::erase(int column) {
    const CellEntry* e = find(column);
    if (!e) return false;
    cells_.erase(cells_.begin() + (e - cells_.data()));
    return true;
}

// --- The pool

uint32_t CellTexts::add(std::string_view pooled) {
    if (slots_.empty() || (ends_.size() + 1) * 2 > slots_.size()) grow();
    uint32_t h = hashOf(pooled);
    size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        uint32_t slot = slots_[i];
        if (slot == 0) {
            if (bytes_.size() + pooled.size() > UINT32_MAX) throw std::bad_alloc();
            uint32_t id = (uint32_t)ends_.size();
            bytes_.append(pooled);
            ends_.push_back((uint32_t)bytes_.size());
            hashes_.push_back(h);
            slots_[i] = id + 1;
            return id;
        }
        if (hashes_[slot - 1] == h && at(slot - 1) == pooled) return slot - 1;
    }
}

void CellTexts::grow() {
    size_t size = std::max<size_t>(64, slots_.size() * 2);
    while (size < (ends_.size() + 1) * 2) size *= 2;
    slots_.assign(size, 0);
    size_t mask = size - 1;
    for (uint32_t id = 0; id < ends_.size(); ++id) {
        size_t i = hashes_[id] & mask;
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = id + 1;
    }
}

void CellTexts::clear() {
    bytes_.clear();
    ends_.clear();
    hashes_.clear();
    slots_.clear();
}

void CellTexts::compact(const std::vector<bool>& keep, std::vector<uint32_t>& newId) {
    CellTexts kept;
    newId.assign(ends_.size(), 0);
    for (uint32_t id = 0; id < ends_.size(); ++id)
        if (id < keep.size() && keep[id]) newId[id] = kept.add(at(id));
    *this = std::move(kept);
}

// --- The pool form

void appendPooledText(std::string& out, std::wstring_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        // Plain ASCII goes as it is.
        if (c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '_') out += (char)c;
        else appendPooledChar(out, text, i);
    }
}

std::wstring wideFromPooled(std::string_view pooled) {
    std::wstring out;
    out.reserve(pooled.size());
    bool plain = true;
    for (char c : pooled)
        if ((unsigned char)c >= 0x80 || c == '&' || c == '_') plain = false;
    if (plain) {
        out.assign(pooled.begin(), pooled.end());
        return out;
    }
    std::u32string chars = decodeUtf8(pooled);
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (c == '&') {
            std::u32string_view rest = std::u32string_view(chars).substr(i);
            if (rest.starts_with(U"&amp;")) out += L'&', i += 4;
            else if (rest.starts_with(U"&lt;")) out += L'<', i += 3;
            else if (rest.starts_with(U"&gt;")) out += L'>', i += 3;
            else out += L'&';
            continue;
        }
        if (c == '_' && isEscapeAt(chars, i)) {
            out += (wchar_t)escapedChar(chars, i);
            i += 6;
            continue;
        }
        out += (wchar_t)c;
    }
    return out;
}

void appendPooledFromXml(std::string& out, std::string_view utf8) {
    bool plain = true;
    for (char c : utf8)
        if (c == '&' || c == '<' || c == '>' || c == '_' || c == '\r') {
            plain = false;
            break;
        }
    if (plain) {
        out.append(utf8);
        return;
    }
    // The characters the text stands for, then each in the pool form.
    std::u32string chars = decodeUtf8(utf8), text;
    text.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == '_' && isEscapeAt(chars, i)) {
            text += escapedChar(chars, i);
            i += 6;
        } else {
            text += chars[i];
        }
    }
    for (size_t i = 0; i < text.size(); ++i) appendPooledChar(out, text, i);
}

}  // namespace vaelmor::office
