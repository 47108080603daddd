// KPScale and KPDwgInfo: the drawing-information record read from the
// current document, a drawing file no document holds, an open document
// named by its file and a database; what counts as no scale; saving only
// what changed; and the suite's registry values with their defaults.
#include <functional>
#include <iterator>

#include "KPDwgInfo.h"
#include "KPScale.h"
#include "acadutil_fixture.h"
#include "acadutil_registry.h"
#include "odre.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "winreg.h"

using acadutiltest::HostSession;
using acadutiltest::recordGroups;
using acadutiltest::setRecord;
using acadutiltest::SideDrawing;
using Groups = std::vector<std::string>;

namespace {

// A drawing file holding the record; its Windows path.
std::string drawingWithRecord(const std::vector<const char*>& texts, const std::string& name = "plan.dwg") {
    SideDrawing d;
    if (!texts.empty()) setRecord(d.db, texts);
    std::string path = vaelmor::toWindowsPath(vaelmor::testing::makeTempDir("dwg") + name);
    EXPECT_EQ(acdbSaveAs(d.db, path.c_str()), Acad::eOk);
    return path;
}

Groups recordOfFile(const std::string& path) {
    AcDbDatabase* db = acdbNewDatabase(false);
    EXPECT_EQ(acdbReadDwgFile(db, path.c_str()), Acad::eOk);
    Groups g = recordGroups(db);
    acdbDeleteDatabase(db);
    return g;
}

}  // namespace

TEST_F(HostSession, NoRecordMeansScalesOfOne) {
    double ht = 0, jz = 0;
    EXPECT_EQ(KPScale::GetHTAndJZScale(ht, jz), 1);
    EXPECT_EQ(ht, 1);
    EXPECT_EQ(jz, 1);
    EXPECT_EQ(KPScale::GetPlotScale(), 1);
    EXPECT_EQ(KPScale::KpRegGetOne2ArchScale(), 1);
    EXPECT_EQ(KPScale::GetPlaceSWBlockScale(), KPScale::GetBlockWTXS());
    EXPECT_EQ(KPScale::GetHTAndJZScale(ht, jz, (AcDbDatabase*)nullptr), 1);
    EXPECT_EQ(ht, 1);
    EXPECT_EQ(KPScale::GetJZScale(CString("Z:\\nowhere\\none.dwg")), 1);
    EXPECT_EQ(KPScale::SetHTScale(100, CString("Z:\\nowhere\\none.dwg")), 0);
}

TEST_F(HostSession, WhatCountsAsNoScale) {
    struct Case { const char* jz; double read; };
    for (const Case& c : {Case{"0", 1}, Case{"-100", 1}, Case{"abc", 1}, Case{"", 1}, Case{"100", 100}, Case{" 50 ", 50}}) {
        setRecord(db, {c.jz, "200", "", ""});
        EXPECT_EQ(KPScale::GetJZScale(), c.read) << "[" << c.jz << "]";
        EXPECT_EQ(KPScale::GetHTScale(db), 200) << "[" << c.jz << "]";
    }
    setRecord(db, {"100", "200", "x", "y", "z"});
    KPDwgInfo info(db);
    EXPECT_STREQ(info.m_strText3, "x");
    EXPECT_STREQ(info.m_strText5, "z");
    EXPECT_EQ(KPScale::GetPlotScale(), 2);
    EXPECT_DOUBLE_EQ(KPScale::GetPlaceFHBlockScale(), KPScale::GetBlockWTXS() * 2);
    EXPECT_DOUBLE_EQ(KPScale::KpRegPlanBlockSizeScale(db), KPScale::GetBlockWTXS() / 100);
}

// The record's model space is opened for write before the XData is set;
// the routine once left the XData unset then (the upgrade answers "open
// for write already") and still answered 1.
TEST_F(HostSession, SetHTScaleWritesTheRecordOfTheCurrentDrawing) {
    EXPECT_EQ(KPScale::SetHTScale(100), 1);
    EXPECT_EQ(recordGroups(db), (Groups{"1001 KP_DWGINFO", "1000 1", "1000 100", "1000 ", "1000 "}));
    EXPECT_EQ(KPScale::GetHTScale(), 100);
    vaelmor::acad::clearLockEvents();
    // The same value again, or no value: nothing changes, nothing is written.
    EXPECT_EQ(KPScale::SetHTScale(100), 0);
    EXPECT_EQ(KPScale::SetHTScale(0), 0);
    for (const auto& e : vaelmor::acad::lockEvents()) EXPECT_NE(e.mode, AcAp::kWrite);
    EXPECT_EQ(KPScale::SetJZScale(50), 1);
    EXPECT_EQ(KPScale::SetHTAndJZScale(300, 150, (AcDbDatabase*)nullptr), 1);
    EXPECT_EQ(KPScale::GetPlotScale(), 2);
    // Texts 3 to 5 are carried over, trimmed on the way in and out; an
    // empty fifth is not written.
    setRecord(db, {"100", "200", " t3 ", "t4"});
    EXPECT_EQ(KPScale::SetHTScale(200), 0);
    EXPECT_EQ(KPScale::SetHTScale(300), 1);
    EXPECT_EQ(recordGroups(db), (Groups{"1001 KP_DWGINFO", "1000 100", "1000 300", "1000 t3", "1000 t4"}));
    setRecord(db, {"100", "200", "", "", "t5"});
    EXPECT_EQ(KPScale::SetHTScale(250), 1);
    EXPECT_EQ(recordGroups(db), (Groups{"1001 KP_DWGINFO", "1000 100", "1000 250", "1000 ", "1000 ", "1000 t5"}));
}

