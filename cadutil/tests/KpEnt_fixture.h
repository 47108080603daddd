// Drawings for KpEnt's tests: entities appended to model space, a tagged
// drawing of the kinds the modules search for (lines, a circle, a text, a
// block reference, a point) with one-string XData, and an in-process host
// session whose drawing is the current one.
#pragma once

#include <gtest/gtest.h>

#include "DbDatabase.h"
#include "DbEntity.h"
#include "DbObjectId.h"
#include "GePoint3d.h"

namespace kpenttest {

// Appends to the model space of the drawing; the entity's id.
OdDbObjectId append(OdDbDatabase* database, OdDbEntity* entity);
OdDbObjectId addLine(OdDbDatabase* database, const OdGePoint3d& start, const OdGePoint3d& end);
// A block definition holding the entities (which belong to no drawing).
OdDbObjectId addBlock(OdDbDatabase* database, const char* name, std::initializer_list<OdDbEntity*> entities);
OdDbObjectId addLayer(OdDbDatabase* database, const char* name);

// Tagged with "照明系统" (system) and "类型" (kind):
//   line     照明系统 "WL1", 类型 "回路"
//   lower    照明系统 "wl1"
//   circle   照明系统 "WL1"
//   text                    类型 "回路"
//   insert   照明系统 "WL1"        (a reference of the block "灯具")
//   point    nothing
//   erased   照明系统 "WL1", erased
struct TaggedDrawing {
    OdDbObjectId line, lower, circle, text, insert, point, erased;
    OdDbObjectId block;  // "灯具": one line
};
TaggedDrawing addTaggedEntities(OdDbDatabase* database);

// A host session on a new drawing, its database the current one.
class HostDrawing : public ::testing::Test {
protected:
    OdDbDatabase* db = nullptr;
    void SetUp() override;
    void TearDown() override;
};

}  // namespace kpenttest
