// Reading and rewriting the library's text files. A file is read into
// memory before the caller drops what it holds, so that a read error half
// way leaves the caller's records as they were; a file is rewritten through
// a temporary file and a rename, so that a failed save never leaves half a
// standard over a good one.
#include "text_file.h"

#include <string>

#include <windows.h>

namespace strata {

namespace {

// The folder of a Windows path for GetTempFileName: everything before the
// last backslash (or slash), "." for a bare name. ReverseFind walks whole
// characters, so the trail byte of "乗" is never taken for a backslash.
CString folderOf(const CString& path) {
    int cut = path.ReverseFind('\\');
    int slash = path.ReverseFind('/');
    if (slash > cut) cut = slash;
    if (cut < 0) return ".";
    if (cut == 0 || (cut == 2 && path.GetAt(1) == ':')) return path.Left(cut + 1);
    return path.Left(cut);
}

}  // namespace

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
    char temp[MAX_PATH];
    if (GetTempFileNameA(folderOf(path), "stl", 0, temp) == 0) return false;
    bool written = false;
    CFile out;
    if (out.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        try {
            out.Write(bytes.data(), (UINT)bytes.size());
            out.Flush();
            out.Close();
            written = true;
        } catch (CException* e) {
            e->Delete();
            out.Abort();
        }
    }
    if (written && MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING)) return true;
    ::DeleteFileA(temp);
    return false;
}

}  // namespace strata
