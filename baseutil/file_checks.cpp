// The file and folder checks; see file_checks.h.
#include "file_checks.h"

#include <windows.h>

#include "char_walk.h"

namespace baseutil {

bool FileExists(const CString& path) {
    if (path.IsEmpty()) return false;
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(CString path) {
    // A folder is looked up by its own name: "C:\a\" names no entry.
    while (path.GetLength() > 1 && endsWithBackslash(path)) path = path.Left(path.GetLength() - 1);
    if (path.IsEmpty()) return false;
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace baseutil
