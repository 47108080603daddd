// Small drawings for cadutil's tests.
#include "drawing_fixture.h"

#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace cadutiltest {

// Builds in-memory databases of parallel lines and hands out Windows paths in new temporary
// folders, without writing a drawing file itself.
Drawing newDrawing(int lineCount) {
    Drawing d;
    d.database = odDbDefaultAppServices()->createDatabase(true);
    OdDbBlockTableRecordPtr modelSpace = d.database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < lineCount; ++i) {
        OdDbLinePtr line = OdDbLine::createObject();
        // Line i runs from (0,i) to (10,i), so a count of 3 gives y = 0, 1 and 2; a count of 0
        // leaves the id list empty.
        line->setStartPoint(OdGePoint3d(0, i, 0));
        line->setEndPoint(OdGePoint3d(10, i, 0));
        d.lines.append(modelSpace->appendOdDbEntity(line.get()));
    }
    return d;
}

std::string windowsPathOfNewFile(const std::string& fileName) {
    return vaelmor::toWindowsPath(vaelmor::testing::makeTempDir("dwg") + fileName);
}

}  // namespace cadutiltest