// A scale written into the current drawing through the forms that name no
// drawing (an empty file name, a null database) keeps the rest of its
// record: the other scale and the three texts.
TEST_F(HostSession, WritingOneScaleKeepsTheRestOfTheRecord) {
    const std::function<int()> writes[] = {
        [] { return KPScale::SetJZScale(5, CString("")); },
        [] { return KPScale::SetHTScale(300, (AcDbDatabase*)nullptr); },
        [] { return KPScale::SetHTAndJZScale(300, -1, CString("")); },
        [] { return KPScale::SetJZScale(5); },
    };
    const Groups expected[] = {
        {"1001 KP_DWGINFO", "1000 5", "1000 100", "1000 项目甲", "1000 t4", "1000 t5"},
        {"1001 KP_DWGINFO", "1000 2", "1000 300", "1000 项目甲", "1000 t4", "1000 t5"},
        {"1001 KP_DWGINFO", "1000 2", "1000 300", "1000 项目甲", "1000 t4", "1000 t5"},
        {"1001 KP_DWGINFO", "1000 5", "1000 100", "1000 项目甲", "1000 t4", "1000 t5"},
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        setRecord(db, {"2", "100", "项目甲", "t4", "t5"});
        EXPECT_EQ(writes[i](), 1) << i;
        EXPECT_EQ(recordGroups(db), expected[i]) << i;
    }
}

TEST_F(HostSession, LockedOutDocumentKeepsTheDefaults) {
    setRecord(db, {"100", "200"});
    vaelmor::acad::refuseLocks(true);
    vaelmor::host::clearTranscript();
    EXPECT_EQ(KPScale::GetJZScale(), 1);
    EXPECT_EQ(KPScale::SetHTScale(500), 0);
    EXPECT_NE(vaelmor::host::transcript().find("Locking document  error."), std::string::npos);
    vaelmor::acad::refuseLocks(false);
    EXPECT_EQ(KPScale::GetJZScale(), 100);
}

TEST_F(HostSession, ADatabaseOfItsOwnTakesNoLock) {
    SideDrawing d;
    EXPECT_EQ(KPScale::SetHTAndJZScale(100, 200, d.db), 1);
    EXPECT_TRUE(vaelmor::acad::lockEvents().empty());
    EXPECT_EQ(recordGroups(d.db), (Groups{"1001 KP_DWGINFO", "1000 200", "1000 100", "1000 ", "1000 "}));
    EXPECT_TRUE(recordGroups(db).empty());
    EXPECT_EQ(KPScale::KpRegGetPlotScale(d.db), 0.5);
    EXPECT_EQ(KPScale::KpRegLineLengthScale(d.db), 200);
}

TEST(KPScaleFile, AClosedDrawingIsReadAndSavedBack) {
    std::string path = drawingWithRecord({"100", "200", "a", "b"});
    EXPECT_EQ(KPScale::GetJZScale(CString(path.c_str())), 100);
    EXPECT_EQ(KPScale::KpRegGetPlotScale(CString(path.c_str())), 2);
    EXPECT_EQ(KPScale::SetHTScale(300, CString(path.c_str())), 1);
    EXPECT_EQ(recordOfFile(path), (Groups{"1001 KP_DWGINFO", "1000 100", "1000 300", "1000 a", "1000 b"}));
    // Unchanged: the file is not touched.
    std::string stored = vaelmor::resolveWindowsPath(path);
    std::string before = vaelmor::testing::readFile(stored);
    EXPECT_EQ(KPScale::SetHTScale(300, CString(path.c_str())), 0);
    EXPECT_EQ(vaelmor::testing::readFile(stored), before);
}

