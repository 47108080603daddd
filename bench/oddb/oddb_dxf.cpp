// The drawing library's side of the DXF benchmark, a program of its own so
// that each figure is that of a process of the library alone: it builds the
// benchmark's drawing of mixed entities, each with XData, and writes it;
// reads a drawing; or reads one and saves it again.
//
//   oddb_dxf --write FILE COUNT      builds the drawing and writes it
//   oddb_dxf --read FILE             one read
//   oddb_dxf --open-save IN OUT      one read and one write
#include <cstdio>
#include <cstdlib>
#include <string>

#include "OdDbAll.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

namespace {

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

int writeDrawing(const char* file, int count) {
    OdDbDatabasePtr db = buildDrawing(count);
    db->writeFile(windowsPath(file));
    return 0;
}

int readDrawing(const char* file) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(file));
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    return ms->numEntities() > 0 ? 0 : 1;
}

int openAndSave(const char* in, const char* out) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(in));
    db->writeFile(windowsPath(out));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write") return writeDrawing(argv[2], std::atoi(argv[3]));
    if (argc == 3 && std::string(argv[1]) == "--read") return readDrawing(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--open-save") return openAndSave(argv[2], argv[3]);
    std::fprintf(stderr, "usage: oddb_dxf --write FILE COUNT | --read FILE | --open-save IN OUT\n");
    return 2;
}
