// Writes the frame library and the title-block library into the install
// tree's library folder: "frametool\<category>\<size>.dwg", the frames A0
// to A4 of two categories (landscape 国标横式图框 and portrait
// 国标立式图框), and "table.dwg" with the title blocks (BTA...) and the
// countersign bar (BTB...), whose block comments are their display names,
// and the templates of the material tables (material_tables.cpp), which
// the material-table library reads from the same drawing. The drawings are
// stored as DXF, as every drawing of the suite is.
//
// The sheets are those of GB/T 14689-2008 (技术制图 图纸幅面和格式): A0
// 1189 x 841, A1 841 x 594, A2 594 x 420, A3 420 x 297, A4 297 x 210 mm,
// the border with a binding margin a = 25 mm and c = 10 mm (A0-A2) or 5 mm
// (A3, A4); the title block of GB/T 10609.1-2008 is 180 mm long in the
// lower right corner of the border. Each frame's lower-left trim corner
// lies at the origin and carries the frame information point: its sheet
// size, extension factor 0, its A1 equivalent and its zoning (the coarse
// grid the zoning of "tufu.txt" names for the sheet).
//
// Usage: write_frame_library <library folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbRegAppTable.h"
#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "ResBuf.h"
#include "drawing_parts.h"
#include "material_tables.h"
#include "vaelmor/paths.h"

