// The room both benchmarks light: luminaires in rows under a ceiling, some
// turned and some tilted as a real layout has them, each with one of the
// shipped curves, and the module's text folder pointed at the shipped
// databases of the built install tree.
#pragma once

#include <time.h>

#include <cstdlib>
#include <string>

#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/core/LuminaireRecord.h"
#include "vaelmor/paths.h"

namespace luxbench {

// (<chrono> cannot be compiled with the GBK execution character set.)
inline double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// The processor time of the calling thread: on a shared machine a run
// that waits for the processor is not counted as slower.
inline double threadTime() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

inline void useShippedDatabases() {
    LuxModuleGlobals& g = LuxGlobals();
    g.rootPath = (vaelmor::toWindowsPath(VAELMOR_BUILD_ROOT) + "\\").c_str();
    g.txtPath = g.rootPath + "KpTxt\\";
}

// columns x rows luminaires over a room of width x depth drawing units
// (millimetres at scale 1), height 3000, every third turned, every fifth
// tilted.
inline void fillRoom(LuminaireArray& list, int columns, int rows, double width, double depth) {
    const char* curves[] = {"参考光源双平面AB配光曲线", "T5直管荧光灯GS-314配光曲线", "紧凑型荧光灯TD-218配光曲线",
                            "T8直管荧光灯JS-136配光曲线"};
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            LuminaireRecord r;
            const int n = j * columns + i;
            r.position = OdGePoint3d((i + 0.5) * width / columns, (j + 0.5) * depth / rows, 3000);
            r.flux = 3350 + 100 * (n % 4);
            r.curveTable = curves[n % 4];
            if (n % 3 == 0 && !getenv("FLAT")) r.rotationZ = 90;
            if (n % 3 == 1 && !getenv("FLAT")) r.rotationZ = 30;
            if (n % 5 == 0) r.tiltX = 15;
            list.Add(r);
        }
}

}  // namespace luxbench
