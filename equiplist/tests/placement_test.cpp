// The placement of a material table in model space: at a point without a
// drag, with the drag and its preview, a cancelled drag, two tables one
// after the other, the header's attributes, the refusals, and the preview
// class the library registers when it loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbLine.h"
#include "DbText.h"
#include "KpGlb.h"
#include "KpJigTableEnt.h"
#include "TablePlacement.h"
#include "equiplist/KpMTbStyle.h"
#include "equiplist_fixture.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/recording_world_draw.h"

namespace {

class PlacementTest : public EquipListTest {
protected:
    void SetUp() override {
        EquipListTest::SetUp();
        rows_.Add("序号$名称$型号$规格$单位$数量");
        rows_.Add("1$钢管$SC$20$m$120");
        rows_.Add("2$电线$BV$2.5$m$800");
    }

    static CString styleFile() { return rootWindows() + "KpTxt\\KpMtbStyle.ini"; }

    static int modelSpaceCount() {
        OdDbBlockTableRecordPtr space = odreGetDatabase()->getModelSpaceId().safeOpenObject();
        return (int)space->numEntities();
    }

    static bool tableBlockLeft() {
        OdDbBlockTablePtr blocks = odreGetDatabase()->getBlockTableId().safeOpenObject();
        return blocks->has(OdString(kPlacedTableBlock));
    }

    // A command of this process that places the table by the style name
    // with the drag from first, at the scale.
    void mountDragCommand(OdGePoint3d first, double scale) {
        vaelmor::host::addCommand("EQL_DRAG", "EQLTEST", [this, first, scale] {
            result_ = KpMTbStyle::DrawGnTb(ids_, styleFile(), "材料", "材料表", rows_, 1, first, OdDbObjectId(),
                                           OdDbObjectId(), scale);
        });
    }

    CStringArray rows_;
    OdDbObjectIdArray ids_;
    int result_ = -1;
};

struct Placed {
    int lines = 0, texts = 0;
    std::vector<OdDbBlockReferencePtr> references;
};

Placed placedOf(const OdDbObjectIdArray& ids) {
    Placed p;
    for (const OdDbObjectId& id : ids) {
        OdDbEntityPtr e = id.safeOpenObject();
        EXPECT_EQ(e->ownerId(), odreGetDatabase()->getModelSpaceId());
        if (OdDbLine::cast(e.get()).get()) ++p.lines;
        else if (OdDbText::cast(e.get()).get()) ++p.texts;
        else if (OdDbBlockReferencePtr r = OdDbBlockReference::cast(e.get()); !r.isNull()) p.references.push_back(r);
    }
    return p;
}

}  // namespace

TEST_F(PlacementTest, AtAPointWithoutADragTheTableIsPlainEntitiesOfModelSpace) {
    ASSERT_EQ(KpMTbStyle::DrawGnTb(ids_, styleFile(), "材料", "材料表", rows_, 0, OdGePoint3d(100, 200, 0),
                                   OdDbObjectId(), OdDbObjectId(), 1.0),
              1)
        << console();
    const Placed p = placedOf(ids_);
    // Two rows and the empty frame: 3 x 13 + 6 lines; five texts a row.
    EXPECT_EQ(p.lines, 3 * 13 + 6);
    EXPECT_EQ(p.texts, 10);
    ASSERT_EQ(p.references.size(), 1u);
    // The shipped header is 30 high with its title: its corner 30 below
    // the table's upper-left corner.
    EXPECT_TRUE(p.references[0]->position().isEqualTo(OdGePoint3d(100, 170, 0)));
    // The header reference has the attribute of its title, with its default.
    OdDbObjectIteratorPtr attributes = p.references[0]->attributeIterator();
    ASSERT_FALSE(attributes->done());
    OdDbAttributePtr title = OdDbAttribute::cast(attributes->objectId().safeOpenObject().get());
    EXPECT_STREQ(KpGlb::TransToCStr(title->tag()), "表名");
    EXPECT_FALSE(KpGlb::TransToCStr(title->textString()).IsEmpty());
    attributes->step();
    EXPECT_TRUE(attributes->done());
    EXPECT_FALSE(tableBlockLeft());
}

