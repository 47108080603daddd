// KpEnt::GetEntIds over model space, the search by which every module
// finds again what it drew: drawings of 25,000, 50,000 and 100,000
// entities (lines, circles and texts, each tagged with a system and a
// kind as the lighting-system diagrams are), searched by application,
// value and class, by application alone and by class alone. The time per
// entity stays flat when the search is linear in the drawing's size.
//
//   cadutil_bench [LARGEST]     default 100000
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpGlb.h"

namespace {

// (<chrono> cannot be compiled with the GBK execution character set.)
double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

OdResBufPtr tags(int i) {
    CString system;
    system.Format("WL%d", i % 50);
    OdResBufPtr head = OdResBuf::newRb(1001, KpGlb::TransToOdStr("照明系统"));
    OdResBuf* p = head.get();
    p = p->setNext(OdResBuf::newRb(1000, KpGlb::TransToOdStr(system)));
    p = p->setNext(OdResBuf::newRb(1001, KpGlb::TransToOdStr("类型")));
    p->setNext(OdResBuf::newRb(1000, KpGlb::TransToOdStr(i % 3 ? "回路" : "回路文字")));
    return head;
}

OdDbDatabasePtr buildDrawing(int count) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    db->newRegApp(KpGlb::TransToOdStr("照明系统"));
    db->newRegApp(KpGlb::TransToOdStr("类型"));
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        OdDbEntityPtr e;
        double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
        switch (i % 3) {
        case 0: {
            OdDbTextPtr text = OdDbText::createObject();
            text->setPosition(OdGePoint3d(x, y, 0));
            text->setHeight(2.5);
            text->setTextString(KpGlb::TransToOdStr("照明"));
            e = text;
            break;
        }
        case 1: {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setStartPoint(OdGePoint3d(x, y, 0));
            line->setEndPoint(OdGePoint3d(x + 8, y, 0));
            e = line;
            break;
        }
        default: {
            OdDbCirclePtr circle = OdDbCircle::createObject();
            circle->setCenter(OdGePoint3d(x, y, 0));
            circle->setRadius(3);
            e = circle;
            break;
        }
        }
        e->setXData(tags(i).get());
        modelSpace->appendOdDbEntity(e.get());
    }
    return db;
}

struct Search {
    const char* name;
    const char* application;
    const char* value;
    const char* className;
};

// The best of a few runs, in seconds, and what the search found.
double timeSearch(OdDbDatabase* db, const Search& s, int& found) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        OdDbObjectIdArray ids;
        double start = now();
        found = KpEnt::GetEntIds(ids, s.application, s.value, s.className, db);
        double elapsed = now() - start;
        if (elapsed < best) best = elapsed;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (largest < 4) largest = 100000;
    const Search searches[] = {
        {"application, value and class", "照明系统", "WL7", "AcDbLine"},
        {"application only", "类型", "", "AcDbEntity"},
        {"class only", "", "", "AcDbCircle"},
    };
    std::printf("KpEnt::GetEntIds over model space (best of 3 runs)\n");
    std::printf("%-30s %9s %9s %10s %12s\n", "search", "entities", "found", "ms", "ns/entity");
    double perEntity[3][3] = {};
    const int sizes[3] = {largest / 4, largest / 2, largest};
    for (int k = 0; k < 3; ++k) {
        OdDbDatabasePtr db = buildDrawing(sizes[k]);
        for (int s = 0; s < 3; ++s) {
            int found = 0;
            double seconds = timeSearch(db.get(), searches[s], found);
            perEntity[s][k] = seconds * 1e9 / sizes[k];
            std::printf("%-30s %9d %9d %10.1f %12.1f\n", searches[s].name, sizes[k], found, seconds * 1e3,
                        perEntity[s][k]);
        }
    }
    // Linear time: the cost of one entity at the largest size against the
    // smallest; near 1 for a linear search, near 4 for a quadratic one.
    for (int s = 0; s < 3; ++s)
        std::printf("%-30s time per entity at %d / at %d: %.2f\n", searches[s].name, sizes[2], sizes[0],
                    perEntity[s][2] / perEntity[s][0]);
    return 0;
}
