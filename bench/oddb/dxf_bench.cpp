// Writing and reading a drawing of 100,000 mixed entities, each with XData,
// by the drawing library and by ezdxf (python3-ezdxf) on the same file,
// with the ratio of the times and the peak memory of our read.
//
//   oddb_bench [FOLDER] [COUNT]      the comparison (files go to FOLDER, default /tmp)
//   oddb_bench --read FILE           one read, timed, with its peak memory
//   oddb_bench --write FILE COUNT    one write, timed
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "OdDbAll.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

namespace {

// (<chrono> cannot be compiled with the GBK execution character set.)
double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

OdString windowsPath(const std::string& linuxPath) {
    return OdString(vaelmor::toWindowsPath(linuxPath).c_str(), CP_ANSI_936);
}

OdResBufPtr tags(int i) {
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"照明系统"));
    OdResBuf* p = head.get();
    p = p->setNext(OdResBuf::newRb(1000, OdString().format(L"系统%d", i / 100)));
    p = p->setNext(OdResBuf::newRb(1001, OdString(L"类型")));
    p = p->setNext(OdResBuf::newRb(1000, OdString(i % 2 ? L"回路" : L"回路文字")));
    p = p->setNext(OdResBuf::newRb(1001, OdString(L"编号")));
    p = p->setNext(OdResBuf::newRb(1000, OdString().format(L"AL-%d", i)));
    p->setNext(OdResBuf::newRb(1040, (double)i * 0.5));
    return head;
}

OdDbDatabasePtr buildDrawing(int count) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase();
    for (const wchar_t* app : {L"照明系统", L"类型", L"编号"}) db->newRegApp(OdString(app));
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId layerIds[4];
    const wchar_t* names[4] = {L"电气-照明", L"电气-文字", L"电气-标注", L"电气-设备"};
    for (int i = 0; i < 4; ++i) {
        OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::createObject();
        l->setName(OdString(names[i]));
        l->setColorIndex((OdUInt16)(i + 1));
        layerIds[i] = layers->add(l);
    }
    layers.release();
    OdDbBlockTablePtr bt = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr lamp = OdDbBlockTableRecord::createObject();
    lamp->setName(OdString(L"灯具"));
    OdDbObjectId lampId = bt->add(lamp);
    lamp->appendOdDbEntity(new OdDbCircle(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0));
    lamp->appendOdDbEntity(new OdDbLine(OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 0)));
    OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
    def->setTag(OdString(L"编号"));
    def->setHeight(0.5);
    def->setPosition(OdGePoint3d(1.2, 0, 0));
    lamp->appendOdDbEntity(def);
    lamp.release();
    bt.release();

    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        double x = (i % 500) * 10.0, y = (i / 500) * 10.0;
        OdDbEntityPtr e;
        switch (i % 8) {
            case 0: e = new OdDbLine(OdGePoint3d(x, y, 0), OdGePoint3d(x + 8, y + 3, 0)); break;
            case 1: e = new OdDbCircle(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, 2.5); break;
            case 2: e = new OdDbArc(OdGePoint3d(x, y, 0), 3.0, 0.3, 2.9); break;
            case 3: {
                OdDbPolylinePtr p = OdDbPolyline::createObject();
                p->addVertexAt(0, OdGePoint2d(x, y));
                p->addVertexAt(1, OdGePoint2d(x + 5, y), 0.4);
                p->addVertexAt(2, OdGePoint2d(x + 5, y + 5));
                p->addVertexAt(3, OdGePoint2d(x, y + 5));
                p->setClosed(true);
                e = p;
                break;
            }
            case 4: {
                OdDbTextPtr t = OdDbText::createObject();
                t->setTextString(OdString().format(L"照明回路 WL%d", i));
                t->setHeight(2.5);
                t->setPosition(OdGePoint3d(x, y, 0));
                e = t;
                break;
            }
            case 5: {
                OdDbBlockReferencePtr r = new OdDbBlockReference(OdGePoint3d(x, y, 0), lampId);
                r->setRotation(0.25);
                OdDbAttributePtr a = OdDbAttribute::createObject();
                a->setAttributeFromBlock(def, r->blockTransform());
                a->setTextString(OdString().format(L"L-%d", i));
                r->appendAttribute(a);
                e = r;
                break;
            }
            case 6: {
                OdDbMTextPtr m = OdDbMText::createObject();
                m->setContents(OdString().format(L"说明 %d\\P第二行", i));
                m->setTextHeight(2.0);
                m->setLocation(OdGePoint3d(x, y, 0));
                e = m;
                break;
            }
            default: e = new OdDbPoint(OdGePoint3d(x, y, 0)); break;
        }
        e->setLayer(layerIds[i % 4]);
        e->setXData(tags(i));
        ms->appendOdDbEntity(e);
    }
    return db;
}

