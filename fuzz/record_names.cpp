// Names a user types that become files, folders and ini sections: a typical
// scheme's name (its file in the scheme folder and its section), and a
// frame category and a frame (a folder of the frame library and a drawing
// in it). Each line of the input is tried as each kind of name; a name the
// suite takes must stay what it names: the file directly inside its
// folder, under the name typed, and the section found again by its name.
// A name that would reach elsewhere ends the run.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KpIniFile.h"
#include "frametool/FrameNames.h"
#include "fuzz_support.h"
#include "styledesk/records/record_names.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

namespace {

[[noreturn]] void reachesElsewhere(const char* what, const CString& name, const std::string& path) {
    std::fprintf(stderr, "%s \"%s\" reaches %s\n", what, vaelmor::gbkToUtf8((LPCSTR)name).c_str(), path.c_str());
    std::abort();
}

// The Linux folder a Windows path's file lies in, and its own name.
std::string folderOf(const std::string& linuxPath) { return linuxPath.substr(0, linuxPath.rfind('/')); }
std::string nameOf(const std::string& linuxPath) { return linuxPath.substr(linuxPath.rfind('/') + 1); }

struct Folders {
    std::string schemes;  // Windows, final backslash
    std::string frames;
    std::string ini;      // the scheme sections' file
};

const Folders& folders() {
    static const Folders f = [] {
        Folders made;
        const std::string marker = vaelmor::fuzz::writeScratch("suite/Lib/schemes/.keep", nullptr, 0).windowsPath;
        made.schemes = marker.substr(0, marker.rfind('\\') + 1);
        const std::string frames = vaelmor::fuzz::writeScratch("suite/Lib/frametool/.keep", nullptr, 0).windowsPath;
        made.frames = frames.substr(0, frames.rfind('\\') + 1);
        made.ini = vaelmor::fuzz::writeScratch("suite/KpTxt/schemes.ini", nullptr, 0).windowsPath;
        return made;
    }();
    return f;
}

void tryScheme(CString name) {
    // The design dialog trims the name before it looks at it.
    name.Trim();
    if (name.IsEmpty() || !IsSafeRecordName(name)) return;
    const Folders& f = folders();
    const std::string folder = vaelmor::resolveWindowsPathExact(f.schemes.substr(0, f.schemes.size() - 1));
    const std::string file = vaelmor::resolveWindowsPathExact(f.schemes + (LPCSTR)name + ".txt");
    if (folderOf(file) != folder || nameOf(file) != vaelmor::gbkToUtf8((LPCSTR)name) + ".txt")
        reachesElsewhere("scheme", name, file);
    // Its section, written and found again among the file's sections.
    std::remove(vaelmor::resolveWindowsPathExact(f.ini).c_str());
    if (!KpIniFile::WriteKey(name, "名称", name, f.ini.c_str())) return;
    CStringArray sections;
    KpIniFile::GetAllSeg(sections, f.ini.c_str());
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        if (sections[i] == name) return;
    reachesElsewhere("scheme section", name, sections.GetSize() ? vaelmor::gbkToUtf8((LPCSTR)sections[0]) : "no section");
}

void tryFrame(const CString& category, const CString& frame) {
    const Folders& f = folders();
    const CString library = f.frames.c_str();
    CString categoryPath, framePath;
    if (!frametool::LibraryChildPath(library, category, "", categoryPath)) return;
    const std::string libraryFolder = vaelmor::resolveWindowsPathExact(f.frames.substr(0, f.frames.size() - 1));
    const std::string categoryFolder = vaelmor::resolveWindowsPathExact((LPCSTR)categoryPath);
    if (folderOf(categoryFolder) != libraryFolder || nameOf(categoryFolder) != vaelmor::gbkToUtf8((LPCSTR)category))
        reachesElsewhere("frame category", category, categoryFolder);
    if (!frametool::LibraryChildPath(categoryPath + "\\", frame, ".dwg", framePath)) return;
    const std::string file = vaelmor::resolveWindowsPathExact((LPCSTR)framePath);
    if (folderOf(file) != categoryFolder || nameOf(file) != vaelmor::gbkToUtf8((LPCSTR)frame) + ".dwg")
        reachesElsewhere("frame", category + "\\" + frame, file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string text = vaelmor::fuzz::inputText(data, size);
    // One name a line; each line is also the category of the next.
    CString previous;
    size_t start = 0;
    for (int lines = 0; start <= text.size() && lines < 16; ++lines) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const CString name(text.substr(start, end - start).c_str());
        tryScheme(name);
        tryFrame(name, name);
        if (!previous.IsEmpty()) tryFrame(previous, name);
        previous = name;
        start = end + 1;
    }
    return 0;
}
