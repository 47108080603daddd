// Reading and rewriting the library's text files. A file is read into
// memory before the caller drops what it holds, so that a read error half
// way leaves the caller's records as they were; a file is rewritten through
// a temporary file and a rename, so that a failed save never leaves half a
// standard over a good one.
#include "text_file.h"

#include <string>

#include <windows.h>

#include "whole_file.h"

namespace strata {

bool readTextLines(const CString& path, std::vector<CString>& lines) {
    CStdioFile in;
    if (!in.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText)) return false;
    std::vector<CString> read;
    try {
        CString line;
        while (in.ReadString(line)) read.push_back(line);
    } catch (CException* e) {  // a folder, or a read error: nothing to go on
        e->Delete();
        in.Abort();
        return false;
    }
    in.Abort();  // read only: closing can lose nothing
    lines.swap(read);
    return true;
}

bool replaceTextFile(const CString& path, const std::vector<CString>& lines) {
    std::string bytes;
    for (const CString& line : lines) {
        bytes += line.str();
        bytes += "\r\n";
    }
    return baseutil::ReplaceWholeFile(path, bytes, "stl");
}

}  // namespace strata
