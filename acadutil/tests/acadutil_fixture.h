// What acadutil's tests share: a host session with its current drawing,
// lines appended the other host's way, and reading XData back as texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AcadAll.h"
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

}  // namespace acadutiltest
