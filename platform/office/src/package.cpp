// Zip reading and writing for OOXML packages. A package written here is a
// complete new file before it replaces anything: a failure half-way leaves
// the user's old workbook or document as it was. Reading goes through
// minizip; writing lays out the zip itself, each part deflated whole by
// libdeflate, which takes a third of the time zlib's streams take.
#include "package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include <libdeflate.h>
#include <unzip.h>

#include "vaelmor/whole_file.h"

namespace vaelmor::office {

namespace {

// Packages of the suite are a few megabytes; a larger total is a damaged
// or hostile file, not a report.
const unsigned long long kMaxTotalSize = 1ull << 30;
const unsigned long long kMostInflation = 1032;  // deflate's largest ratio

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
    if (!parts_.count(name) && !packed_.count(name)) order_.push_back(name);
    packed_.erase(name);
    parts_[name] = std::move(bytes);
}

void Package::setPacked(const std::string& name, PackedPart part) {
    if (!parts_.count(name) && !packed_.count(name)) order_.push_back(name);
    parts_.erase(name);
    packed_[name] = std::move(part);
}

void Package::erase(const std::string& name) {
    if (parts_.erase(name) + packed_.erase(name)) order_.erase(std::find(order_.begin(), order_.end(), name));
}

void Package::clear() {
    parts_.clear();
    packed_.clear();
    order_.clear();
}

namespace {

// libdeflate's fastest level: a little smaller than zlib's, three times as fast.
const int kDeflateLevel = 1;

struct Compressor {
    libdeflate_compressor* c = libdeflate_alloc_compressor(kDeflateLevel);
    ~Compressor() {
        if (c) libdeflate_free_compressor(c);
    }
};

PackedPart packWith(libdeflate_compressor* c, const std::string& bytes) {
    PackedPart part;
    part.size = bytes.size();
    part.crc = (std::uint32_t)libdeflate_crc32(0, bytes.data(), bytes.size());
    if (!c) return part;
    // Left uninitialised, the room for the bound costs address space, not
    // memory: only the pages the stream reaches are ever touched.
    size_t bound = libdeflate_deflate_compress_bound(c, bytes.size());
    std::unique_ptr<char[]> room(new char[bound]);
    size_t n = libdeflate_deflate_compress(c, bytes.data(), bytes.size(), room.get(), bound);
    part.deflated.assign(room.get(), n);
    if (n == 0) part.size = ~(std::uint64_t)0;  // cannot be: the bound holds any stream; refused when written
    return part;
}

void put16(std::string& out, unsigned v) {
    out += (char)(v & 0xff);
    out += (char)((v >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

PackedPart Package::pack(const std::string& bytes) {
    Compressor compressor;
    return packWith(compressor.c, bytes);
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
    // No part can come out of deflate more than 1032 times the size of
    // what went in, nor out of this file more than that of the file.
    struct stat st;
    const unsigned long long mostOut =
        stat(linuxPath.c_str(), &st) == 0 ? (unsigned long long)st.st_size * kMostInflation : 0;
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
            // The directory's size is only a claim: it is room made ahead
            // (the part then needs no copy as it grows) only as far as what
            // the file could hold, and the entry is checked against the
            // bytes that actually come out of it, so that a small damaged
            // file can never make us allocate what it claims.
            std::string bytes;
            bytes.reserve((size_t)std::min(info.uncompressed_size, mostOut));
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
    // target (a link's target), and a rename that keeps the old file's
    // permissions, so that a report saved over a linked or
    // read-only-for-others file stays what it was.
    FileReplacement file(linuxPath);
    if (!file.isOpen()) {
        error = officeText(u8"无法在文件夹中创建临时文件");
        return false;
    }
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    const unsigned dosTime = (unsigned)(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    const unsigned dosDate = (unsigned)(std::max(local.tm_year - 80, 0) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    // Each part: its local header and its stream; then the central
    // directory and its end. The suite's packages are far below the 4 GB
    // and 65,535 parts of a zip without its 64-bit records.
    Compressor compressor;
    bool ok = compressor.c != nullptr, tooLarge = false;
    std::string directory;
    std::uint64_t offset = 0;
    for (size_t i = 0; ok && !tooLarge && i < order_.size(); ++i) {
        const std::string& name = order_[i];
        auto found = packed_.find(name);
        PackedPart packedNow;
        if (found == packed_.end()) packedNow = packWith(compressor.c, parts_.at(name));
        const PackedPart& part = found == packed_.end() ? packedNow : found->second;
        if (part.size >= 0xffffffffu || part.deflated.size() >= 0xffffffffu || offset >= 0xffffffffu ||
            order_.size() >= 0xffff || name.size() >= 0xffff) {
            tooLarge = true;
            break;
        }
        auto header = [&](std::string& out, bool central) {
            put32(out, central ? 0x02014b50 : 0x04034b50);
            if (central) put16(out, 0x0314);  // made by: Unix, zip 2.0
            put16(out, 20);                   // needs zip 2.0: deflate
            put16(out, 0x0800);               // names in UTF-8
            put16(out, 8);                    // deflated
            put16(out, dosTime);
            put16(out, dosDate);
            put32(out, part.crc);
            put32(out, (std::uint32_t)part.deflated.size());
            put32(out, (std::uint32_t)part.size);
            put16(out, (unsigned)name.size());
            put16(out, 0);                    // no extra field
            if (central) {
                put16(out, 0);                // no comment
                put16(out, 0);                // disk 0
                put16(out, 0);                // internal attributes
                put32(out, 0100644u << 16);   // a plain file, rw-r--r--
                put32(out, (std::uint32_t)offset);
            }
            out += name;
        };
        std::string local;
        header(local, false);
        header(directory, true);
        ok = file.write(local.data(), local.size()) && file.write(part.deflated.data(), part.deflated.size());
        offset += local.size() + part.deflated.size();
    }
    if (ok && offset + directory.size() >= 0xffffffffu) tooLarge = true;
    if (tooLarge) {
        error = officeText(u8"文件过大，无法写成 Office 文件");
        return false;
    }
    if (ok) {
        std::string end;
        put32(end, 0x06054b50);
        put16(end, 0);
        put16(end, 0);
        put16(end, (unsigned)order_.size());
        put16(end, (unsigned)order_.size());
        put32(end, (std::uint32_t)directory.size());
        put32(end, (std::uint32_t)offset);
        put16(end, 0);
        ok = file.write(directory.data(), directory.size()) && file.write(end.data(), end.size());
    }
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
