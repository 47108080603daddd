// The material-table test session; see equiplist_fixture.h.
#include "equiplist_fixture.h"

#include <filesystem>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "KpGlb.h"
#include "KpMTbEnv.h"
#include "ResBuf.h"
#include "odre.h"
#include "scribe/words/CWordsLt.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

// The order matters: the transcript mark is taken after the session starts, so startup output is
// not counted as printed by the test, and the environment's root is looked up only once the
// install tree has its session.
void EquipListTest::SetUp() {
    vaelmor::ui::clearQueuedActions();
    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::installTree();
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    transcriptStart_ = vaelmor::host::transcript().size();
    // Message box text arrives in GBK and is gathered apart from the transcript. The listener
    // captures this fixture, so TearDown has to put the former one back before the object goes.
    consoleBefore_ = vaelmor::ui::setConsole([this](const std::string& gbk) { boxes_ += gbk; });
    // The first reference path of the process fixes the library's folders.
    ASSERT_EQ(TheMTbEnv().FindRootPath(rootWindows() + "KpTxt\\KpMtbStyle.ini"), 1);
    // The environment keeps the first root it finds, so this fails if an earlier call in the
    // process gave it another tree.
    ASSERT_EQ(TheMTbEnv().rootFolder, rootWindows());
}

void EquipListTest::TearDown() {
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setConsole(std::move(consoleBefore_));
    vaelmor::host::endSession();
}

// The transcript is UTF-8 and is converted, while the box text is GBK already. Boxes come after
// all command line text whatever the real order, so a search here proves that a text appeared, not
// when. The min keeps substr from throwing if the transcript is shorter than the mark.
std::string EquipListTest::printed() const {
    const std::string all = vaelmor::host::transcript();
    return vaelmor::utf8ToGbk(all.substr(std::min(transcriptStart_, all.size()))) + boxes_;
}

std::string EquipListTest::console() const { return vaelmor::gbkToUtf8(printed()); }

// The transcript itself is left alone; only the mark moves to its present end.
void EquipListTest::clearPrinted() {
    transcriptStart_ = vaelmor::host::transcript().size();
    boxes_.clear();
}

CString EquipListTest::rootWindows() {
    CString root = vaelmor::toWindowsPath(vaelmor::testing::installTree()).c_str();
    // Callers append "KpTxt\\..." directly, so the root must end in exactly one backslash.
    if (root.Right(1) != "\\") root += "\\";
    return root;
}

std::string EquipListTest::rootLinux() { return vaelmor::testing::installTree(); }

// Only the folder is made; the file does not exist until a test writes it, which also serves tests
// of a missing file.
CString EquipListTest::newWindowsFile(const std::string& name) {
    return vaelmor::toWindowsPath(vaelmor::testing::makeTempDir("equip") + name).c_str();
}

std::string EquipListTest::linuxOf(const CString& windowsPath) {
    return vaelmor::resolveWindowsPath(windowsPath.GetString());
}

CString EquipListTest::wordList(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    CWordsLt words;
    for (const auto& p : pairs) words.SetWord(p.first, p.second);
    const CString path = newWindowsFile("kpWords.wds");
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the path is returned
    // even when saving failed.
    EXPECT_EQ(words.SaveFile(path), 1);
    return path;
}

TemplateDrawing::TemplateDrawing() : db_(odDbDefaultAppServices()->createDatabase(true)) {}

// The record is added to the table before it is returned, so it belongs to the database when
// entities are appended; marker() takes its database from the block.
OdDbBlockTableRecordPtr TemplateDrawing::addBlock(const char* name) {
    OdDbBlockTablePtr table = db_->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(KpGlb::TransToOdStr(name));
    table->add(block.get());
    return block;
}

void TemplateDrawing::line(OdDbBlockTableRecord* block, double x1, double y1, double x2, double y2) {
    block->appendOdDbEntity(new OdDbLine(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0)));
}

void TemplateDrawing::box(OdDbBlockTableRecord* block, double x1, double y1, double x2, double y2) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    const OdGePoint2d corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (unsigned i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    // Four vertices are enough: the closed flag supplies the side from the last corner back to the
    // first.
    outline->setClosed(true);
    block->appendOdDbEntity(outline.get());
}

void TemplateDrawing::marker(OdDbBlockTableRecord* block, const char* prefix, const char* title, OdGePoint3d leftTop,
                             double width, double height) {
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(leftTop);
    block->appendOdDbEntity(point.get());
    OdDbDatabase* db = block->database();
    const CString base = prefix;
    // XData is kept per registered application, so the name is registered first and heads its own
    // list. Setting one list leaves the other applications' data on the point, which lets the
    // three calls below add up.
    auto put = [&](const CString& application, OdResBufPtr value) {
        const OdString name = KpGlb::TransToOdStr(application);
        db->newRegApp(name);
        OdResBufPtr list = OdResBuf::newRb(OdResBuf::kDxfRegAppName, name);
        list->setNext(value.get());
        point->setXData(list.get());
    };
    put(base + "定义", OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, KpGlb::TransToOdStr(title)));
    put(base + "单元宽", OdResBuf::newRb(OdResBuf::kDxfXdReal, width));
    put(base + "单元高", OdResBuf::newRb(OdResBuf::kDxfXdReal, height));
}

// The block named must already be in the table, because the reference stores the id looked up
// here.
void TemplateDrawing::reference(OdDbBlockTableRecord* into, const char* blockName, OdGePoint3d at) {
    OdDbBlockTablePtr table = db_->getBlockTableId().safeOpenObject();
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setPosition(at);
    ref->setBlockTableRecord(table->getAt(KpGlb::TransToOdStr(blockName)));
    into->appendOdDbEntity(ref.get());
}

OdDbBlockTableRecordPtr TemplateDrawing::defaultHeader(const char* name) {
    OdDbBlockTableRecordPtr header = addBlock(name);
    box(header.get(), 0, 0, 180, 20);
    // Inner edges are running sums of the column widths: 25, 25+45=70, 70+50=120, 120+15=135,
    // 135+25=160, leaving 20 up to the outline at 180.
    for (double x : {25.0, 70.0, 120.0, 135.0, 160.0}) line(header.get(), x, 0, x, 20);
    return header;
}

// The header must be added first. At (25, 257) it fills the inner frame's width, 25 to 205, and
// reaches up to 277.
OdDbBlockTableRecordPtr TemplateDrawing::page(const char* name, const char* headerName) {
    OdDbBlockTableRecordPtr form = addBlock(name);
    box(form.get(), 0, 0, 210, 297);
    box(form.get(), 25, 5, 205, 292);
    reference(form.get(), headerName, OdGePoint3d(25, 257, 0));
    // The header's lower edge at 257 tops the first row; the last line is at 257 - 8*30 = 17,
    // where the column lines end too.
    for (int r = 1; r <= 30; ++r) line(form.get(), 25, 257 - 8 * r, 205, 257 - 8 * r);
    // The header's inner edges shifted by its insertion x of 25, such as 70+25=95, so the columns
    // run on below it.
    for (double x : {50.0, 95.0, 145.0, 160.0, 185.0}) line(form.get(), x, 257, x, 17);
    return form;
}
