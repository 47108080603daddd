// What acadutil's tests share: a host session with its current drawing,
// lines appended the other host's way, and reading XData back as texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AcadAll.h"
#include "KpStTableSyl.h"
#include "odre.h"

namespace acadutiltest {

// A host session with a new drawing as the current document.
class HostSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    AcDbDatabase* db = nullptr;  // the current drawing
};

// A line in the model space of the database.
AcDbObjectId appendLine(AcDbDatabase* db, AcGePoint3d a, AcGePoint3d b);
// The groups of one application's XData on an object: "1001 A", "1000 2", ...
std::vector<std::string> xdataGroups(AcDbObjectId id, const char* app);
// The XData of the drawing-information record on model space.
std::vector<std::string> recordGroups(AcDbDatabase* db);
// Puts the record's texts on model space as they stand.
void setRecord(AcDbDatabase* db, const std::vector<const char*>& texts);

// New entities, not in a drawing: a line, and a circle about (x, y).
AcDbLine* line(double x1, double y1, double x2, double y2);
AcDbCircle* circle(double x, double y, double r);

// A block definition of the entities (handed over), with its base point.
AcDbObjectId addBlock(AcDbDatabase* db, const char* name, const std::vector<AcDbEntity*>& entities,
                      AcGePoint3d origin = AcGePoint3d::kOrigin);
// A reference in model space.
AcDbObjectId addReference(AcDbDatabase* db, AcDbObjectId blockId, AcGePoint3d at,
                          AcGeScale3d scale = AcGeScale3d(1, 1, 1), double rotation = 0.0);
// An entity appended to model space (handed over).
AcDbObjectId addToModelSpace(AcDbDatabase* db, AcDbEntity* entity);
// The class names of a definition's entities, in order ("AcDbLine" ...).
std::vector<std::string> kindsOf(AcDbObjectId blockId);
// The drawing saved in a private folder under the name; its Windows path.
std::string saveDrawing(AcDbDatabase* db, const std::string& name);
// One of the suite's registry values (Software\Vaelmor\Common) set for a
// test, and its default text stored again when the holder goes, so that
// later tests see the value as a fresh install has it.
class CommonRegValue {
public:
    CommonRegValue(const char* name, const char* defaultText, const std::string& value);
    ~CommonRegValue();
    CommonRegValue(const CommonRegValue&) = delete;
    CommonRegValue& operator=(const CommonRegValue&) = delete;
    void set(const std::string& value);

private:
    std::string name_, default_;
};

// A new drawing, deleted with the holder.
struct SideDrawing {
    AcDbDatabase* db = acdbNewDatabase(true);
    SideDrawing() = default;
    SideDrawing(const SideDrawing&) = delete;
    SideDrawing& operator=(const SideDrawing&) = delete;
    ~SideDrawing() { acdbDeleteDatabase(db); }
};

// An ordinary-form table style: 15, 10 and 8 high bands, texts 3.5 high
// and 2.8 wide, one language; its columns as title, drawing width and
// on-screen width.
struct StyleColumn {
    const char* title;
    double width;
    int pixels;
};
KpStTableSyl ordinaryStyle(const char* name, const char* headName, std::initializer_list<StyleColumn> columns);

}  // namespace acadutiltest
