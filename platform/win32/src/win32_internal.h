// What the sources of platform/win32 share and nobody else sees (the tests
// include it too, for the hooks).
#pragma once

#include <string>
#include <string_view>

#include <sys/stat.h>

#include "vaelmor/whole_file.h"
#include "winbase.h"

namespace vaelmor::win32 {

// The Win32 code for a Linux errno (ENOENT is ERROR_FILE_NOT_FOUND, ...).
DWORD errorFromErrno(int err);

// Sets the last error and returns FALSE, for "return failWithErrno(errno);".
BOOL failWithErrno(int err);
BOOL fail(DWORD error);

// Copies a NUL-terminated text into a caller's buffer of size bytes the way
// most Win32 calls do: the length without the NUL when it fits, else the
// size needed with the NUL (and the buffer untouched).
DWORD copyOut(std::string_view text, LPSTR buffer, DWORD size);

// Writes a whole file the safe way: a private temporary file in the same
// folder, flushed to disk, then renamed over the target. On any failure the
// temporary file is removed, the old file stays whole and errno tells why.
bool writeFileAtomically(const std::string& linuxPath, std::string_view bytes);

// Reads a whole file; false (errno set) when it cannot be opened. With
// status, also what fstat said of the file just before it was read.
bool readWholeFile(const std::string& linuxPath, std::string& bytes, struct stat* status = nullptr);

// Test seam: how many times the profile calls have parsed a settings file,
// so that a test can see a file kept while it is unchanged on disk.
extern unsigned long profileFilesParsed;

// The user's data folder of the suite, ~/.local/share/vaelmor, without a
// final "/" (the home folder only, so that a test's private HOME holds it).
std::string userDataFolder();

// True when the path names a folder (a link to one included).
bool isFolder(const std::string& linuxPath);

// Creates a folder and its parents; true when it exists afterwards.
bool makeFolders(const std::string& linuxPath);

// WinMain's command line from a whole command line, as the C runtime cuts
// it: past the program's name (quoted, or up to the first blank) and the
// blanks after it. CreateProcess hands a child this text.
std::string commandLineTail(const char* commandLine);


}  // namespace vaelmor::win32
