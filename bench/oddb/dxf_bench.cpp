// Reading and saving drawings of mixed entities, each with XData, as whole
// processes in turn: the drawing library opening a drawing, and opening and
// saving it (oddb_dxf), beside dxflib reading it and keeping what it reads
// (dxflib_peer), at 10,000, 100,000 and 1,000,000 entities; on the drawings
// of up to 100,000 entities also ezdxf opening and saving it (python3-ezdxf)
// and the host opening, zooming and saving it; and the peak memory of the
// library's process opening a drawing of ten entities, which is what the
// process starts with. Prints the medians, then each ratio beside its goal:
//   the library's open at least 5 times as fast as dxflib's read, its open
//   and save at least 3 times, at every size;
//   a process of the library starts in under 5 MiB, and at 10,000
//   entities its open needs at most the memory dxflib's read does;
//   open and save at least 25 times as fast as ezdxf's.
// Ratios are medians of the rounds' own ratios (the commands of a round run
// one after the other), so that a drift of the machine's speed touches both
// sides of each alike; the host and ezdxf run in rounds of their own after
// the others, and their ratios pair the rounds of the two by number.
//
//   oddb_bench [--rounds N] [COUNT ...]   (5 rounds; 10000 100000 1000000 entities)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../common/whole_process.h"

using namespace vaelmor::bench;

namespace {

const int kStartUpEntities = 10;
const double kStartUpGoalMb = 5.0;
const int kMemoryGoalEntities = 10000;
const int kLargestForEzdxf = 100000;

struct Programs {
    std::string library, peer, host, python, folder;
    bool havePeer = false, haveHost = false, haveEzdxf = false;
};

long fileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long)st.st_size : -1;
}

// The median of the rounds' ratios a / b of one figure.
template <class F>
double medianRatio(const Figures& a, const Figures& b, F field) {
    std::vector<double> r;
    for (size_t i = 0; i < a.runs.size() && i < b.runs.size(); ++i)
        if (field(b.runs[i]) > 0) r.push_back(field(a.runs[i]) / field(b.runs[i]));
    return Figures::median(r);
}
double wallOf(const ProcessRun& r) { return r.wall; }
double cpuOf(const ProcessRun& r) { return r.cpu; }
double peakOf(const ProcessRun& r) { return r.peakMb; }

bool usable(const Figures& f) { return !f.failed && !f.runs.empty(); }

// "dxflib read / oddb open: wall 5.2, cpu 5.4   (goal: at least 5)"
void printSpeedRatio(const char* what, const Figures& slow, const Figures& fast, const char* goal) {
    if (!usable(slow) || !usable(fast)) return;
    std::printf("  %-44s wall %5.1f, cpu %5.1f   (goal: %s)\n", what, medianRatio(slow, fast, wallOf),
                medianRatio(slow, fast, cpuOf), goal);
}

std::string writeDrawing(const Programs& p, int count) {
    std::string drawing = p.folder + "/drawing-" + std::to_string(count) + ".dxf";
    double t0 = monotonicSeconds();
    if (runOnce({p.library, "--write", drawing, std::to_string(count)}).status != 0) {
        std::fprintf(stderr, "the drawing of %d entities could not be written\n", count);
        return std::string();
    }
    std::printf("\n%d entities with XData, %.1f MB of DXF (built and written in %.2f s)\n", count,
                fileSize(drawing) / 1e6, monotonicSeconds() - t0);
    return drawing;
}

// The memory a process of the library starts with: the peak of opening a
// drawing of a few entities.
bool startUp(const Programs& p, int rounds) {
    std::string drawing = writeDrawing(p, kStartUpEntities);
    if (drawing.empty()) return false;
    Figures ours{"oddb: open", {p.library, "--read", drawing}};
    Figures dxflib{"dxflib: read, keeping it", {p.peer, drawing}};
    std::vector<Figures*> all = {&ours};
    if (p.havePeer) all.push_back(&dxflib);
    measureInTurn(all, rounds);
    printHeader();
    for (Figures* f : all) printFigures(*f);
    if (usable(ours))
        std::printf("  %-44s %.1f MiB   (goal: under %.1f)\n", "start-up peak of the library's process", ours.peakMb(),
                    kStartUpGoalMb);
    unlink(drawing.c_str());
    return !ours.failed && !(p.havePeer && dxflib.failed);
}

