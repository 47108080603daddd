// Rewriting a file through a temporary file beside it and a rename.
#include "whole_file.h"

#include <windows.h>

#include "char_walk.h"

namespace baseutil {

namespace {

// The folder of a Windows path for GetTempFileName: everything before the
// last backslash (or slash), "." for a bare name. The walk steps over whole
// characters, so the trail byte of "乗" is never taken for a backslash.
CString folderOf(const CString& file) {
    const char* p = file;
    const int len = file.GetLength();
    int lastSlash = -1;
    for (int i = 0; i < len; i += charLengthAt(p, i, len))
        if (p[i] == '\\' || p[i] == '/') lastSlash = i;
    if (lastSlash < 0) return ".";
    if (lastSlash == 0 || (lastSlash == 2 && p[1] == ':')) return file.Left(lastSlash + 1);
    return file.Left(lastSlash);
}

}  // namespace

bool ReplaceWholeFile(const CString& target, const std::string& bytes, const char* prefix) {
    char temp[MAX_PATH];
    if (GetTempFileNameA(folderOf(target), prefix, 0, temp) == 0) return false;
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
    if (written && MoveFileExA(temp, target, MOVEFILE_REPLACE_EXISTING)) return true;
    ::DeleteFileA(temp);
    return false;
}

}  // namespace baseutil
