// The installer's unpacking of an archive of many small files into one
// folder, as the wizard's last page runs it (InstallArchives with its
// progress): others.zip of 1,000 and of 10,000 text files, all into the
// installation folder's KpTxt, on a fresh folder each time. Each file goes
// in through a private file and a rename; the folder's names are read once
// and the disk is waited for once an installation, so the time per file
// stays flat as the folder fills. Reading the folder for every new name,
// or a wait for the disk per file, would make it grow (ten times, from
// 1,000 to 10,000) or stay far above it. The goal is read on the
// processor time; the wall time, which also counts the waits for the disk
// and other work of a shared machine, is printed beside it.
//
//   setup_bench [LARGEST [RUNS]]     default 10000, 3 runs
#include <minizip/zip.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../common/step_timing.h"
#include "Installation.h"
#include "SetupSettings.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {

// How much more a file may cost in the larger archive for the unpacking to
// count as linear: what the noise of one run leaves.
constexpr double kLinearRatio = 1.3;

// The archive: count text files of some 40 bytes under KpTxt/, deflated.
bool writeArchive(const std::string& path, int count) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        char name[64], text[64];
        std::snprintf(name, sizeof name, "KpTxt/item%06d.txt", i);
        const int length = std::snprintf(text, sizeof text, "[item]\r\nnumber=%d\r\nkind=plain\r\n", i);
        zip_fileinfo info = {};
        ok = zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, text, (unsigned)length) == ZIP_OK && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

class Progress : public UnpackProgress {
public:
    void Step() override { ++steps; }
    void SetStatusText(const CString&) override {}
    void ProcessPendingMessages() override {}
    bool Cancelled() const override { return false; }
    int steps = 0;
};

// The missing archives are said; nothing else is.
class QuietUi : public InstallationUi {
public:
    void Warn(const CString& text) override {
        if (std::string(text).find("others.zip") != std::string::npos) std::printf("%s\n", text.GetString());
    }
};

}  // namespace

int main(int argc, char** argv) {
    int largest = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (largest < 100) largest = 10000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int sizes[2] = {largest / 10, largest};
    const std::string base = fs::temp_directory_path().string() + "/setup-bench-" + std::to_string(getpid()) + "/";
    fs::remove_all(base);
    // The drives of the installation are the bench's own.
    fs::create_directories(base + "drives/d");
    setenv("VAELMOR_DRIVES", (base + "drives").c_str(), 1);
    SetupSettings settings;
    settings.installFolder = "D:\\QMX";
    settings.hostFolder = "D:\\ZWCAD 2009";
    settings.unpackLimit = kDefaultUnpackLimit;

    vaelmor::bench::StepTiming timings[2] = {};
    int written[2] = {};
    for (int k = 0; k < 2; ++k) {
        const std::string folder = base + "setup" + std::to_string(k) + "/";
        fs::create_directories(folder);
        if (!writeArchive(folder + "others.zip", sizes[k])) std::printf("the archive of %d files failed\n", sizes[k]);
    }
    // The sizes take turns over the runs, so that what the shared machine
    // does meanwhile falls on both alike; the least time counts.
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            fs::remove_all(vaelmor::resolveWindowsPath("D:\\QMX"));
            settings.setupFolder = (vaelmor::toWindowsPath(base + "setup" + std::to_string(k)) + "\\").c_str();
            MakeInstallFolders(settings.installFolder);
            QuietUi ui;
            Progress progress;
            InstallationResult result;
            vaelmor::bench::keepBest(timings[k],
                                     vaelmor::bench::timeStep([&] { result = InstallArchives(settings, &progress, ui); }));
            written[k] = (int)result.written.size();
            if (written[k] != sizes[k] || !result.refused.empty())
                std::printf("%d files: %d written, %d refused\n", sizes[k], written[k], (int)result.refused.size());
        }
    }
    std::printf("The installer unpacking others.zip of small files into one folder, least of %d runs\n", runs);
    std::printf("%-6s %12s %12s %14s %14s %8s\n", "time", "ms 1st", "ms 2nd", "us/file 1st", "us/file 2nd", "ratio");
    double ratio = 0;
    for (const bool cpu : {true, false}) {
        const double seconds[2] = {cpu ? timings[0].cpu : timings[0].wall, cpu ? timings[1].cpu : timings[1].wall};
        const double per0 = seconds[0] * 1e6 / sizes[0], per1 = seconds[1] * 1e6 / sizes[1];
        std::printf("%-6s %12.1f %12.1f %14.1f %14.1f %8.2f\n", cpu ? "cpu" : "wall", seconds[0] * 1e3,
                    seconds[1] * 1e3, per0, per1, per1 / per0);
        if (cpu) ratio = per1 / per0;
    }
    std::printf("files: %d and %d (written: %d and %d). Goal: the processor time per file at %d within %.1fx that "
                "at %d (linear): %s\n",
                sizes[0], sizes[1], written[0], written[1], sizes[1], kLinearRatio, sizes[0],
                ratio <= kLinearRatio ? "met" : "NOT met");
    fs::remove_all(base);
    return 0;
}
