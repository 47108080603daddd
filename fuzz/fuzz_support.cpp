// The scratch folder of a fuzz process: made at the first use, removed when
// the process ends normally.
#include "fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "vaelmor/paths.h"

namespace vaelmor::fuzz {

namespace {

std::string makeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vaelmor-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    std::string dir = pattern + "/";
    for (const char* sub : {"drives", "output", "home", "files"}) std::filesystem::create_directories(dir + sub);
    setenv("VAELMOR_DRIVES", (dir + "drives").c_str(), 1);
    setenv("VAELMOR_REGISTRY", (dir + "registry.ini").c_str(), 1);
    setenv("VAELMOR_OUTPUT", (dir + "output").c_str(), 1);
    setenv("HOME", (dir + "home").c_str(), 1);
    static std::string removeAtExit;
    removeAtExit = dir;
    std::atexit([] {
        std::error_code ignored;
        if (!std::getenv("VAELMOR_KEEP_TEST_DIRS")) std::filesystem::remove_all(removeAtExit, ignored);
    });
    return dir;
}

const std::string& scratchFolder() {
    static const std::string dir = makeScratchFolder();
    return dir;
}

}  // namespace

ScratchFile writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    ScratchFile file;
    file.linuxPath = scratchFolder() + "files/" + name;
    std::filesystem::create_directories(std::filesystem::path(file.linuxPath).parent_path());
    std::ofstream out(file.linuxPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    out.close();
    file.windowsPath = toWindowsPath(file.linuxPath);
    return file;
}

std::string inputText(const uint8_t* data, size_t size, size_t limit) {
    std::string text(reinterpret_cast<const char*>(data), size < limit ? size : limit);
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

}  // namespace vaelmor::fuzz

// In a tree built for the engine's coverage (VAELMOR_FUZZ_COVERAGE) every
// basic block calls this hook; a replay has no use for it, and the
// engine's own definition takes its place.
extern "C" __attribute__((weak)) void __sanitizer_cov_trace_pc() {}