bool oneSize(const Programs& p, int count, int rounds) {
    std::string drawing = writeDrawing(p, count);
    if (drawing.empty()) return false;
    const std::string& dir = p.folder;
    std::string ezdxfScript = dir + "/ezdxf_open_save.py", hostScript = dir + "/save.scr";
    Figures read{"oddb: open", {p.library, "--read", drawing}};
    Figures ours{"oddb: open and save", {p.library, "--open-save", drawing, dir + "/oddb.dxf"}};
    Figures dxflib{"dxflib: read, keeping it", {p.peer, drawing}};
    Figures viaHost{"cadhost: open, zoom and save", {p.host, "--script", hostScript, drawing}};
    Figures ezdxf{"ezdxf: open and save", {p.python, ezdxfScript, drawing, dir + "/ezdxf.dxf"}};
    bool small = count <= kLargestForEzdxf;
    // The library beside dxflib first, then the host and ezdxf: a process
    // of much memory (ezdxf's) slows the one after it, so it never runs
    // just before the ones the goals compare.
    std::vector<Figures*> compared = {&read};
    if (p.havePeer) compared.push_back(&dxflib);
    compared.push_back(&ours);
    std::vector<Figures*> others;
    if (small && p.haveHost) others.push_back(&viaHost);
    if (small && p.haveEzdxf) others.push_back(&ezdxf);
    measureInTurn(compared, rounds);
    if (!others.empty()) measureInTurn(others, rounds);
    std::vector<Figures*> all = compared;
    all.insert(all.end(), others.begin(), others.end());

    printHeader();
    for (Figures* f : all) printFigures(*f);
    if (p.havePeer) {
        printSpeedRatio("dxflib read / oddb open:", dxflib, read, "at least 5");
        printSpeedRatio("dxflib read / oddb open and save:", dxflib, ours, "at least 3");
        if (usable(dxflib) && usable(read))
            std::printf("  %-44s open %.2f, open and save %.2f   (goal%s: at most 1.00)\n",
                        "peak memory oddb / dxflib's read:", medianRatio(read, dxflib, peakOf),
                        medianRatio(ours, dxflib, peakOf), count == kMemoryGoalEntities ? "" : " at 10,000 entities");
    }
    if (small && p.haveEzdxf) {
        printSpeedRatio("ezdxf open and save / oddb open and save:", ezdxf, ours, "at least 25");
        if (p.haveHost) printSpeedRatio("ezdxf open and save / cadhost's:", ezdxf, viaHost, "at least 25");
    }
    for (const std::string& f : {drawing, dir + "/oddb.dxf", dir + "/host.dxf", dir + "/ezdxf.dxf"}) unlink(f.c_str());
    bool failed = false;
    for (Figures* f : all) failed = failed || f->failed;
    return !failed;
}

void writeText(const std::string& path, const std::string& text) {
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
        else if (std::atoi(a.c_str()) > 0) counts.push_back(std::atoi(a.c_str()));
        else {
            std::fprintf(stderr, "usage: oddb_bench [--rounds N] [COUNT ...]\n");
            return 2;
        }
    }
    if (counts.empty()) counts = {10000, 100000, 1000000};
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/oddb-bench-XXXXXX";
    char* dir = folder.data();
    if (!mkdtemp(dir)) return 1;
    Programs p{ownFolder() + "/oddb_dxf", ownFolder() + "/dxflib_peer", CADHOST_PROGRAM, "/usr/bin/python3", dir};
    p.havePeer = isExecutable(p.peer);
    p.haveHost = isExecutable(p.host);
    p.haveEzdxf = runOnce({p.python, "-c", "import ezdxf"}).status == 0;
    writeText(p.folder + "/ezdxf_open_save.py", "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\ndoc.saveas(sys.argv[2])\n");
    writeText(p.folder + "/save.scr", "SAVEAS " + p.folder + "/host.dxf\nQUIT\n");

    std::printf("%d rounds in turn, whole processes\n", rounds);
    if (!p.havePeer) std::printf("dxflib peer not built (libdxflib-dev): no comparison with dxflib\n");
    if (!p.haveEzdxf) std::printf("ezdxf is not installed (python3-ezdxf): no comparison with ezdxf\n");
    bool ok = startUp(p, rounds);
    for (int count : counts) ok = oneSize(p, count, rounds) && ok;
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("\n(every peak includes this runner's own, %.1f MiB, from the fork)\n", self.ru_maxrss / 1024.0);

    for (const char* name : {"/ezdxf_open_save.py", "/save.scr"}) unlink((p.folder + name).c_str());
    rmdir(dir);
    return ok ? 0 : 1;
}
