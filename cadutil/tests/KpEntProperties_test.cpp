// KpEnt's properties: the colour clamp, the linetype-scale floor, the
// kinds of layer and linetype ids, the id and array forms with their
// first-failure rule, and the drags' highlighting and visibility.
#include <gtest/gtest.h>

#include "DbHostAppServices.h"
#include "DbLine.h"
#include "KpEnt.h"
#include "KpEnt_fixture.h"
#include "OdError.h"

using namespace kpenttest;

// The drags' private display operations, reached by the tests.
class KpEntTestAccess {
public:
    static OdResult Highlight(OdDbObjectId id, int on) { return KpEnt::Highlight(id, on); }
    static OdResult Highlight(OdDbObjectIdArray& ids, int on) { return KpEnt::Highlight(ids, on); }
    static OdResult Visible(OdDbObjectId id, int on) { return KpEnt::Visible(id, on); }
    static OdResult Visible(OdDbObjectIdArray& ids, int on) { return KpEnt::Visible(ids, on); }
};

namespace {

struct Properties : ::testing::Test {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId line = addLine(db.get(), {0, 0, 0}, {10, 0, 0});
    OdDbObjectId other = addLine(db.get(), {0, 5, 0}, {10, 5, 0});
    OdDbObjectId layer = addLayer(db.get(), "电气-照明");
    OdDbObjectId linetype = db->getLinetypeContinuousId();

    OdDbEntityPtr open(OdDbObjectId id) { return id.safeOpenObject(OdDb::kForWrite); }
    unsigned short colorOf(OdDbObjectId id) { return OdDbEntityPtr(id.safeOpenObject())->colorIndex(); }
    double scaleOf(OdDbObjectId id) { return OdDbEntityPtr(id.safeOpenObject())->linetypeScale(); }
};

}  // namespace

TEST_F(Properties, ColourIsClampedTo256) {
    struct Case {
        unsigned short given, set;
    };
    const Case cases[] = {{300, 256}, {256, 256}, {257, 256}, {0, 0}, {7, 7}, {65535, 256}};
    for (const Case& c : cases) {
        unsigned short color = c.given;
        EXPECT_EQ(KpEnt::SetEntProperty(open(line).get(), &color, nullptr, nullptr, nullptr, nullptr), eOk) << c.given;
        EXPECT_EQ(colorOf(line), c.set) << c.given;
    }
}

TEST_F(Properties, BadArgumentsChangeNothing) {
    unsigned short red = 1;
    double tooSmall = 0.000009, smallest = 0.00001;
    struct Case {
        OdDbObjectId* layerId;
        OdDbObjectId* linetypeId;
        double* scale;
        OdResult result;
    };
    const Case cases[] = {
        {nullptr, nullptr, &tooSmall, eInvalidInput},
        {&linetype, nullptr, nullptr, eInvalidSymbolTableName},  // a linetype given as the layer
        {nullptr, &layer, nullptr, eInvalidInput},               // a layer given as the linetype
        {&line, nullptr, nullptr, eInvalidSymbolTableName},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KpEnt::SetEntProperty(open(line).get(), &red, c.layerId, c.linetypeId, c.scale, nullptr), c.result);
        EXPECT_EQ(KpEnt::SetEntProperty(line, &red, c.layerId, c.linetypeId, c.scale, nullptr), c.result);
        OdDbObjectIdArray ids = {line, other};
        EXPECT_EQ(KpEnt::SetEntProperty(ids, &red, c.layerId, c.linetypeId, c.scale, nullptr), c.result);
        EXPECT_EQ(colorOf(line), 256);
    }
    EXPECT_EQ(KpEnt::SetEntProperty((OdDbEntity*)nullptr, &red, nullptr, nullptr, nullptr, nullptr), eInvalidInput);
    EXPECT_EQ(KpEnt::SetEntProperty(OdDbObjectId(), &red, nullptr, nullptr, nullptr, nullptr), eInvalidInput);

    EXPECT_EQ(KpEnt::SetEntProperty(line, nullptr, nullptr, nullptr, &smallest, nullptr), eOk);
    EXPECT_EQ(scaleOf(line), 0.00001);
}