// A long table's preview draws its first entities, the first pages, and
// the outline of the whole table: what it draws is where the placed table
// has it, and the drag does not record the whole table at every move.
TEST_F(PlacementTest, ALongTablesPreviewShowsItsFirstPagesAndTheOutlineOfTheWhole) {
    rows_.RemoveAll();
    rows_.Add("序号$名称$型号$规格$单位$数量");
    CString line;
    for (int i = 1; i <= 400; ++i) {
        line.Format("%d$钢管$SC$20$m$%d", i, i);
        rows_.Add(line);
    }
    mountDragCommand(OdGePoint3d(0, 0, 0), 1.0);
    ASSERT_TRUE(vaelmor::host::runScript("EQL_DRAG\n~500,300\n500,300\n"));
    ASSERT_EQ(result_, 1) << console();
    ASSERT_GT((int)ids_.size(), kPreviewEntities);
    OdGeExtents3d placed;
    for (const OdDbObjectId& id : ids_) {
        OdGeExtents3d part;
        if (OdDbEntityPtr(id.safeOpenObject())->getGeomExtents(part) == eOk) placed.addExt(part);
    }
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_FALSE(previews.empty());
    const auto& primitives = previews.back()->primitives();
    // Far fewer than the table's entities: the first ones and one outline.
    EXPECT_LT(primitives.size(), ids_.size() / 2);
    const auto& outline = primitives.back();
    ASSERT_EQ(outline.kind, vaelmor::render::RecordedPrimitive::Polyline);
    ASSERT_EQ(outline.points.size(), 5u);
    // The outline holds every line and text of the placed table and lies
    // within what is placed (the header's attributes, added at placement,
    // may stand above it).
    const double tolerance = 1e-6;
    OdGeExtents3d box(outline.points[0], outline.points[2]);
    for (const OdDbObjectId& id : ids_) {
        OdDbEntityPtr entity = id.safeOpenObject();
        if (OdDbBlockReference::cast(entity.get()).get()) continue;
        OdGeExtents3d part;
        ASSERT_EQ(entity->getGeomExtents(part), eOk);
        EXPECT_GE(part.minPoint().x, box.minPoint().x - tolerance);
        EXPECT_GE(part.minPoint().y, box.minPoint().y - tolerance);
        EXPECT_LE(part.maxPoint().x, box.maxPoint().x + tolerance);
        EXPECT_LE(part.maxPoint().y, box.maxPoint().y + tolerance);
    }
    EXPECT_GE(box.minPoint().x, placed.minPoint().x - tolerance);
    EXPECT_GE(box.minPoint().y, placed.minPoint().y - tolerance);
    EXPECT_LE(box.maxPoint().x, placed.maxPoint().x + tolerance);
    EXPECT_LE(box.maxPoint().y, placed.maxPoint().y + tolerance);
    // Every text the preview draws is one the placed table shows.
    vaelmor::render::RecordingWorldDraw shown;
    for (const OdDbObjectId& id : ids_) OdDbEntityPtr(id.safeOpenObject())->worldDraw(&shown);
    std::set<std::pair<long long, long long>> placedTexts;
    for (const auto& primitive : shown.primitives())
        if (primitive.kind == vaelmor::render::RecordedPrimitive::Text)
            placedTexts.insert({std::llround(primitive.position.x * 1000), std::llround(primitive.position.y * 1000)});
    int texts = 0;
    for (const auto& primitive : primitives) {
        if (primitive.kind != vaelmor::render::RecordedPrimitive::Text) continue;
        ++texts;
        EXPECT_TRUE(placedTexts.count({std::llround(primitive.position.x * 1000),
                                       std::llround(primitive.position.y * 1000)}))
            << primitive.position.x << "," << primitive.position.y;
    }
    EXPECT_GT(texts, 100);
}

TEST_F(PlacementTest, TheDragPlacesTheTableWhereTheUserClicks) {
    mountDragCommand(OdGePoint3d(0, 0, 0), 2.0);
    ASSERT_TRUE(vaelmor::host::runScript("EQL_DRAG\n~1234,567\n~1234,567\n~1300,600\n1300,600\n"));
    ASSERT_EQ(result_, 1) << console();
    EXPECT_TRUE(printedText("请输入材料表的左上角点<右键取消>:")) << console();
    const Placed p = placedOf(ids_);
    ASSERT_EQ(p.references.size(), 1u);
    EXPECT_TRUE(p.references[0]->position().isEqualTo(OdGePoint3d(1300, 600 - 60, 0)));  // scale 2
    EXPECT_EQ(p.texts, 10);
    EXPECT_FALSE(tableBlockLeft());
    // The preview was drawn at the two points the cursor moved to, not again
    // for the move that did not change the point.
    const auto& previews = vaelmor::host::lastDragPreviews();
    EXPECT_EQ(previews.size(), 2u);
    ASSERT_FALSE(previews.empty());
    EXPECT_FALSE(previews.back()->primitives().empty());
    sds_resbuf last;
    ASSERT_EQ(sds_getvar("LASTPOINT", &last), RTNORM);
    EXPECT_DOUBLE_EQ(last.resval.rpoint[0], 1300);

    // A second table, placed after the first: both stay.
    const OdDbObjectIdArray first = ids_;
    ASSERT_TRUE(vaelmor::host::runScript("EQL_DRAG\n-500,0\n"));
    ASSERT_EQ(result_, 1);
    EXPECT_TRUE(placedOf(ids_).references[0]->position().isEqualTo(OdGePoint3d(-500, -60, 0)));
    for (const OdDbObjectId& id : first) EXPECT_FALSE(OdDbObjectPtr(id.openObject(OdDb::kForRead, true))->isErased());
}