TEST(KPScaleFile, AnOpenDrawingIsFoundByItsFileName) {
    std::string path = drawingWithRecord({"100", "200"}, "open.dwg");
    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::makeTempDir("root");
    options.echoToStdout = false;
    options.drawing = path;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    ASSERT_NE(KPDwgInfo::FindOpenDocument(CString(path.c_str())), nullptr);
    vaelmor::acad::clearLockEvents();
    EXPECT_EQ(KPScale::SetHTScale(400, CString(path.c_str())), 1);
    EXPECT_EQ(recordGroups(odreGetDatabase()), (Groups{"1001 KP_DWGINFO", "1000 100", "1000 400", "1000 ", "1000 "}));
    EXPECT_FALSE(vaelmor::acad::lockEvents().empty());
    // The file on disk is the document's to save.
    EXPECT_EQ(recordOfFile(path)[2], "1000 200");
    vaelmor::host::runScript("NEW\n");
    // A new drawing has no file name and names no file.
    EXPECT_EQ(KPDwgInfo::FindOpenDocument(CString(path.c_str())), nullptr);
    EXPECT_EQ(KPDwgInfo::FindOpenDocument(""), nullptr);
    vaelmor::host::endSession();
}

TEST(KPScaleRegistry, ValuesAndTheirDefaults) {
    struct Case { const char* name; const char* subKey; const char* defaultText; };
    const Case cases[] = {
        {"BlockScale", "", "1"}, {"BlockAngle", "", "0"}, {"Tffq_Zg", "", "3.5"}, {"Tffq_Kgb", "", "0.75"},
        {"Height", "", "2.8"}, {"WidBiHei", "", "0.75"}, {"Style", "", "Stantard"}, {"RowHei", "", "5"},
        {"Base", "", "0"}, {"czFile", "WBBJ", "c:\\cz.txt"}, {"Element_libName", "", "partlib"},
        {"KPLIBTABLE", "", "C:\\Table.dwg"}, {"KPWORDSFILE", "", "C:\\kpWords.wds"},
    };
    EXPECT_EQ(KPScale::GetBlockWTXS(), 1);
    EXPECT_EQ(KPScale::GetBlockAngle(), 0);
    EXPECT_EQ(KPScale::KpRegGetTffqZg(), 3.5);
    EXPECT_EQ(KPScale::KpRegGetTffqKgb(), 0.75);
    EXPECT_EQ(KPScale::KpRegGetTextHeight(), 2.8);
    EXPECT_EQ(KPScale::KpRegGetTextW2H(), 0.75);
    EXPECT_STREQ(KPScale::KpRegGetTextStyle(), "Stantard");
    EXPECT_EQ(KPScale::KpRegGetTextRowHei(), 5);
    EXPECT_EQ(KPScale::KpRegGetTextBase(), 0);
    EXPECT_STREQ(KPScale::KpRegGetTextCzFile("c:\\cz.txt"), "c:\\cz.txt");
    EXPECT_STREQ(KPScale::KpRegGetElementLibName(), "partlib");
    for (const Case& c : cases) {
        char text[254] = "";
        EXPECT_EQ(acadutil::AccessCommonRegValue(0, c.subKey, c.name, c.defaultText, text, nullptr, nullptr), 0);
        // Written back at the first read: the stored text is the default.
        EXPECT_STREQ(text, c.defaultText) << c.name;
    }
    EXPECT_EQ(KPScale::SetBlockWTXS(2), 0);
    char text[254] = "";
    acadutil::AccessCommonRegValue(0, "", "BlockScale", "1", text, nullptr, nullptr);
    EXPECT_STREQ(text, "2.000000");
    EXPECT_EQ(KPScale::GetBlockWTXS(), 2);
    EXPECT_EQ(KPScale::KpRegSetTextBase(3), 0);
    EXPECT_EQ(KPScale::KpRegGetTextBase(), 3);
    EXPECT_EQ(KPScale::KpRegSetTextStyle("宋体"), 0);
    EXPECT_STREQ(KPScale::KpRegGetTextStyle(), "宋体");
    // A text longer than a read gives back is refused whole, and the
    // stored one stays: never cut, and never inside a character.
    CString wide;
    for (int i = 0; i < 127; ++i) wide += "照";
    EXPECT_EQ(KPScale::KpRegSetElementLibName(wide.Left(252)), 0);
    EXPECT_EQ(KPScale::KpRegGetElementLibName(), wide.Left(252));
    EXPECT_EQ(KPScale::KpRegSetElementLibName(wide), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(KPScale::KpRegGetElementLibName(), wide.Left(252));
    EXPECT_EQ(KPScale::KpRegSetTextCzFile(CString(std::string(254, 'f').c_str())), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(KPScale::KpRegSetElementLibName("partlib"), 0);
    // A stored text of 254 bytes or more reads as the default.
    std::string tooLong(300, 'x');
    acadutil::AccessCommonRegValue(1, "", "RowHei", "5", tooLong.data(), nullptr, nullptr);
    EXPECT_EQ(KPScale::KpRegGetTextRowHei(), 5);
    KPScale::SetBlockWTXS(1);
}