TEST_F(Properties, EveryPropertySetAndReadBack) {
    unsigned short color = 3;
    double scale = 2.5;
    OdDb::LineWeight weight = OdDb::kLnWt035;
    ASSERT_EQ(KpEnt::SetEntProperty(line, &color, &layer, &linetype, &scale, &weight), eOk);

    unsigned short gotColor = 0;
    OdDbObjectId gotLayer, gotLinetype;
    double gotScale = 0;
    OdDb::LineWeight gotWeight = OdDb::kLnWtByLayer;
    OdDbEntityPtr entity = line.safeOpenObject();
    ASSERT_EQ(KpEnt::GetEntProperty(entity.get(), &gotColor, &gotLayer, &gotLinetype, &gotScale, &gotWeight), eOk);
    EXPECT_EQ(gotColor, 3);
    EXPECT_EQ(gotLayer, layer);
    EXPECT_EQ(gotLinetype, linetype);
    EXPECT_EQ(gotScale, 2.5);
    EXPECT_EQ(gotWeight, OdDb::kLnWt035);
    EXPECT_EQ(KpEnt::GetEntProperty(entity.get(), nullptr, nullptr, nullptr, nullptr, nullptr), eOk);
    EXPECT_EQ(KpEnt::GetEntProperty(nullptr, &gotColor, nullptr, nullptr, nullptr, nullptr), eInvalidInput);

    // The drawing library's own refusal comes through: an entity opened
    // for read cannot be changed.
    EXPECT_EQ(KpEnt::SetEntProperty(entity.get(), &color, nullptr, nullptr, nullptr, nullptr), eNotOpenForWrite);
}

TEST_F(Properties, IdAndArrayForms) {
    unsigned short color = 5;
    // An object that is not an entity is the caller's mistake.
    EXPECT_THROW(KpEnt::SetEntProperty(layer, &color, nullptr, nullptr, nullptr, nullptr), OdError_NotThatKindOfClass);
    open(other)->erase();
    EXPECT_EQ(KpEnt::SetEntProperty(other, &color, nullptr, nullptr, nullptr, nullptr), eInvalidInput);

    OdDbObjectIdArray empty;
    EXPECT_EQ(KpEnt::SetEntProperty(empty, &color, nullptr, nullptr, nullptr, nullptr), eNotFound);
    // The first failure ends the array; what came before it stays done.
    OdDbObjectId third = addLine(db.get(), {0, 9, 0}, {10, 9, 0});
    OdDbObjectIdArray ids = {line, OdDbObjectId(), third};
    EXPECT_EQ(KpEnt::SetEntProperty(ids, &color, nullptr, nullptr, nullptr, nullptr), eInvalidInput);
    EXPECT_EQ(colorOf(line), 5);
    EXPECT_EQ(colorOf(third), 256);
    OdDbObjectIdArray good = {line, third};
    EXPECT_EQ(KpEnt::SetEntProperty(good, &color, &layer, nullptr, nullptr, nullptr), eOk);
    EXPECT_EQ(colorOf(third), 5);
    EXPECT_EQ(OdDbEntityPtr(third.safeOpenObject())->layerId(), layer);
}

TEST_F(Properties, TransformEnt) {
    OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(0, 0, 4));
    EXPECT_EQ(KpEnt::TransformEnt(nullptr, move), eInvalidInput);
    EXPECT_EQ(KpEnt::TransformEnt(open(line).get(), move), eOk);
    OdDbLinePtr moved = line.safeOpenObject();
    EXPECT_EQ(moved->endPoint(), OdGePoint3d(10, 0, 4));
}

TEST_F(Properties, Highlight) {
    EXPECT_EQ(KpEntTestAccess::Highlight(line, 1), eOk);
    EXPECT_TRUE(OdDbEntityPtr(line.safeOpenObject())->isHighlighted());
    OdDbObjectIdArray ids = {line, other};
    EXPECT_EQ(KpEntTestAccess::Highlight(ids, 0), eOk);
    EXPECT_FALSE(OdDbEntityPtr(line.safeOpenObject())->isHighlighted());
    EXPECT_EQ(KpEntTestAccess::Highlight(OdDbObjectId(), 1), eInvalidInput);
    OdDbObjectIdArray none;
    EXPECT_EQ(KpEntTestAccess::Highlight(none, 1), eNotFound);
    EXPECT_THROW(KpEntTestAccess::Highlight(layer, 1), OdError_NotThatKindOfClass);
}

using HostVisibility = HostDrawing;

TEST_F(HostVisibility, HiddenAndShownAgainKeepsTheColour) {
    OdDbObjectId line = addLine(db, {0, 0, 0}, {10, 0, 0});
    {
        OdDbEntityPtr e = line.safeOpenObject(OdDb::kForWrite);
        e->setColorIndex(4);
    }
    EXPECT_EQ(KpEntTestAccess::Visible(line, 0), eOk);
    EXPECT_EQ(OdDbEntityPtr(line.safeOpenObject())->visibility(), OdDb::kInvisible);
    EXPECT_EQ(KpEntTestAccess::Visible(line, 1), eOk);
    OdDbEntityPtr shown = line.safeOpenObject();
    EXPECT_EQ(shown->visibility(), OdDb::kVisible);
    EXPECT_EQ(shown->colorIndex(), 4);
    shown.release();

    OdDbObjectIdArray ids = {line, OdDbObjectId()};
    EXPECT_EQ(KpEntTestAccess::Visible(ids, 0), eInvalidInput);
    EXPECT_EQ(OdDbEntityPtr(line.safeOpenObject())->visibility(), OdDb::kInvisible);
    OdDbObjectIdArray none;
    EXPECT_EQ(KpEntTestAccess::Visible(none, 1), eNotFound);
}
