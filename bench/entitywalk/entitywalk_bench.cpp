// A module's walk of a drawing: sds_entnext from the first entity of model
// space to the last, one call an entity, as a routine that looks at every
// entity in turn does it, on drawings of 1,000 to 100,000 entities (lines,
// circles, texts and references with an attribute, one in ten erased),
// and sds_entlast after it. Each step goes straight on from the entity it
// is given, so the time per entity stays flat as the drawing grows: the
// goal is the time per entity at each size within 1.3x that at the size
// below. Times are the process's processor time, the least of the rounds.
//
//   entitywalk_bench [LARGEST [ROUNDS]]      default 100000 entities, 3 rounds
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/step_timing.h"
#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DbText.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/host.h"

namespace fs = std::filesystem;
using vaelmor::bench::StepTiming;

namespace {

const double kLinearRatio = 1.3;

struct WalkFigures {
    StepTiming walk;       // the whole walk, first to last
    StepTiming last;       // the sds_entlast calls
    long steps = 0;        // entities reached
};

const int kLastCalls = 10000;

// A new drawing of count entities of model space in rows; every tenth erased.
void newDrawing(int count) {
    vaelmor::host::runScript("NEW\n");
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId tag;
    {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(OdString("TAG"));
        tag = blocks->add(record);
        record->appendOdDbEntity(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0));
        OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
        definition->setTag(OdString("NO"));
        record->appendOdDbEntity(definition);
    }
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        const double x = (i % 100) * 10.0, y = (i / 100) * 10.0;
        OdDbEntityPtr e;
        switch (i % 4) {
            case 0: e = new OdDbLine(OdGePoint3d(x, y, 0), OdGePoint3d(x + 5, y + 5, 0)); break;
            case 1: e = new OdDbCircle(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, 2.0); break;
            case 2: {
                OdDbTextPtr t = OdDbText::createObject();
                t->setPosition(OdGePoint3d(x, y, 0));
                t->setTextString(OdString("L-1"));
                e = t;
                break;
            }
            default: {
                OdDbBlockReferencePtr r = new OdDbBlockReference(OdGePoint3d(x, y, 0), tag);
                space->appendOdDbEntity(r);
                OdDbAttributePtr a = OdDbAttribute::createObject();
                a->setTag(OdString("NO"));
                a->setTextString(OdString("1"));
                r->appendAttribute(a);
                if (i % 10 == 9) r->erase();
                continue;
            }
        }
        space->appendOdDbEntity(e);
        if (i % 10 == 9) e->erase();
    }
}

void timeWalk(int count, WalkFigures& f) {
    newDrawing(count);
    long steps = 0;
    vaelmor::bench::keepBest(f.walk, vaelmor::bench::timeStep([&] {
        sds_name at = {0, 0}, next;
        while (sds_entnext(at, next) == RTNORM) {
            at[0] = next[0];
            at[1] = next[1];
            ++steps;
        }
    }));
    f.steps = steps;
    vaelmor::bench::keepBest(f.last, vaelmor::bench::timeStep([&] {
        sds_name last;
        for (int i = 0; i < kLastCalls; ++i) sds_entlast(last);
    }));
}

}  // namespace

int main(int argc, char** argv) {
    int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (largest < 1000) largest = 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string base = fs::temp_directory_path().string() + "/entitywalk-bench-" + std::to_string(getpid()) + "/";
    fs::remove_all(base);
    fs::create_directories(base);
    setenv("VAELMOR_REGISTRY", (base + "registry.ini").c_str(), 1);
    setenv("VAELMOR_DRIVES", (base + "drives").c_str(), 1);
    vaelmor::host::SessionOptions options;
    options.echoToStdout = false;
    if (!vaelmor::host::startSession(options)) return 1;

    std::vector<int> sizes;
    for (int n = 1000; n <= largest; n *= 10) sizes.push_back(n);
    std::vector<WalkFigures> figures(sizes.size());
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < sizes.size(); ++i) timeWalk(sizes[i], figures[i]);

    std::printf("A walk of model space with sds_entnext, entity by entity (processor time, least of %d rounds)\n",
                rounds);
    std::printf("%-22s", "entities");
    for (int n : sizes) std::printf(" %10d", n);
    std::printf("\n%-22s", "reached (not erased)");
    for (const auto& f : figures) std::printf(" %10ld", f.steps);
    bool met = true;
    auto row = [&](const char* what, const char* unit, auto perItem) {
        std::printf("\n%-22s", what);
        std::vector<double> per;
        for (const auto& f : figures) {
            per.push_back(perItem(f));
            std::printf(" %10.3f", per.back());
        }
        const double ratio = per.size() > 1 ? per[per.size() - 1] / per[per.size() - 2] : 1.0;
        const bool ok = ratio <= kLinearRatio;
        met = met && ok;
        std::printf("   %s; ratio %5.2f (goal <= %.1f) %s", unit, ratio, kLinearRatio, ok ? "met" : "NOT met");
    };
    row("sds_entnext", "us an entity", [](const WalkFigures& f) { return f.walk.cpu * 1e6 / (double)std::max(1L, f.steps); });
    row("sds_entlast", "us a call", [](const WalkFigures& f) { return f.last.cpu * 1e6 / kLastCalls; });
    std::printf("\nGoal: the time per entity (per call) at the largest size within %.1fx that at the size below: %s\n",
                kLinearRatio, met ? "met" : "NOT met");
    vaelmor::host::endSession();
    fs::remove_all(base);
    return 0;
}
