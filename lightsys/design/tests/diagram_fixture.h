// What the tests of the diagram engine share: a host session on a new
// drawing whose module globals point at an install tree of its own, with
// the shipped layer standard, block-to-layer map and component library in
// it (a test may write its own layer files over them); drawing styles as
// the shipped ones hold them; boxes and circuits of sample data; and a look
// at what model space holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbDatabase.h"
#include "DbEntity.h"
#include "lightsys/model/LsCircuit.h"
#include "lightsys/model/LsComponent.h"
#include "lightsys/model/LsDistBox.h"
#include "styledesk/records/KpStLumqStyle.h"
#include "test_support.h"

namespace diagramtest {

// A drawing style with the values of the shipped "横排标注" (horizontal,
// labels on the rows) or, with horizontal false, those of "竖排标注".
KpStLumqStyle labelledStyle(bool horizontal);

LsComponent component(const char* blockName, const char* blockType, const char* model, const char* current);

// A lighting circuit: number, load (W), phase, and three components
// (breaker, short link, short link) unless others are given.
LsCircuit circuit(const char* number, const char* load, const char* phase);

// The XData text of an application on an entity ("" when it has none).
std::string xdataOf(const OdDbObjectId& id, const char* application);

// A box of n lighting circuits WL1 ... (loads of 800 W and up, phases L1,
// L2, L3 in turn), numbered AL1, with a breaker and a short link of its own.
LsDistBox sampleBox(int circuits, const KpStLumqStyle& style);

// A saved drawing read back, as a DXF client reads it.
OdDbDatabasePtr readBack(const std::string& dxf);
// The model-space entities of a drawing whose 类型 is the type word (all
// entities without any diagram XData for null), in drawing order.
std::vector<OdDbEntityPtr> ofType(OdDbDatabase* db, const char* gbkType);
// The XData text of an application on an entity ("" when it has none).
std::string xdataOf(const OdDbEntity* entity, const char* application);
// The two vertices of a two-vertex polyline.
std::pair<OdGePoint3d, OdGePoint3d> endsOf(const OdDbEntity* polylineOrLine);
// The audit of the DXF client: "" when the drawing passes (or the tool is
// not on this machine), else what it printed.
std::string auditFailure(const std::string& dxf);

}  // namespace diagramtest

// A host session on a new drawing with the module's globals filled from a
// fresh install tree; the scale ratio is 1 and the mode lighting.
class DiagramSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces a text file of the tree's KpTxt folder (GBK, as the literals
    // are).
    void writeText(const std::string& name, const std::string& gbk);
    // The shipped layer standard without the records of the meaning.
    void dropLayerMeaning(const std::string& gbkMeaning);
    // A shipped typical scheme with its shipped drawing style, as the design
    // dialog hands it to the drawing: short links adjusted, save flag 0.
    LsDistBox shippedScheme(const char* gbkName);
    // Saves the drawing as DXF into the folder of the test's pictures, with
    // our picture and LibreCAD's beside it when the tool is there; the path.
    std::string saveAndPicture(const std::string& name);

    // Erases everything model space holds.
    void clearDrawing();
    // What model space holds, in drawing order, of a class (all for null),
    // erased entities left out.
    std::vector<OdDbEntityPtr> entities(OdRxClass* kind = nullptr);
    // The name of an entity's layer.
    static std::string layerOf(const OdDbEntity* entity);

    InstallTree tree;
    OdDbDatabase* db = nullptr;
};
