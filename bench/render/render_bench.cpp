// Painting a drawing to PNG: the time to record what model space shows and
// the time to paint the recording and write the picture.
//
//   render_bench FILE.dxf [OUT.png]
//
// A 100,000-entity drawing comes from `oddb_bench --write FILE 100000`.
#include <time.h>

#include <cstdio>
#include <string>

#include "OdDbAll.h"
#include "vaelmor/paths.h"
#include "vaelmor/picture.h"

namespace {

// (<chrono> cannot be compiled with the GBK execution character set.)
double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_bench FILE.dxf [OUT.png]\n");
        return 2;
    }
    const std::string out = argc > 2 ? argv[2] : "/tmp/render_bench.png";
    try {
        double t0 = now();
        OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(
            OdString(vaelmor::toWindowsPath(argv[1]).c_str(), CP_ANSI_936));
        double t1 = now();
        vaelmor::render::RecordingWorldDraw recording;
        vaelmor::render::recordDrawing(db.get(), recording);
        double t2 = now();
        std::string error;
        vaelmor::render::PictureOptions options;
        if (!vaelmor::render::writePng({&recording}, out, options, error)) {
            std::fprintf(stderr, "render_bench: %s\n", error.c_str());
            return 1;
        }
        double t3 = now();
        std::printf("read %.3f s, record %.3f s, paint and write %.3f s (%s)\n", t1 - t0, t2 - t1, t3 - t2,
                    out.c_str());
    } catch (const OdError& e) {
        std::fprintf(stderr, "render_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
