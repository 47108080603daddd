// Parsing answers and matching keywords.
#include "answer_parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "command_table.h"
#include "vaelmor/codepage.h"

namespace vaelmor::host {

bool parseReal(const std::string& text, double& value) {
    if (text.empty() || text.size() > 64) return false;
    // Only the characters of a decimal number: strtod would also take
    // "nan", "inf" and hexadecimal.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool parseInteger(const std::string& text, long& value) {
    if (text.empty() || text.size() > 20) return false;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    value = v;
    return true;
}

bool parsePoint(const std::string& text, double point[3], bool* is3d) {
    size_t c1 = text.find(',');
    if (c1 == std::string::npos) return false;
    size_t c2 = text.find(',', c1 + 1);
    double x, y, z = 0.0;
    if (!parseReal(text.substr(0, c1), x)) return false;
    if (c2 == std::string::npos) {
        if (!parseReal(text.substr(c1 + 1), y)) return false;
    } else {
        if (!parseReal(text.substr(c1 + 1, c2 - c1 - 1), y)) return false;
        if (!parseReal(text.substr(c2 + 1), z)) return false;
    }
    point[0] = x;
    point[1] = y;
    point[2] = z;
    if (is3d) *is3d = c2 != std::string::npos;
    return true;
}

bool parseCursorMove(const std::string& text, double point[3]) {
    return text.size() > 1 && text[0] == '~' && parsePoint(text.substr(1), point);
}

KeywordList::KeywordList(const std::string& list) {
    std::istringstream words(list);
    std::string w;
    bool global = false;
    while (words >> w) {
        if (w == "_") {
            global = true;
            continue;
        }
        (global ? global_ : local_).push_back(w);
    }
    if (global_.size() != local_.size()) global_.clear();
}

namespace {

bool isUpper(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool matchesOne(const std::string& keyword, const std::string& answer) {
    std::string k = upperAscii(keyword), a = upperAscii(answer);
    if (a == k) return true;
    size_t capitals = 0;
    while (capitals < keyword.size() && isUpper(keyword[capitals])) ++capitals;
    // A keyword in all capitals, or with none, is typed in full.
    if (capitals == 0 || capitals == keyword.size()) return false;
    return a.size() >= capitals && a.size() <= k.size() && k.compare(0, a.size(), a) == 0;
}

}  // namespace

bool KeywordList::match(const std::string& answer, std::string& keyword) const {
    int index = 0;
    return match(answer, keyword, index);
}

bool KeywordList::match(const std::string& answer, std::string& keyword, int& index) const {
    if (answer.empty()) return false;
    if (answer[0] == '_' && !global_.empty()) {
        std::string bare = answer.substr(1);
        for (size_t i = 0; i < global_.size(); ++i)
            if (matchesOne(global_[i], bare)) {
                keyword = global_[i];
                index = (int)i + 1;
                return true;
            }
        return false;
    }
    for (size_t i = 0; i < local_.size(); ++i) {
        if (matchesOne(local_[i], answer)) {
            keyword = global_.empty() ? local_[i] : global_[i];
            index = (int)i + 1;
            return true;
        }
    }
    return false;
}

std::string cutText(const std::string& gbk, size_t max) {
    if (gbk.size() <= max) return gbk;
    const char* p = gbk.data();
    const char* end = p + gbk.size();
    size_t kept = 0;
    while (p < end) {
        size_t n = gbkCharLength(p, end);
        if (kept + n > max) break;
        kept += n;
        p += n;
    }
    return gbk.substr(0, kept);
}

}  // namespace vaelmor::host
