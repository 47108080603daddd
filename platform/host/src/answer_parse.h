// Reading an answer as a user types it: numbers, points "x,y" or "x,y,z",
// cursor moves "~x,y", and the keywords of sds_initget.
#pragma once

#include <string>
#include <vector>

namespace vaelmor::host {

// A whole number in the C notation; false for anything else (trailing
// text, "nan", "inf").
bool parseReal(const std::string& text, double& value);
bool parseInteger(const std::string& text, long& value);
// "x,y" (z = 0, is3d false) or "x,y,z".
bool parsePoint(const std::string& text, double point[3], bool* is3d = nullptr);
// "~x,y" or "~x,y,z": the cursor moved there without a click.
bool parseCursorMove(const std::string& text, double point[3]);

// The keywords of an sds_initget list: "Width Height" or, with global
// names after an "_", "宽度 高度 _ Width Height".
class KeywordList {
public:
    explicit KeywordList(const std::string& list = {});
    bool empty() const { return local_.empty(); }
    // The keyword an answer means (its global name when the list has
    // them), or false. A keyword matches in full, or by any beginning at
    // least as long as its leading capitals ("LType" by "LT", "LTY"); an
    // answer starting with "_" is matched against the global names.
    bool match(const std::string& answer, std::string& keyword) const;
    // The same, with the keyword's place in the list (1 for the first).
    bool match(const std::string& answer, std::string& keyword, int& index) const;

private:
    std::vector<std::string> local_;    // as shown to the user
    std::vector<std::string> global_;   // same count, or empty
};

// Cuts text to at most max bytes without splitting a GBK character.
std::string cutText(const std::string& gbk, size_t max);

}  // namespace vaelmor::host
