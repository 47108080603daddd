// The material-table library's environment as callers hand it a reference
// path: the first line of the input is the reference path (once as it
// stands, once inside the scratch suite), the rest is the class file it
// leads to and an SHX font of the fonts folder. The folders found must lie
// where the path says, and every path given back must lie in them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KpMTbEnv.h"
#include "fuzz_support.h"
#include "vaelmor/afx/uidriver.h"

namespace {

void expectUnder(const CString& path, const CString& folder, const char* what) {
    if (path.IsEmpty() || path.Left(folder.GetLength()) == folder) return;
    std::fprintf(stderr, "%s lies outside %s: %s\n", what, (LPCSTR)folder, (LPCSTR)path);
    std::abort();
}

void look(const CString& reference) {
    KpMTbEnv environment;
    const int found = environment.FindRootPath(reference);
    if (found) {
        // The root is a leading part of the reference path, ending where
        // the folder word began.
        if (reference.Left(environment.rootFolder.GetLength()) != environment.rootFolder ||
            environment.rootFolder.Right(1) != "\\") {
            std::fprintf(stderr, "root %s of %s\n", (LPCSTR)environment.rootFolder, (LPCSTR)reference);
            std::abort();
        }
        expectUnder(environment.GetStyleFilePath(reference), environment.textFolder, "style file");
        expectUnder(environment.GetClassFilePath(reference), environment.textFolder, "class file");
        expectUnder(environment.GetTempletFilePath(reference), environment.libraryFolder, "template drawing");
        environment.LoadBlockClasses(reference, 1);
    } else if (!environment.GetStyleFilePath(reference).IsEmpty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    // The library's messages (no install folder found) go nowhere.
    vaelmor::ui::setConsole([](const std::string&) {});
    const std::string text = vaelmor::fuzz::inputText(data, size);
    const size_t lineEnd = text.find('\n');
    const std::string reference = text.substr(0, lineEnd);
    const std::string rest = lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);
    const vaelmor::fuzz::ScratchFile classes =
        vaelmor::fuzz::writeScratch("suite/KpTxt/Blockm_libfileclass.txt", (const uint8_t*)rest.data(), rest.size());
    const vaelmor::fuzz::ScratchFile font =
        vaelmor::fuzz::writeScratch("suite/Fonts/fuzzed.shx", (const uint8_t*)rest.data(), rest.size());
    look(CString(reference.c_str()));
    const std::string suite = classes.windowsPath.substr(0, classes.windowsPath.rfind("\\KpTxt\\"));
    look(CString((suite + "\\" + reference).c_str()));
    KpMTbEnv fonts;
    fonts.LoadShxFontsFrom(CString(font.windowsPath.substr(0, font.windowsPath.rfind('\\') + 1).c_str()));
    // The font is a unifont, a big font, or (its first line says neither) no font of the lists.
    if (fonts.unifonts.GetSize() + fonts.bigfonts.GetSize() > 1) std::abort();
    return 0;
}