TEST_F(PlacementTest, ACancelledDragLeavesTheDrawingAsItWas) {
    mountDragCommand(OdGePoint3d(0, 0, 0), 1.0);
    const int before = modelSpaceCount();
    ASSERT_TRUE(vaelmor::host::runScript("EQL_DRAG\n\n"));  // a right click: the null response
    EXPECT_EQ(result_, 0);
    EXPECT_TRUE(ids_.empty());
    EXPECT_EQ(modelSpaceCount(), before);
    EXPECT_FALSE(tableBlockLeft());
    vaelmor::host::runScript("EQL_DRAG\nESC\n");
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(modelSpaceCount(), before);
    EXPECT_FALSE(tableBlockLeft());
}

TEST_F(PlacementTest, RefusalsSayWhyAndAddNothing) {
    const int before = modelSpaceCount();
    KpStMTb invalid;
    EXPECT_EQ(KpMTbStyle::DrawGnTb(ids_, invalid, rootWindows() + "Lib\\Table.dwg", "材料", rows_, 0, OdGePoint3d(),
                                   OdDbObjectId(), OdDbObjectId(), 1.0),
              0);
    EXPECT_TRUE(printedText("材料表样式不正确!")) << console();
    clearPrinted();
    EXPECT_EQ(KpMTbStyle::DrawGnTbS(ids_, styleFile(), "材料", "没有的样式", rows_, OdDbObjectId(), OdDbObjectId(), 1),
              0);
    EXPECT_TRUE(printedText("样式内容读取错误 !请检查[配置文件:")) << console();

    // A template drawing without the style's block: the table is not built.
    KpStMTb style;
    ASSERT_TRUE(style.ReadStyleDataFromFile(styleFile(), "材料", "材料表"));
    TemplateDrawing other;
    other.addBlock("OTHER");
    const CString otherFile = newWindowsFile("Other.dxf");
    other.db()->writeFile(KpGlb::TransToOdStr(otherFile), OdDb::kDxf);
    for (int drag = 0; drag < 2; ++drag) {
        clearPrinted();
        EXPECT_EQ(KpMTbStyle::DrawGnTb(ids_, style, otherFile, "材料", rows_, drag, OdGePoint3d(), OdDbObjectId(),
                                       OdDbObjectId(), 1.0),
                  0);
        EXPECT_TRUE(printedText("\n不能生成模板图块.\n")) << console();
        EXPECT_TRUE(printedText("绘制表格失败!")) << console();
        if (drag) {
            EXPECT_TRUE(printedText("\n生成图块失败!")) << console();
        }
        EXPECT_EQ(modelSpaceCount(), before);
        EXPECT_FALSE(tableBlockLeft());
    }
}

TEST(TableJigClass, RegisteredWhenTheLibraryLoads) {
    OdRxClass* record = KpJigTableEnt::desc();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name(), OdString("KpJigTableEnt"));
    EXPECT_EQ(record->dxfName(), OdString("KpJigTableEnt"));
    EXPECT_EQ(record->appName(), OdString("KpJigTableEnt"));
    EXPECT_EQ(record->myParent(), OdDbEntity::desc());
    int maintenance = -1;
    EXPECT_EQ(record->getClassVersion(maintenance), 23);
    EXPECT_EQ(maintenance, 0);
    EXPECT_EQ(record->proxyFlags(), 1023u);
    int count = 0;
    const char* const* names = vaelmor::host::mountedClassNames(&count);
    EXPECT_NE(std::find(names, names + count, std::string("KpJigTableEnt")), names + count);
}
