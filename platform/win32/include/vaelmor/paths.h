// The one place where a Windows path becomes a Linux path, and back.
//
// The suite builds and parses Windows paths only. The Linux file system is
// drive Z: ("/home/u/x" is "Z:\home\u\x"); any other drive letter L is the
// folder $VAELMOR_DRIVES/l (default ~/.local/share/vaelmor/drives/l).
// Resolution turns backslashes into slashes, GBK into UTF-8, and matches each
// component that does not exist as written without regard to case, as
// Windows would. The Windows-only formats are stored in open ones:
// ".dwg" as DXF in ".dxf", ".xls" as ".xlsx", ".doc" as ".docx", ".mdb"
// as SQLite in ".db";
// and a program "x.exe" is the built program x, which has no extension.
#pragma once

#include <string>
#include <string_view>

namespace vaelmor {

// Windows path (GBK, absolute or relative to the current folder) to the
// Linux path of the file that holds it (UTF-8), with the format mapping
// applied to the last component. Never fails: a path that does not exist
// resolves to where it would be created.
std::string resolveWindowsPath(std::string_view windowsPath);

// The same without the format mapping: the Linux path of exactly the name given.
std::string resolveWindowsPathExact(std::string_view windowsPath);

// Linux path (UTF-8) to the Windows form (GBK) that the suite sees, name for
// name ("/tmp/a.dxf" is "Z:\tmp\a.dxf"); a path under a mapped drive comes
// back on its letter. Listings map stored names with reportedFileName.
std::string toWindowsPath(std::string_view linuxPath);

// The name the suite expects for a stored file name: "Table.dxf" -> "Table.dwg",
// "a.xlsx" -> "a.xls", "r.docx" -> "r.doc", "k.db" -> "k.mdb"; other names unchanged.
std::string reportedFileName(std::string_view storedName);

// The stored name for a name the suite uses: the inverse of reportedFileName,
// and "x.exe" -> "x" (which reportedFileName leaves as it is).
std::string storedFileName(std::string_view windowsName);

// The full Windows form of a Windows path, worked out by text alone as
// GetFullPathName does: made absolute against the current folder, "." and
// ".." removed, "/" turned into "\", the drive letter upper-case; names keep
// their case and nothing is looked up on disk.
std::string fullWindowsPath(std::string_view windowsPath);

// The Linux folder that holds the drive folders ($VAELMOR_DRIVES, default
// ~/.local/share/vaelmor/drives), without a final "/".
std::string windowsDrivesFolder();

// Many paths resolved in a row into the same folders, as an installer
// unpacks thousands of files into one folder: each folder's names are read
// once, the first time a path passes through it, and kept, so that a name
// not there yet costs a look-up and not a read of the whole folder. A path
// resolves as resolveWindowsPathExact resolves it so long as the folders
// change only by what the resolver is told (made). A resolver lives for
// one run of such work; it holds no handle, only names.
class FolderNames {
public:
    FolderNames();
    ~FolderNames();
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    // resolveWindowsPathExact, with the folders' names as kept.
    std::string resolveExact(std::string_view windowsPath);
    // A file or folder made at a Linux path (a file renamed into place, a
    // folder created): its folder's kept names hold it from now on, and a
    // folder made is known to be empty.
    void made(const std::string& linuxPath, bool isFolder);
    // How many folders were read, for the tests.
    int foldersRead() const;

private:
    struct Listings;
    Listings* listings_;
};

}  // namespace vaelmor
