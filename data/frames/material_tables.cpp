// The material-table templates; see material_tables.h.
//
// The headers follow the usual form of a drawing's schedule of equipment
// and materials (GB/T 50786-2012 建筑电气制图标准: 序号, 名称, 型号规格,
// 单位, 数量, 备注): 180 wide and 20 high, columns 25, 45, 50, 15, 25 and
// 20. The cable schedule gives the cable's number, model and size, both
// ends and its length. Sizes are plot millimetres.
//
// What the table builder relies on:
// - a header's origin is its lower-left corner and nothing of it lies below
//   or left of its lines, so that its box starts at the origin; the top
//   headers carry the attribute of the table's title 7 above their upper
//   edge, where no row goes;
// - the vertical lines of a header that stand on the edge where the rows
//   begin (the lower edge of a top header, the upper edge of a bottom one)
//   are its column edges;
// - a whole page is the A4 sheet (210 x 297, its frame with the binding
//   margin of GB/T 14689) holding a reference to its top header at (25,
//   257) with the title as the reference's attribute, and 30 rows 8 high
//   below it; its marker points (POINT entities with XData) say where the
//   data rows start ("@起始行" under the applications 图戳行定义, 图戳行单元宽
//   and 图戳行单元高) and which row ends the page ("@换页行"); the cable page
//   also names its columns by cell markers (图戳定义, 图戳单元宽, 图戳单元高).
//
// Every entity lies on layer 0 with colour by layer, so that a table takes
// the layer its style names; the texts use the style "HZ" (for 汉字):
// txt.shx with the Chinese big font hzdx.shx, the fonts of the tables' own
// default style.
#include "material_tables.h"

#include <vector>

#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "ResBuf.h"
#include "drawing_parts.h"

namespace {

struct Column {
    const char* title;
    double width;
};

const std::vector<Column> kScheduleColumns = {{"序号", 25}, {"名称", 45}, {"型号", 50},
                                              {"单位", 15}, {"数量", 25}, {"备注", 20}};
const std::vector<Column> kCableColumns = {{"序号", 20}, {"电缆编号", 30}, {"型号规格", 50},
                                           {"起点", 30}, {"终点", 30}, {"长度", 20}};

const double kHeaderHeight = 20;
const double kTextHeight = 4.5;
const double kTitleHeight = 6;
const double kTitleRise = 7;  // of the title above a top header's upper edge

// The A4 page: the sheet, its frame (binding margin 25, 5 elsewhere), the
// header's place and the rows under it.
const double kSheetWidth = 210, kSheetHeight = 297;
const double kFrameLeft = 25, kFrameBottom = 5, kFrameRight = 205, kFrameTop = 292;
const OdGePoint3d kHeaderAt(25, 257, 0);
const double kRowHeight = 8;
const int kRows = 30;

double widthOf(const std::vector<Column>& columns) {
    double width = 0;
    for (const Column& c : columns) width += c.width;
    return width;
}

OdDbObjectId textStyle(OdDbDatabase* db) { return frames::textStyle(db, "HZ", "txt.shx", "hzdx.shx", 0.8); }

void rectangle(OdDbBlockTableRecord* owner, double x0, double y0, double x1, double y1, double width = 0) {
    OdDbPolylinePtr p = frames::rectangle(owner, x0, y0, x1, y1);
    if (width > 0) p->setConstantWidth(width);
}

using frames::line;
using frames::newBlock;

// A text centred on the point, or left-aligned and middled.
template <class Text>
void place(Text* t, OdDbObjectId style, OdGePoint3d at, double height, bool centred) {
    t->setTextStyle(style);
    t->setHeight(height);
    t->setHorizontalMode(centred ? OdDb::kTextCenter : OdDb::kTextLeft);
    t->setVerticalMode(OdDb::kTextVertMid);
    t->setPosition(at);
    t->setAlignmentPoint(at);
}

void text(OdDbBlockTableRecord* owner, OdDbObjectId style, OdGePoint3d at, double height, const char* value,
          bool centred = true) {
    OdDbTextPtr t = OdDbText::createObject();
    owner->appendOdDbEntity(t);
    place(t.get(), style, at, height, centred);
    t->setTextString(OdString(value));
}

// A header: the border, the column edges from the lower to the upper edge,
// each column's title in its cell, and for a top header the attribute of
// the table's title above it.
void header(OdDbDatabase* db, const char* name, const char* comments, const std::vector<Column>& columns,
            const char* title) {
    OdDbBlockTableRecordPtr block = newBlock(db, name, comments);
    const OdDbObjectId style = textStyle(db);
    const double width = widthOf(columns);
    rectangle(block.get(), 0, 0, width, kHeaderHeight);
    double x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) line(block.get(), x, 0, x, kHeaderHeight);
        text(block.get(), style, OdGePoint3d(x + columns[i].width / 2, kHeaderHeight / 2, 0), kTextHeight,
             columns[i].title);
        x += columns[i].width;
    }
    if (!title) return;
    OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
    block->appendOdDbEntity(def);
    place(def.get(), style, OdGePoint3d(width / 2, kHeaderHeight + kTitleRise, 0), kTitleHeight, true);
    def->setTag(OdString("表名"));
    def->setPrompt(OdString("表格名称"));
    def->setTextString(OdString(title));
}

