// The point dialog's 水平照度 as the engineer presses it: 30 luminaires over
// a room of 15 x 10 m at the default density 50 x 75 (51 x 76 = 3876
// points), the whole calculation of the dialog - the luminaire grid read
// back, the curves loaded, the grid built, the sums, the statistics, the
// verdicts, the uniformity and the legend - in a host session in this
// process, on a copy of the built text folder. Printed: point-luminaire
// pairs per second of the whole calculation; the dialog's cost per pair,
// from the same calculation with twice the luminaires and at a density
// four times as fine (the difference of the differences, so that what a
// calculation, a luminaire and a point cost once drops out), beside the
// numeric core's own rate; and the goal that the dialog adds nothing per
// pair. The second difference is noisy on a busy machine: run it twice.
//
//   luxplan_horizontal_grid_bench [TURNS]     default 10 (of 3 runs each)
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CKPDrawIsolineDlg.h"
#include "CalculationInputs.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbPolyline.h"
#include "bench_room.h"
#include "luxpaint/luxpaint_module.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/core/PointIlluminance.h"
#include "luxplan/pointcalc/PointDialogCommands.h"
#include "odre.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {

const double kWidth = 15000, kDepth = 10000;

// A private install tree: the dialog keeps its settings and lamps there.
std::string privateTree() {
    char pattern[] = "/tmp/horizontal-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return "";
    const std::string root = std::string(made) + "/";
    fs::copy(std::string(VAELMOR_BUILD_ROOT) + "/KpTxt", root + "KpTxt", fs::copy_options::recursive);
    fs::remove(root + "KpTxt/luxplan.ini");
    fs::create_directories(root + "arx");
    return root;
}

void pointModuleAt(const std::string& root) {
    LuxModuleGlobals& g = LuxGlobals();
    g.instance = vaelmor::thisModule();
    g.rootPath = vaelmor::toWindowsPath(root).c_str();
    if (g.rootPath.Right(1) != "\\") g.rootPath += "\\";
    g.txtPath = g.rootPath + "KpTxt\\";
    g.libPath = g.rootPath + "Lib\\";
    g.iniFile = g.txtPath + "luxplan.ini";
    g.tintFile = g.txtPath + "Tintset.syl";
    luxpaint::setRoot(g.rootPath);
}

OdDbObjectId addRoom(OdDbDatabase* db) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    const OdGePoint2d corners[4] = {{0, 0}, {kWidth, 0}, {kWidth, kDepth}, {0, kDepth}};
    for (unsigned i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(outline);
}

// The best time of the dialog's calculation with these luminaires at a
// density.
double timeDialog(CKPDrawIsolineDlg* dialog, const LuminaireArray& luminaires, const char* density, int repeats,
                  size_t& points) {
    dialog->m_sCalCount = density;
    dialog->ParseCalCount(dialog->m_sCalCount);
    dialog->UpdateData(FALSE);
    dialog->m_luminaires.Copy(luminaires);
    dialog->FillLightGrid();
    double best = 1e30;
    for (int r = 0; r < repeats; ++r) {
        const double start = luxbench::now();
        dialog->CalcHorizontalGrid();
        best = std::min(best, luxbench::now() - start);
    }
    points = dialog->m_resultPoints.size();
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const std::string root = privateTree();
    if (root.empty()) {
        std::printf("no temporary folder\n");
        return 1;
    }
    pointModuleAt(root);
    vaelmor::host::SessionOptions options;
    options.root = VAELMOR_BUILD_ROOT;
    options.echoToStdout = false;
    if (!vaelmor::host::startSession(options)) {
        std::printf("the host session did not start\n");
        return 1;
    }
    vaelmor::host::addCommand("ORLUM_DOT", "KPOrlum", Orlum_DOT);
    vaelmor::host::runScript("ORLUM_DOT\n");
    CKPDrawIsolineDlg* dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) {
        std::printf("the point dialog did not open; build the install tree first\n");
        return 1;
    }
    // 30 luminaires and 60 (the rows twice as dense), at the default
    // density and at one four times as fine: the difference of the
    // differences is what the pairs alone cost, without what a
    // calculation, a luminaire or a point costs once.
    LuminaireArray luminaires, twice;
    luxbench::fillRoom(luminaires, 6, 5, kWidth, kDepth);
    luxbench::fillRoom(twice, 12, 5, kWidth, kDepth);
    dialog->m_roomId = addRoom(odreGetDatabase());

    // In turns, a few runs each, so that a change of the machine's speed
    // touches all four alike; the best of each counts.
    size_t points = 0, samePoints = 0, finePoints = 0, sameFine = 0;
    double grid = 1e30, doubled = 1e30, fine = 1e30, fineDoubled = 1e30;
    for (int turn = 0; turn < repeats; ++turn) {
        grid = std::min(grid, timeDialog(dialog, luminaires, "50*75", 3, points));
        doubled = std::min(doubled, timeDialog(dialog, twice, "50*75", 3, samePoints));
        fine = std::min(fine, timeDialog(dialog, luminaires, "100*150", 3, finePoints));
        fineDoubled = std::min(fineDoubled, timeDialog(dialog, twice, "100*150", 3, sameFine));
    }
    const int count = (int)luminaires.GetSize();
    if (points == 0 || samePoints != points || sameFine != finePoints || finePoints <= points) {
        std::printf("the calculation gave no points: are the curves in the install tree?\n%s\n",
                    vaelmor::host::transcript().c_str());
        return 1;
    }
    const double pairs = (double)points * count;
    const double addedPairs = ((double)finePoints - (double)points) * (double)(twice.GetSize() - count);
    const double marginalRate = addedPairs / ((fineDoubled - fine) - (doubled - grid));

    // The numeric core alone, prepared beforehand, on the points of the
    // fine grid with the 60 luminaires: as many pairs as the dialog's
    // largest calculation.
    timeDialog(dialog, twice, "100*150", 1, finePoints);
    std::vector<double> x, y, sum(finePoints);
    for (const OdGePoint3d& p : dialog->m_resultPoints) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    const IlluminanceCalculation core = ResolveIlluminanceCalculation(twice);
    double coreBest = 1e30;
    for (int r = 0; r < repeats; ++r) {
        std::fill(sum.begin(), sum.end(), 0.0);
        const double start = luxbench::now();
        core.AddIlluminance(x.data(), y.data(), 0.0, (int)finePoints, sum.data());
        coreBest = std::min(coreBest, luxbench::now() - start);
    }
    const double coreRate = (double)finePoints * twice.GetSize() / coreBest;

    std::printf("horizontal illuminance through the point dialog, %d luminaires\n", count);
    std::printf("  density 50 x 75: %zu points, %.0f pairs, the whole calculation %.2f ms (best of %d): %.1f M pairs/s\n",
                points, pairs, grid * 1e3, 3 * repeats, pairs / grid / 1e6);
    std::printf("    with %d luminaires: %.2f ms; at 100 x 150 (%zu points): %.2f and %.2f ms\n", (int)twice.GetSize(),
                doubled * 1e3, finePoints, fine * 1e3, fineDoubled * 1e3);
    std::printf("  per pair in the dialog: %8.1f M pairs/s   the numeric core's own: %8.1f M pairs/s\n",
                marginalRate / 1e6, coreRate / 1e6);
    std::printf("  goal: the dialog adds no cost per pair (at least 0.9 of the core's rate)   %s\n",
                marginalRate >= 0.9 * coreRate ? "met" : "NOT MET");
    dialog->DestroyWindow();
    vaelmor::host::endSession();
    fs::remove_all(root);
    return 0;
}
