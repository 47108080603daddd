// Zip reading and writing for OOXML packages. A package written here is a
// complete new file before it replaces anything: a failure half-way leaves
// the user's old workbook or document as it was.
#include "package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <unzip.h>
#include <zip.h>

#include "vaelmor/whole_file.h"

namespace vaelmor::office {

namespace {

// Packages of the suite are a few megabytes; a larger total is a damaged
// or hostile file, not a report.
const unsigned long long kMaxTotalSize = 1ull << 30;

}  // namespace

std::string resolvePartName(const std::string& base, const std::string& target) {
    if (!target.empty() && target[0] == '/') return target.substr(1);
    size_t slash = base.rfind('/');
    std::string path = (slash == std::string::npos ? "" : base.substr(0, slash + 1)) + target;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string piece = path.substr(start, end - start);
        if (piece == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = end + 1;
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    return out;
}

std::string relationshipsPartOf(const std::string& part) {
    size_t slash = part.rfind('/');
    std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    return folder + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

const std::string* Package::find(const std::string& name) const {
    auto it = parts_.find(name);
    return it == parts_.end() ? nullptr : &it->second;
}

void Package::set(const std::string& name, std::string bytes) {
    auto it = parts_.find(name);
    if (it == parts_.end()) order_.push_back(name);
    parts_[name] = std::move(bytes);
}

void Package::erase(const std::string& name) {
    if (parts_.erase(name)) order_.erase(std::find(order_.begin(), order_.end(), name));
}

void Package::clear() {
    parts_.clear();
    order_.clear();
}

bool Package::read(const std::string& linuxPath, std::string& error) {
    clear();
    if (access(linuxPath.c_str(), R_OK) != 0) {
        error = officeText(u8"找不到文件");
        return false;
    }
    unzFile zip = unzOpen64(linuxPath.c_str());
    if (!zip) {
        error = officeText(u8"不是 Office 文件");
        return false;
    }
    unsigned long long total = 0;
    int rc = unzGoToFirstFile(zip);
    bool ok = rc == UNZ_OK;
    if (!ok) error = officeText(u8"文件是空的或已损坏");
    while (ok && rc == UNZ_OK) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            error = officeText(u8"文件的目录已损坏");
            ok = false;
            break;
        }
        total += info.uncompressed_size;
        if (total > kMaxTotalSize) {
            error = officeText(u8"文件解压后过大");
            ok = false;
            break;
        }
        std::string entry = name;
        if (!entry.empty() && entry.back() != '/') {
            if (unzOpenCurrentFile(zip) != UNZ_OK) {
                error = officeText(u8"无法读取文件中的 ") + entry;
                ok = false;
                break;
            }
            // The directory's size is only a claim: the entry grows with the
            // bytes that actually come out of it, so that a small damaged
            // file can never make us allocate what it claims.
            std::string bytes;
            char chunk[65536];
            bool tooLong = false;
            int got = 0;
            for (;;) {
                got = unzReadCurrentFile(zip, chunk, sizeof chunk);
                if (got <= 0) break;
                if (bytes.size() + (size_t)got > info.uncompressed_size) {
                    tooLong = true;
                    break;
                }
                bytes.append(chunk, (size_t)got);
            }
            int closed = unzCloseCurrentFile(zip);  // checks the CRC
            if (got < 0 || tooLong || bytes.size() != info.uncompressed_size || closed != UNZ_OK) {
                error = officeText(u8"文件中的 ") + entry + officeText(u8" 已损坏");
                ok = false;
                break;
            }
            if (!entry.empty() && entry[0] == '/') entry.erase(0, 1);
            set(entry, std::move(bytes));
        }
        rc = unzGoToNextFile(zip);
        if (rc != UNZ_OK && rc != UNZ_END_OF_LIST_OF_FILE) {
            error = officeText(u8"文件的目录已损坏");
            ok = false;
        }
    }
    unzClose(zip);
    if (!ok) clear();
    return ok;
}

bool Package::write(const std::string& linuxPath, std::string& error) const {
    size_t slash = linuxPath.rfind('/');
    std::string folder = slash == std::string::npos ? "." : linuxPath.substr(0, slash);
    if (access(folder.c_str(), W_OK) != 0) {
        error = officeText(u8"文件夹不存在或不可写入");
        return false;
    }
    // The platform's one writer of whole files: a private file beside the
    // target (a link's target), which the zip writer opens by its name, and
    // a rename that keeps the old file's permissions, so that a report
    // saved over a linked or read-only-for-others file stays what it was.
    FileReplacement file(linuxPath);
    if (!file.isOpen()) {
        error = officeText(u8"无法在文件夹中创建临时文件");
        return false;
    }
    file.closeDescriptor();
    zipFile zip = zipOpen64(file.temporaryPath().c_str(), APPEND_STATUS_CREATE);
    bool ok = zip != nullptr;
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    zip_fileinfo info = {};
    info.tmz_date.tm_sec = (unsigned)local.tm_sec;
    info.tmz_date.tm_min = (unsigned)local.tm_min;
    info.tmz_date.tm_hour = (unsigned)local.tm_hour;
    info.tmz_date.tm_mday = (unsigned)local.tm_mday;
    info.tmz_date.tm_mon = (unsigned)local.tm_mon;
    info.tmz_date.tm_year = (unsigned)local.tm_year + 1900;
    for (size_t i = 0; ok && i < order_.size(); ++i) {
        const std::string& name = order_[i];
        const std::string& bytes = parts_.at(name);
        // Fast deflate: reports are written far more often than they are mailed.
        ok = zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_BEST_SPEED, bytes.size() >= 0xffffffffu) == ZIP_OK &&
             zipWriteInFileInZip(zip, bytes.data(), (unsigned)bytes.size()) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    if (zip && zipClose(zip, nullptr) != ZIP_OK) ok = false;
    if (!ok) {
        error = officeText(u8"无法写入文件");
        return false;
    }
    if (!file.commit()) {
        error = officeText(u8"无法替换原来的文件");
        return false;
    }
    return true;
}

}  // namespace vaelmor::office