// A marker point: its title and its cell's size, one application per value.
void marker(OdDbBlockTableRecord* owner, const char* prefix, const char* title, OdGePoint3d leftTop, double width,
            double height) {
    OdDbDatabase* db = owner->database();
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(leftTop);
    owner->appendOdDbEntity(point);
    const OdString base(prefix);
    auto put = [&](const OdString& suffix, OdResBufPtr value) {
        OdString application = base;
        application += suffix;
        db->newRegApp(application);
        OdResBufPtr x = OdResBuf::newRb(OdResBuf::kDxfRegAppName, application);
        x->setNext(value.get());
        point->setXData(x.get());
    };
    put(OdString("定义"), OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString(title)));
    put(OdString("单元宽"), OdResBuf::newRb(OdResBuf::kDxfXdReal, width));
    put(OdString("单元高"), OdResBuf::newRb(OdResBuf::kDxfXdReal, height));
}

// A whole A4 page of a table: the sheet and its frame, the header with its
// title, the grid of the rows, a note under it, and the markers of the
// first data row and of the row that ends the page.
void page(OdDbDatabase* db, const char* name, const char* comments, const char* headerName,
          const std::vector<Column>& columns, const char* title, bool cellMarkers) {
    OdDbBlockTableRecordPtr block = newBlock(db, name, comments);
    const OdDbObjectId style = textStyle(db);
    rectangle(block.get(), 0, 0, kSheetWidth, kSheetHeight);
    rectangle(block.get(), kFrameLeft, kFrameBottom, kFrameRight, kFrameTop, 0.7);

    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    OdDbBlockReferencePtr reference = new OdDbBlockReference(kHeaderAt, blocks->getAt(OdString(headerName)));
    block->appendOdDbEntity(reference);
    const double width = widthOf(columns);
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    place(attribute.get(), style, kHeaderAt + OdGeVector3d(width / 2, kHeaderHeight + kTitleRise, 0), kTitleHeight,
          true);
    attribute->setTag(OdString("表名"));
    attribute->setTextString(OdString(title));
    reference->appendAttribute(attribute);

    const double last = kHeaderAt.y - kRows * kRowHeight;
    for (int r = 1; r <= kRows; ++r) line(block.get(), kFrameLeft, kHeaderAt.y - r * kRowHeight, kFrameRight, kHeaderAt.y - r * kRowHeight);
    double x = kHeaderAt.x;
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
        x += columns[i].width;
        line(block.get(), x, kHeaderAt.y, x, last);
    }
    text(block.get(), style, OdGePoint3d(kFrameLeft + 2, (last + kFrameBottom) / 2, 0), 3.5, "注: 本表数量以施工图为准.",
         false);
    marker(block.get(), "图戳行", "@起始行", kHeaderAt, width, kRowHeight);
    marker(block.get(), "图戳行", "@换页行", OdGePoint3d(kHeaderAt.x, last + kRowHeight, 0), width, kRowHeight);
    if (!cellMarkers) return;
    x = kHeaderAt.x;
    for (const Column& c : columns) {
        marker(block.get(), "图戳", c.title, OdGePoint3d(x, kHeaderAt.y + kHeaderHeight, 0), c.width, kHeaderHeight);
        x += c.width;
    }
}

}  // namespace

void DefineMaterialTableTemplates(OdDbDatabase* db) {
    header(db, "MXT2", "设备表表头(上排)", kScheduleColumns, "设备表");
    header(db, "MXTB2", "设备表表头(下排)", kScheduleColumns, nullptr);
    header(db, "BTET1", "材料表表头(上排)", kScheduleColumns, "材料表");
    header(db, "BTETB1", "材料表表头(下排)", kScheduleColumns, nullptr);
    header(db, "BTFT1", "电缆导线表表头", kCableColumns, "电缆导线表");
    page(db, "BTMXB1", "设备明细表(A4)", "MXT2", kScheduleColumns, "设备明细表", false);
    page(db, "BTE1", "材料表(A4)", "BTET1", kScheduleColumns, "材料表", false);
    page(db, "BTF1", "电缆导线表(A4)", "BTFT1", kCableColumns, "电缆导线表", true);
}
