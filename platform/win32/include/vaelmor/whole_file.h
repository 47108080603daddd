// The one way a file is rewritten whole, for the platform and the suite
// alike: the new bytes go to a private temporary file beside the file,
// are flushed to disk and renamed over it, so that a crash or a full disk
// never leaves half a file where a good one was. A symbolic link is
// followed and its target rewritten (the link stays a link), and the file
// keeps its permissions, a read-only one included.
#pragma once

#include <cerrno>

#include <string>
#include <string_view>

#include <sys/types.h>

namespace vaelmor {

// The file at a Windows path (GBK; stored formats mapped as every file call
// maps them). False with the Win32 last error set when any step fails; the
// file is then as it was and no temporary file is left behind.
bool replaceWholeFile(std::string_view windowsPath, std::string_view bytes);

// The same writer for a file written in pieces (a drawing, a copy) or by a
// library that opens the file by its name (the zip writer of the office
// files): the bytes go to a private temporary file beside the file that a
// link names (its target is rewritten, the link stays a link), and commit()
// flushes it, gives it the old file's permissions (a new file newFileMode,
// by default what the umask allows) and renames it over the file. Dropped
// without a commit, the temporary file goes and the file stays as it was.
// Every call that fails leaves errno saying why.
class FileReplacement {
public:
    // The file as the Linux file system names it (resolveWindowsPath).
    explicit FileReplacement(const std::string& linuxPath, mode_t newFileMode = (mode_t)-1);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when the temporary file could not be made.
    bool isOpen() const { return !temporary_.empty(); }
    // The temporary file, for a writer that opens it by name; its
    // descriptor is then closed first with closeDescriptor.
    const std::string& temporaryPath() const { return temporary_; }
    void closeDescriptor();
    bool write(const void* data, size_t size);
    bool commit();
    // As commit(), without waiting for the disk: for a writer of many
    // files in a row (an installer's thousands) that then waits once for
    // all of them (flushFileSystem). Each file is still whole or absent
    // in the folder; only its way to the disk is shared.
    bool commitUnflushed();
    // The file that commit replaces (the target of a link).
    const std::string& targetPath() const { return target_; }

private:
    bool commitFile(bool flush);

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    off_t written_ = 0;       // bytes written to the temporary file
    off_t handedToDisk_ = 0;  // of them, bytes whose writing to the disk has begun
    mode_t newFileMode_;
    bool committed_ = false;
};

// Waits until what was written to the file system that holds a Linux
// path (a file or a folder) is on the disk; false, with errno, when it
// cannot be asked or a write failed.
bool flushFileSystem(const std::string& linuxPath);

namespace win32 {
// Test seam: when set, stands in for rename(2) at the last step of every
// whole-file rewrite, so that a test can make that step fail (the
// super-user included) and see that the old file is whole.
extern int (*renameHook)(const char* from, const char* to);

// While one stands (or until end()), every whole-file rewrite fails at its
// last step with the error given: a full disk (ENOSPC), a read-only folder
// (EACCES), a failing disk (EIO). The hook it found comes back after, even
// when a test stops half-way.
class FailingRenames {
public:
    explicit FailingRenames(int error) : m_previous(renameHook), m_previousError(failure()) {
        failure() = error;
        renameHook = [](const char*, const char*) {
            errno = failure();
            return -1;
        };
    }
    ~FailingRenames() { end(); }
    FailingRenames(const FailingRenames&) = delete;
    FailingRenames& operator=(const FailingRenames&) = delete;
    // Rewrites go through again from here.
    void end() {
        if (m_ended) return;
        renameHook = m_previous;
        failure() = m_previousError;
        m_ended = true;
    }

private:
    static int& failure() {
        static int error = 0;
        return error;
    }
    int (*m_previous)(const char*, const char*);
    int m_previousError;
    bool m_ended = false;
};
}  // namespace win32

}  // namespace vaelmor