namespace {

struct Sheet {
    const char* name;
    double longSide, shortSide;
    double c;               // the border's margin off the binding edge
    const char* a1;         // its A1 equivalent (extension factor 0)
    const char* zoning;     // rows "#" columns
    const char* titleBlock; // the title block it carries
};

const Sheet kSheets[] = {
    {"A0", 1189, 841, 10, "2", "F#8", "BTA-A1"},
    {"A1", 841, 594, 10, "1", "D#6", "BTA-A1"},
    {"A2", 594, 420, 10, "0.5", "D#6", "BTA-A2"},
    {"A3", 420, 297, 5, "0.25", "C#4", "BTA-A2"},
    {"A4", 297, 210, 5, "0.125", "B#4", "BTA-A2"},
};
const double kBinding = 25;     // the margin on the binding edge, a

// The texts of a title block: attribute tag, label in the block, default.
// The scale and the date are left empty: what the sheet is plotted at and
// when it is issued are the drawing's and the user's to say (ATTEDIT), and
// a value shipped here would contradict every sheet not at 1:100.
struct Field {
    const char* tag;
    const char* label;
    const char* value;
};
const Field kTitleFields[] = {
    {"工程名称", "工程名称", "办公楼电气设计"},
    {"图名", "图名", "照明平面图"},
    {"图号", "图号", "电施-01"},
    {"比例", "比例", ""},
    {"日期", "日期", ""},
};

OdDbDatabasePtr newDrawing() { return odDbDefaultAppServices()->createDatabase(true); }

OdDbObjectId textStyle(OdDbDatabase* db) { return frames::textStyle(db, "图框文字", "simplex.shx", "hztxt.shx", 0.7); }

void rectangle(OdDbBlockTableRecord* owner, double x0, double y0, double x1, double y1, OdDb::LineWeight weight) {
    frames::rectangle(owner, x0, y0, x1, y1)->setLineWeight(weight);
}

void line(OdDbBlockTableRecord* owner, double x0, double y0, double x1, double y1) {
    frames::line(owner, x0, y0, x1, y1)->setLineWeight(OdDb::kLnWt025);
}

void text(OdDbBlockTableRecord* owner, OdDbObjectId style, double x, double y, double height, const char* value) {
    OdDbTextPtr t = OdDbText::createObject();
    owner->appendOdDbEntity(t);
    t->setTextStyle(style);
    t->setPosition(OdGePoint3d(x, y, 0));
    t->setHeight(height);
    t->setTextString(OdString(value));
}

// A title block, 180 long and rows of 8 high, the label column 26 wide:
// its outline, the rows, the labels and the attributes after them; the
// first field spans the whole width, the others share the rows in pairs.
void defineTitleBlock(OdDbDatabase* db, const char* name, const char* comments, double height) {
    OdDbBlockTableRecordPtr block = frames::newBlock(db, name, comments);
    const OdDbObjectId style = textStyle(db);
    const double w = 180, rows = 3, rowHeight = height / rows;
    rectangle(block.get(), -w, 0, 0, height, OdDb::kLnWt050);
    for (int r = 1; r < rows; ++r) line(block.get(), -w, r * rowHeight, 0, r * rowHeight);
    line(block.get(), -w / 2, 0, -w / 2, 2 * rowHeight);
    const double textHeight = rowHeight * 0.4;
    // (column left edge, row) of each field: the project on top, then pairs.
    const double slots[5][2] = {{-w, 2}, {-w, 1}, {-w / 2, 1}, {-w, 0}, {-w / 2, 0}};
    for (int i = 0; i < 5; ++i) {
        const double x = slots[i][0], y = slots[i][1] * rowHeight;
        line(block.get(), x + 26, y, x + 26, y + rowHeight);
        text(block.get(), style, x + 2, y + rowHeight * 0.3, textHeight, kTitleFields[i].label);
        OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
        block->appendOdDbEntity(def);
        def->setTextStyle(style);
        def->setPosition(OdGePoint3d(x + 28, y + rowHeight * 0.3, 0));
        def->setHeight(textHeight);
        def->setTag(OdString(kTitleFields[i].tag));
        def->setPrompt(OdString(kTitleFields[i].label));
        def->setTextString(OdString(kTitleFields[i].value));
    }
}

// The countersign bar of the other trades, 75 x 20: four columns of names.
void defineCountersign(OdDbDatabase* db) {
    OdDbBlockTableRecordPtr block = frames::newBlock(db, "BTB-1", "会签栏");
    const OdDbObjectId style = textStyle(db);
    rectangle(block.get(), 0, 0, 75, 20, OdDb::kLnWt050);
    line(block.get(), 0, 10, 75, 10);
    const char* trades[3] = {"建筑", "结构", "给排水"};
    for (int i = 0; i < 3; ++i) {
        line(block.get(), 25.0 * (i + 1), 0, 25.0 * (i + 1), 20);
        text(block.get(), style, 25.0 * i + 3, 13, 3.5, trades[i]);
    }
}

// The two title blocks: the larger for A0 and A1, the smaller for A2 to A4.
void titleBlock(OdDbDatabase* db, const char* name) {
    if (strcmp(name, "BTA-A1") == 0) defineTitleBlock(db, "BTA-A1", "标准图戳(A0,A1)", 56);
    else defineTitleBlock(db, "BTA-A2", "标准图戳(A2-A4)", 40);
}

void tag(OdDbEntity* entity, OdDbDatabase* db, const char* application, const char* value) {
    db->newRegApp(OdString(application));
    OdResBufPtr x = OdResBuf::newRb(1001, OdString(application));
    x->setNext(OdResBuf::newRb(1000, OdString(value)));
    entity->setXData(x.get());
}

OdDbDatabasePtr frame(const Sheet& s, bool landscape) {
    OdDbDatabasePtr db = newDrawing();
    titleBlock(db.get(), s.titleBlock);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const double w = landscape ? s.longSide : s.shortSide, h = landscape ? s.shortSide : s.longSide;
    rectangle(space.get(), 0, 0, w, h, OdDb::kLnWt025);
    rectangle(space.get(), kBinding, s.c, w - s.c, h - s.c, OdDb::kLnWt100);

    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    OdDbObjectId titleId = blocks->getAt(OdString(s.titleBlock));
    OdDbBlockReferencePtr title = new OdDbBlockReference(OdGePoint3d(w - s.c, s.c, 0), titleId);
    space->appendOdDbEntity(title);
    OdDbBlockTableRecordPtr definition = titleId.safeOpenObject();
    for (OdDbObjectIteratorPtr it = definition->newIterator(); !it->done(); it->step()) {
        OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::cast(it->entity().get());
        if (def.isNull()) continue;
        OdDbAttributePtr a = OdDbAttribute::createObject();
        a->setPropertiesFrom(def.get());
        a->setTextStyle(def->textStyle());
        a->setHeight(def->height());
        a->setPosition(def->position() + OdGeVector3d(w - s.c, s.c, 0));
        a->setTag(def->tag());
        a->setTextString(def->textString());
        title->appendAttribute(a);
    }

    OdDbPointPtr info = OdDbPoint::createObject();
    info->setPosition(OdGePoint3d(0, 0, 0));
    space->appendOdDbEntity(info);
    const char* values[4] = {s.name, "0", s.a1, s.zoning};
    const char* applications[4] = {"标准图幅", "加长系数", "折合A1", "分区信息"};
    for (int i = 0; i < 4; ++i) tag(info.get(), db.get(), applications[i], values[i]);
    return db;
}

void save(OdDbDatabase* db, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    db->writeFile(OdString(vaelmor::toWindowsPath(file.string()).c_str()), OdDb::kDxf, OdDb::kDHL_CURRENT);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_frame_library <library folder>\n");
        return 2;
    }
    const std::filesystem::path lib = argv[1];
    try {
        OdDbDatabasePtr table = newDrawing();
        titleBlock(table.get(), "BTA-A1");
        titleBlock(table.get(), "BTA-A2");
        defineCountersign(table.get());
        DefineMaterialTableTemplates(table.get());
        save(table.get(), lib / "table.dxf");
        const struct {
            const char8_t* folder;
            bool landscape;
        } categories[] = {{u8"国标横式图框", true}, {u8"国标立式图框", false}};
        for (const auto& c : categories)
            for (const Sheet& s : kSheets) {
                OdDbDatabasePtr db = frame(s, c.landscape);
                save(db.get(), lib / "frametool" / std::filesystem::path(c.folder) / (std::string(s.name) + ".dxf"));
            }
    } catch (const OdError& e) {
        std::fprintf(stderr, "write_frame_library: %s\n", e.what());
        return 1;
    }
    return 0;
}
