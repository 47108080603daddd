// An Office Open XML package in memory: its parts by name, read from a zip
// file with minizip and written back as a whole new file that replaces the
// old one only once it is complete.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vaelmor::office {

// A text of the office files' errors, which reach the user inside the
// applications' messages: UTF-8, in the system's words, whatever the
// execution character set the file is compiled with.
inline std::string officeText(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The part a relationship of part base points at: "xl/worksheets/../x.xml"
// and the like become a part name; a target from "/" is taken from the root.
std::string resolvePartName(const std::string& base, const std::string& target);

// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string relationshipsPartOf(const std::string& part);

// A part already deflated for the zip: written as it stands, so that a
// large part's text need not stay in memory beside the others.
struct PackedPart {
    std::string deflated;       // the raw deflate stream
    std::uint32_t crc = 0;      // of the text
    std::uint64_t size = 0;     // of the text, bytes
};

class Package {
public:
    // Deflates a part's text now (fast: reports are written far more often
    // than they are mailed).
    static PackedPart pack(const std::string& bytes);

    // Reads every part. False, with a reason, for a missing file, a file
    // that is no zip, or a damaged entry; the package is then left empty.
    // Reasons name no Linux path: the applications name the file the way
    // the suite knows it.
    bool read(const std::string& linuxPath, std::string& error);

    // Writes a temporary file beside the target and renames it over the
    // target; on failure the target is untouched and error says why.
    bool write(const std::string& linuxPath, std::string& error) const;

    bool has(const std::string& name) const { return parts_.count(name) != 0; }
    const std::string* find(const std::string& name) const;
    void set(const std::string& name, std::string bytes);
    // A part for writing only: find does not see it.
    void setPacked(const std::string& name, PackedPart part);
    void erase(const std::string& name);
    const std::vector<std::string>& names() const { return order_; }
    void clear();

private:
    std::map<std::string, std::string> parts_;  // part name (no leading "/") to bytes
    std::map<std::string, PackedPart> packed_;  // parts set packed, by name
    std::vector<std::string> order_;            // names in the order they are written
};

}  // namespace vaelmor::office
