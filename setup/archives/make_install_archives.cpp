// make_install_archives: the suite's seven archives and the installer's
// "setup.ini", written into one folder as the installer expects to find
// them beside itself: "arx.zip" (the programs and modules, with the data
// of arx/), "kptxt.zip", "lib.zip", "others.zip" (the root's other files
// and folders), and "Adll.zip", "Fonts.zip" and "wdll.zip", which carry
// the host's own files on a real installation and are empty here. Entries
// are named with "/" in UTF-8 (general purpose bit 11), keep their files'
// Linux permissions (a program stays a program) and their modification
// times (as DOS local time).
//
// Usage: make_install_archives SHIPPED_TREE PROGRAMS_FOLDER SETUP_INI OUT
// (Linux paths): the shipped data tree, the built arx/, the installer's
// settings (UTF-8 source, written in GBK) and the folder to write into.
#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <zip.h>

#include "vaelmor/codepage.h"

namespace fs = std::filesystem;

namespace {

struct Archive {
    zipFile zip = nullptr;
    bool ok = true;
};

zip_fileinfo infoOf(const fs::path& file, bool folder) {
    zip_fileinfo info{};
    struct stat st{};
    if (stat(file.c_str(), &st) != 0) st.st_mtime = std::time(nullptr);
    struct tm local{};
    localtime_r(&st.st_mtime, &local);
    info.tmz_date.tm_sec = (uInt)local.tm_sec;
    info.tmz_date.tm_min = (uInt)local.tm_min;
    info.tmz_date.tm_hour = (uInt)local.tm_hour;
    info.tmz_date.tm_mday = (uInt)local.tm_mday;
    info.tmz_date.tm_mon = (uInt)local.tm_mon;
    info.tmz_date.tm_year = (uInt)(local.tm_year + 1900);
    const mode_t mode = folder ? (S_IFDIR | 0755) : (S_IFREG | (st.st_mode & 0777));
    info.external_fa = ((uLong)mode << 16) | (folder ? 0x10 : 0);
    return info;
}

void addEntry(Archive& archive, const std::string& name, const fs::path& file, bool folder) {
    const zip_fileinfo info = infoOf(file, folder);
    // Made on Unix (3), by zip 2.0; bit 11: the name is UTF-8.
    if (zipOpenNewFileInZip4_64(archive.zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                folder ? 0 : Z_DEFLATED, folder ? 0 : 1, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 20, 1 << 11, 1) != ZIP_OK) {
        archive.ok = false;
        return;
    }
    if (!folder) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> buffer(1 << 16);
        while (in) {
            in.read(buffer.data(), (std::streamsize)buffer.size());
            if (in.gcount() > 0 && zipWriteInFileInZip(archive.zip, buffer.data(), (unsigned)in.gcount()) != ZIP_OK)
                archive.ok = false;
        }
    }
    if (zipCloseFileInZip(archive.zip) != ZIP_OK) archive.ok = false;
}

// A folder of the tree under a name of its own, with everything below it.
void addTree(Archive& archive, const fs::path& folder, const std::string& name) {
    addEntry(archive, name + "/", folder, true);
    std::vector<fs::path> children;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) children.push_back(e.path());
    std::sort(children.begin(), children.end());
    for (const fs::path& child : children) {
        const std::string childName = name + "/" + child.filename().string();
        if (fs::is_symlink(child)) continue;
        if (fs::is_directory(child)) addTree(archive, child, childName);
        else addEntry(archive, childName, child, false);
    }
}

bool writeArchive(const fs::path& out, const std::function<void(Archive&)>& fill) {
    Archive archive;
    const fs::path part = out.string() + ".part";
    archive.zip = zipOpen64(part.c_str(), APPEND_STATUS_CREATE);
    if (!archive.zip) return false;
    fill(archive);
    if (zipClose(archive.zip, nullptr) != ZIP_OK) archive.ok = false;
    if (!archive.ok) {
        fs::remove(part);
        return false;
    }
    fs::rename(part, out);
    return true;
}

// The folder of the tree whose name matches without regard to case.
fs::path childNamed(const fs::path& folder, const std::string& name) {
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        std::string a = e.path().filename().string(), b = name;
        for (char& c : a) c = (char)std::tolower((unsigned char)c);
        for (char& c : b) c = (char)std::tolower((unsigned char)c);
        if (a == b) return e.path();
    }
    return folder / name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_install_archives SHIPPED_TREE PROGRAMS_FOLDER SETUP_INI OUT\n";
        return 2;
    }
    const fs::path shipped = argv[1], programs = argv[2], setupIni = argv[3], out = argv[4];
    fs::create_directories(out);
    bool ok = true;
    for (const char* empty : {"Adll.zip", "Fonts.zip", "wdll.zip"})
        ok = writeArchive(out / empty, [](Archive&) {}) && ok;
    ok = writeArchive(out / "arx.zip", [&](Archive& a) {
             // The programs, then the data the shipped tree keeps in arx/.
             addTree(a, programs, "arx");
             const fs::path data = childNamed(shipped, "arx");
             if (fs::is_directory(data))
                 for (const fs::directory_entry& e : fs::directory_iterator(data))
                     if (e.is_regular_file() && !fs::exists(programs / e.path().filename()))
                         addEntry(a, "arx/" + e.path().filename().string(), e.path(), false);
         }) && ok;
    ok = writeArchive(out / "kptxt.zip", [&](Archive& a) { addTree(a, childNamed(shipped, "KpTxt"), "KpTxt"); }) && ok;
    ok = writeArchive(out / "lib.zip", [&](Archive& a) { addTree(a, childNamed(shipped, "Lib"), "Lib"); }) && ok;
    ok = writeArchive(out / "others.zip", [&](Archive& a) {
             const std::set<std::string> own = {"arx", "kptxt", "lib"};
             std::vector<fs::path> rest;
             for (const fs::directory_entry& e : fs::directory_iterator(shipped)) {
                 std::string name = e.path().filename().string();
                 for (char& c : name) c = (char)std::tolower((unsigned char)c);
                 if (!own.count(name)) rest.push_back(e.path());
             }
             std::sort(rest.begin(), rest.end());
             for (const fs::path& p : rest) {
                 if (fs::is_directory(p)) addTree(a, p, p.filename().string());
                 else addEntry(a, p.filename().string(), p, false);
             }
         }) && ok;

    std::ifstream in(setupIni, std::ios::binary);
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream ini(out / "setup.ini", std::ios::binary | std::ios::trunc);
    ini << vaelmor::utf8ToGbk(utf8);
    ini.flush();
    ok = ok && !utf8.empty() && ini.good();
    if (!ok) std::cerr << "make_install_archives: an archive could not be written into " << out << "\n";
    return ok ? 0 : 1;
}
