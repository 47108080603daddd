// The host stand-ins and the template drawing of the block tests.
#include "block_fixture.h"

#include <dlfcn.h>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "drawing_fixture.h"
#include "odre.h"

namespace {

int refusedKinds = 0;
int acceptedBeforeRefusing = 0;
OdDbObjectId unreachable;

// An entry of no database: its id is not null and names nothing. It has
// the shape of the drawing library's own entries (database, object,
// handle, erased).
struct LostEntry {
    void* database = nullptr;
    void* object = nullptr;
    OdUInt64 handle = 0x7FFF;
    bool erased = false;
} lostEntry;

}  // namespace

// cadutil reaches these host functions through the dynamic linker, which
// finds this program's definitions first; each passes the call on to the
// host's unless a test has set it to misbehave.
int odreCloseIt(int kind, OdDbDatabase* database, OdDbObject* owner, OdDbObject* object) {
    using CloseIt = int (*)(int, OdDbDatabase*, OdDbObject*, OdDbObject*);
    static CloseIt hosts = (CloseIt)dlsym(RTLD_NEXT, "_Z11odreCloseItiP12OdDbDatabaseP10OdDbObjectS2_");
    bool refused = kind >= 0 && kind < 3 && (refusedKinds & (1 << kind));
    if (refused && acceptedBeforeRefusing > 0) {
        --acceptedBeforeRefusing;
        refused = false;
    }
    if (refused || !hosts) return 0;
    return hosts(kind, database, owner, object);
}

int odreGetObjectId(OdDbObjectId& id, const sds_name name) {
    using GetObjectId = int (*)(OdDbObjectId&, const sds_name);
    static GetObjectId hosts = (GetObjectId)dlsym(RTLD_NEXT, "_Z15odreGetObjectIdR12OdDbObjectIdPKl");
    int result = hosts ? hosts(id, name) : RTERROR;
    if (!unreachable.isNull() && id == unreachable) id = blocktest::lostId();
    return result;
}

namespace blocktest {

RefusingHost::RefusingHost(int kinds, int acceptFirst) {
    refusedKinds = kinds;
    acceptedBeforeRefusing = acceptFirst;
}
RefusingHost::~RefusingHost() {
    refusedKinds = 0;
    acceptedBeforeRefusing = 0;
}

OdDbObjectId lostId() { return OdDbObjectId((OdDbStub*)&lostEntry); }

UnreachableSelection::UnreachableSelection(OdDbObjectId id) { unreachable = id; }
UnreachableSelection::~UnreachableSelection() { unreachable.setNull(); }

std::string writeTemplateDrawing() {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);

    OdDbBlockTableRecordPtr lamp = OdDbBlockTableRecord::createObject();
    lamp->setName(KpGlb::TransToOdStr("灯具"));
    lamp->setComments(KpGlb::TransToOdStr("吸顶灯"));
    table->add(lamp.get());
    KpXData::SetEntXData(lamp.get(), "照明系统", "WL1");
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(5);
    lamp->appendOdDbEntity(circle.get());
    KpXData::SetEntXData(circle.get(), "回路", "N1");
    lamp->appendOdDbEntity(new OdDbLine(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0)));

    OdDbBlockTableRecordPtr lightSwitch = OdDbBlockTableRecord::createObject();
    lightSwitch->setName(KpGlb::TransToOdStr("开关"));
    table->add(lightSwitch.get());
    lightSwitch->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0)));

    std::string path = cadutiltest::windowsPathOfNewFile("灯具库.dwg");
    lamp.release();
    lightSwitch.release();
    table.release();
    db->writeFile(KpGlb::TransToOdStr(path.c_str()));
    return path;
}

OdDbDatabasePtr readDrawing(const std::string& windowsPath) {
    return odDbDefaultAppServices()->readFile(KpGlb::TransToOdStr(windowsPath.c_str()));
}

OdDbObjectIdArray entitiesOf(OdDbObjectId blockId) {
    OdDbObjectIdArray ids;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull()) return ids;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) ids.append(it->objectId());
    return ids;
}

}  // namespace blocktest