long peakKilobytes() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int readOnly(const char* file) {
    double t0 = now();
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(file));
    double t1 = now();
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    std::printf("%.3f %ld %u\n", t1 - t0, peakKilobytes(), ms->numEntities());
    return 0;
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

}  // namespace

// One build and write, timed (for profiling the writer on its own).
int writeOnly(const char* file, int count) {
    OdDbDatabasePtr db = buildDrawing(count);
    double t0 = now();
    db->writeFile(windowsPath(file));
    std::printf("%.3f\n", now() - t0);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--read") return readOnly(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--write") return writeOnly(argv[2], std::atoi(argv[3]));
    std::string folder = argc > 1 ? argv[1] : "/tmp";
    int count = argc > 2 ? std::atoi(argv[2]) : 100000;
    std::string ours = folder + "/oddb_bench.dxf", theirs = folder + "/oddb_bench_ezdxf.dxf";

    double t0 = now();
    OdDbDatabasePtr db = buildDrawing(count);
    double t1 = now();
    db->writeFile(windowsPath(ours));
    double t2 = now();
    double build = t1 - t0, write = t2 - t1;

    // Our read in a process of its own, so that its peak memory is its own.
    std::string self = run("readlink -f /proc/" + std::to_string(getpid()) + "/exe");
    while (!self.empty() && (self.back() == '\n')) self.pop_back();
    std::string r = run("'" + self + "' --read '" + ours + "'");
    double read = 0;
    long peak = 0;
    unsigned entities = 0;
    std::sscanf(r.c_str(), "%lf %ld %u", &read, &peak, &entities);

    std::string script = folder + "/oddb_bench.py";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fprintf(f,
                     "import sys, time, ezdxf\n"
                     "t0 = time.perf_counter(); doc = ezdxf.readfile(sys.argv[1]); t1 = time.perf_counter()\n"
                     "doc.saveas(sys.argv[2]); t2 = time.perf_counter()\n"
                     "print('%%.3f %%.3f %%d' %% (t1 - t0, t2 - t1, len(doc.modelspace())))\n");
        std::fclose(f);
    }
    std::string e = run("/usr/bin/python3 '" + script + "' '" + ours + "' '" + theirs + "' 2>/dev/null");
    double ezRead = 0, ezWrite = 0;
    int ezEntities = 0;
    bool haveEzdxf = std::sscanf(e.c_str(), "%lf %lf %d", &ezRead, &ezWrite, &ezEntities) == 3;

    long long size = 0;
    if (FILE* f = std::fopen(ours.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        size = std::ftell(f);
        std::fclose(f);
    }
    std::printf("drawing: %d entities with XData, %.1f MB of DXF (built in %.3f s)\n", count, size / 1e6, build);
    std::printf("%-8s %12s %12s %8s\n", "", "oddb (s)", "ezdxf (s)", "ratio");
    if (haveEzdxf) {
        std::printf("%-8s %12.3f %12.3f %7.1fx\n", "write", write, ezWrite, ezWrite / write);
        std::printf("%-8s %12.3f %12.3f %7.1fx\n", "read", read, ezRead, ezRead / read);
        std::printf("entities read: oddb %u, ezdxf %d\n", entities, ezEntities);
    } else {
        std::printf("%-8s %12.3f %12s\n", "write", write, "-");
        std::printf("%-8s %12.3f %12s\n", "read", read, "-");
        std::printf("ezdxf is not installed (python3-ezdxf): no comparison\n");
    }
    std::printf("peak memory of the read: %.1f MB\n", peak / 1024.0);
    return 0;
}
