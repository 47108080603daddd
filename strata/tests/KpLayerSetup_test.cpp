// KpLayerSetup in a host session on a new drawing: layers created from a
// small standard (linetypes loaded from the host's linetype files, or
// CONTINUOUS), made current on request and found again; the language of
// USERI1; the block map's longest prefix in both block lookups; names the
// drawing refuses; and standards that cannot be used.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include <odre.h>
#include <sds.h>

#include "DbDatabase.h"
#include "DbLayerTable.h"
#include "DbLinetypeTable.h"
#include "KpLayerSetup.h"
#include "linetype_file.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = (char)std::toupper((unsigned char)c);
    return s;
}

const char kStandard[] =
    "Vaelmor图层管理1.0模板:测试\r\n"
    "电气-标注|||标注层|DIM|3|acad_iso02w100|18||\r\n"
    "电气-文字|||文字层|TEXT|300|NOSUCH|25||\r\n"
    "电气-照明系统-接地线|||接地层|GROUND|0|QMX_PE|35||\r\n"
    "电气-照明系统-导线|照明|线路|照明导线|LIGHTING|2|CONTINUOUS|50||\r\n"
    "电气-照明系统-导线|动力|线路|动力导线|POWER|1|CONTINUOUS|50||\r\n"
    "电气-斜杠|||照明/动力|L-P|1|CONTINUOUS|13||\r\n"
    "电气-乗|||乗层|CHENG|2|CONTINUOUS|13||\r\n"
    "电气-线宽37|||线宽37|LW37|2|CONTINUOUS|37||\r\n"
    "电气-线宽300|||线宽300|LW300|2|CONTINUOUS|300||\r\n"
    "电气-线宽负|||线宽负|LWNEG|2|CONTINUOUS|-7||\r\n"
    "电气-缺省线宽|||缺省线宽|LWDEF|2|CONTINUOUS|-3||\r\n";

const char kBlockMap[] =
    "AB|电气-标注\r\n"
    "A|电气-文字\r\n"
    "|电气-照明系统-接地线\r\n";

// An install tree of its own with the standard, the map and the two
// linetype files where the host looks for support files, and a host
// session on a new drawing.
struct LayerSession : ::testing::Test {
    std::string root = makeTempDir("root");
    CString rootPath;
    OdDbDatabase* db = nullptr;

    void SetUp() override {
        writeFile(root + "KpTxt/KpgjSetLayer.txt", kStandard);
        writeFile(root + "KpTxt/BlockLayerSetup.txt", kBlockMap);
        writeFile(root + "Support/zwcadiso.lin",
                  ";; test linetypes\r\n  *ACAD_ISO02W100 ,ISO dash __ __ __\r\nA,12,-3\r\n*X,too short\r\nA,1,-1\r\n");
        writeFile(root + "Support/QMX.lin", "*QMX_PE,Protective earth ____ - - ____\r\nA,15,-2,3,-2,3,-2\r\n");
        rootPath = (vaelmor::toWindowsPath(root)).c_str();
        if (rootPath.Right(1) != "\\") rootPath += "\\";
        vaelmor::host::SessionOptions options;
        options.root = root;
        options.echoToStdout = false;
        ASSERT_TRUE(vaelmor::host::startSession(options));
        db = odreGetDatabase();
        ASSERT_NE(db, nullptr);
        vaelmor::host::clearTranscript();
    }
    void TearDown() override { vaelmor::host::endSession(); }

    OdDbLayerTableRecordPtr layer(const OdDbObjectId& id) {
        OdDbLayerTableRecordPtr record = id.safeOpenObject();
        return record;
    }
    OdDbObjectId layerNamed(const char* name) {
        OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
        return table->getAt(OdString(name));
    }
    int layerCount() {
        OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
        return (int)table->numRecords();
    }
    std::string linetypeOf(const OdDbObjectId& layerId) {
        OdDbLinetypeTableRecordPtr lt = layer(layerId)->linetypeObjectId().safeOpenObject();
        return lt->getName().toNarrow();
    }
    std::string currentLayer() {
        sds_resbuf value;
        value.rbnext = nullptr;
        EXPECT_EQ(sds_getvar("CLAYER", &value), RTNORM);
        std::string name = value.restype == RTSTR && value.resval.rstring ? value.resval.rstring : "";
        if (value.restype == RTSTR) free(value.resval.rstring);
        return name;
    }
};

}  // namespace

TEST_F(LayerSession, CreatesTheLayerOnceFromItsRecord) {
    const int before = layerCount();
    OdDbObjectId id;
    ASSERT_EQ(KpLayerSetup::GetLayerId(id, rootPath, "电气-标注", "", "", db, 0), 1);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(layer(id)->getName().toNarrow(), "标注层");
    EXPECT_EQ(layer(id)->colorIndex(), 3);
    EXPECT_EQ(layer(id)->lineWeight(), OdDb::kLnWt018);
    EXPECT_FALSE(layer(id)->isOff() || layer(id)->isFrozen() || layer(id)->isLocked() || layer(id)->VPDFLT());
    // Only in the host's file: loaded from there and given to the layer.
    EXPECT_EQ(linetypeOf(id), "ACAD_ISO02W100");
    EXPECT_EQ(currentLayer(), "0");

    OdDbObjectId again = KpLayerSetup::GetLayerId(rootPath, "电气-标注", "", "", db, 0);
    EXPECT_EQ(again, id);
    EXPECT_EQ(layerCount(), before + 1);
}

TEST_F(LayerSession, LinetypesComeFromEitherFileOrAreContinuous) {
    OdDbObjectId text = KpLayerSetup::GetLayerId(rootPath, "电气-文字", "", "", db, 0);
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(upper(linetypeOf(text)), "CONTINUOUS");
    // A layer cannot be ByLayer or ByBlock: 300 and 0 become 255 and 1.
    EXPECT_EQ(layer(text)->colorIndex(), 255);
    OdDbObjectId ground = KpLayerSetup::GetLayerId(rootPath, "电气-照明系统-接地线", "", "", db, 0);
    ASSERT_FALSE(ground.isNull());
    EXPECT_EQ(linetypeOf(ground), "QMX_PE");
    EXPECT_EQ(layer(ground)->colorIndex(), 1);
}

TEST_F(LayerSession, AnExistingLayerIsUsedAsItIsAndMadeCurrentOnRequest) {
    OdDbObjectId id;
    ASSERT_EQ(KpLayerSetup::GetLayerId(id, rootPath, "电气-文字", "", "", db, 1), 1);
    EXPECT_EQ(currentLayer(), "文字层");
    EXPECT_EQ(db->getCLAYER(), id);
    {
        OdDbLayerTableRecordPtr record = id.safeOpenObject(OdDb::kForWrite);
        record->setColorIndex(5);
    }
    KpStLayerParam byRecord;
    byRecord.Mean = "电气-文字";
    byRecord.LayerName = "不用这个名字";
    EXPECT_EQ(KpLayerSetup::GetLayerId(rootPath, byRecord, db, 0), id);
    EXPECT_EQ(layer(id)->colorIndex(), 5);
}

TEST_F(LayerSession, ClassesNarrowTheRecord) {
    CString name;
    ASSERT_EQ(KpLayerSetup::GetLayerName(name, rootPath, "电气-照明系统-导线", "", ""), 1);
    EXPECT_STREQ(name, "照明导线");
    ASSERT_EQ(KpLayerSetup::GetLayerName(name, rootPath, "电气-照明系统-导线", "动力", ""), 1);
    EXPECT_STREQ(name, "动力导线");
    name = "未动";
    EXPECT_EQ(KpLayerSetup::GetLayerName(name, rootPath, "电气-照明系统-导线", "消防", ""), 0);
    EXPECT_STREQ(name, "未动");
}

TEST_F(LayerSession, UseriOneChoosesTheLanguage) {
    struct Case { int language; const char* name; const char* className; };
    const Case cases[] = {
        {0, "照明导线", "照明导线"},
        {1, "LIGHTING", "LIGHTING"},
        // Only the class list takes the second name for any value but 0.
        {2, "照明导线", "LIGHTING"},
    };
    for (const auto& c : cases) {
        KpLayerSetup::SetLanguage(c.language);
        EXPECT_EQ(KpLayerSetup::GetLanguage(), c.language);
        CString name;
        ASSERT_EQ(KpLayerSetup::GetLayerName(name, rootPath, "电气-照明系统-导线", "", ""), 1);
        EXPECT_STREQ(name, c.name) << c.language;
        CStringArray names;
        ASSERT_EQ(KpLayerSetup::GetLayerClassName(names, rootPath, "照明", ""), 1);
        ASSERT_EQ(names.GetSize(), 1);
        EXPECT_STREQ(names[0], c.className) << c.language;
    }
    KpLayerSetup::SetLanguage(1);
    OdDbObjectId id = KpLayerSetup::GetLayerId(rootPath, "电气-标注", "", "", db, 1);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(layer(id)->getName().toNarrow(), "DIM");
    EXPECT_EQ(currentLayer(), "DIM");
    KpLayerSetup::SetLanguage(0);
}

TEST_F(LayerSession, BothBlockLookupsTakeTheLongestPrefix) {
    // "AB" and "A" both start "ABC": the record and the layer are the "AB" entry's.
    KpStLayerParam record;
    ASSERT_EQ(KpLayerSetup::GetBlockLayerParam(record, rootPath, "ABC"), 1);
    EXPECT_STREQ(record.Mean, "电气-标注");
    OdDbObjectId id;
    ASSERT_EQ(KpLayerSetup::GetBlockLayerId(id, rootPath, "ABC", db, 0), 1);
    EXPECT_EQ(layer(id)->getName().toNarrow(), "标注层");
    CString name;
    EXPECT_EQ(KpLayerSetup::GetBlockLayerName(name, rootPath, "ABC", db, 0), 1);
    EXPECT_STREQ(name, "标注层");

    // The empty prefix gives other blocks a record, never a layer.
    ASSERT_EQ(KpLayerSetup::GetBlockLayerParam(record, rootPath, "LHA1"), 1);
    EXPECT_STREQ(record.Mean, "电气-照明系统-接地线");
    EXPECT_EQ(KpLayerSetup::GetBlockLayerId(rootPath, "LHA1", db, 0), OdDbObjectId());
    name.Empty();
    EXPECT_EQ(KpLayerSetup::GetBlockLayerName(name, rootPath, "LHA1", db, 0), 0);
    EXPECT_STREQ(name, "接地层");
    EXPECT_TRUE(layerNamed("接地层").isNull());
}

TEST_F(LayerSession, NamesTheDrawingCannotHoldAreRefused) {
    const int before = layerCount();
    OdDbObjectId id;
    EXPECT_EQ(KpLayerSetup::GetLayerId(id, rootPath, "电气-斜杠", "", "", db, 1), 0);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(layerCount(), before);
    EXPECT_EQ(currentLayer(), "0");
    // The second byte of "乗" is a backslash, which the name does not hold.
    id = KpLayerSetup::GetLayerId(rootPath, "电气-乗", "", "", db, 0);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(layer(id)->getName().toNarrow(), "乗层");
}

TEST_F(LayerSession, NothingToFindLeavesTheDrawingAlone) {
    const int before = layerCount();
    OdDbObjectId id;
    EXPECT_EQ(KpLayerSetup::GetLayerId(id, rootPath, "", "", "", db, 1), 0);
    EXPECT_EQ(KpLayerSetup::GetLayerId(id, rootPath, "电气-图框", "", "", db, 1), 0);
    EXPECT_EQ(KpLayerSetup::GetLayerId(id, rootPath, "电气-标注", "", "", nullptr, 1), 0);
    EXPECT_EQ(layerCount(), before);
    EXPECT_EQ(currentLayer(), "0");

    // A standard that is missing, or is not one, is said so.
    vaelmor::host::clearTranscript();
    CString elsewhere = rootPath + "无此目录\\";
    EXPECT_EQ(KpLayerSetup::GetLayerId(id, elsewhere, "电气-标注", "", "", db, 0), 0);
    EXPECT_NE(vaelmor::host::transcript().find(reinterpret_cast<const char*>(u8"文件失败!")), std::string::npos);
    writeFile(root + "KpTxt/KpgjSetLayer.txt", "电气-标注|||标注层|DIM|3|CONTINUOUS|18||\r\n");
    vaelmor::host::clearTranscript();
    EXPECT_EQ(KpLayerSetup::GetLayerId(id, rootPath, "电气-标注", "", "", db, 0), 0);
    EXPECT_NE(vaelmor::host::transcript().find(reinterpret_cast<const char*>(u8"不是图层标准文件")), std::string::npos);
    EXPECT_EQ(layerCount(), before);
}

// A weight the drawing cannot hold becomes the standard weight below it,
// and the command line says so; a standard one, or the default, stays.
TEST_F(LayerSession, ALineWeightThatIsNoStandardOneBecomesTheOneBelow) {
    struct Case { const char* mean; OdDb::LineWeight weight; bool said; };
    const Case cases[] = {
        {"电气-标注", OdDb::kLnWt018, false},
        {"电气-缺省线宽", OdDb::kLnWtByLwDefault, false},
        {"电气-线宽37", OdDb::kLnWt035, true},
        {"电气-线宽300", OdDb::kLnWt211, true},
        {"电气-线宽负", OdDb::kLnWtByLwDefault, true},
    };
    for (const Case& c : cases) {
        vaelmor::host::clearTranscript();
        OdDbObjectId id = KpLayerSetup::GetLayerId(rootPath, c.mean, "", "", db, 0);
        ASSERT_FALSE(id.isNull()) << c.mean;
        EXPECT_EQ(layer(id)->lineWeight(), c.weight) << c.mean;
        EXPECT_EQ(vaelmor::host::transcript().find(reinterpret_cast<const char*>(u8"线宽")) != std::string::npos,
                  c.said)
            << c.mean << ": " << vaelmor::host::transcript();
    }
    // The drawing written with those layers passes a DXF client's audit.
    std::string saved = root + "weights.dxf";
    db->writeFile(OdString(vaelmor::toWindowsPath(saved).c_str()), OdDb::kDxf);
    std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (audit.empty()) GTEST_SKIP() << "dxf-audit is not on this machine";
    std::string out;
    EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + saved + "'", &out), 0) << out;
    EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
}

// Modules look a layer up once per entity: a standard that cannot be used
// is said so once in each command, not at every look-up.
TEST_F(LayerSession, AStandardThatCannotBeUsedIsSaidOncePerCommand) {
    CString elsewhere = rootPath + "无此目录\\";
    vaelmor::host::addCommand("T_LAYERS", "TEST", [&] {
        OdDbObjectId id;
        for (int i = 0; i < 3; ++i) KpLayerSetup::GetLayerId(id, elsewhere, "电气-标注", "", "", db, 0);
    });
    vaelmor::host::runScript("T_LAYERS\n");
    auto count = [](const std::string& text, const char* what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    const char* failed = reinterpret_cast<const char*>(u8"文件失败!");
    EXPECT_EQ(count(vaelmor::host::transcript(), failed), 1) << vaelmor::host::transcript();
    vaelmor::host::runScript("T_LAYERS\n");
    EXPECT_EQ(count(vaelmor::host::transcript(), failed), 2) << vaelmor::host::transcript();
}

TEST_F(LayerSession, LinetypeFilesAreReadByTheirHeaderLines) {
    struct Case { const char* lineType; const char* file; int found; };
    const Case cases[] = {
        {"ACAD_ISO02W100", "zwcadiso.lin", 1},  // leading blanks, a blank before the comma
        {"acad_iso02w100", "zwcadiso.lin", 1},
        {"X", "zwcadiso.lin", 0},               // "*X," is too short to name a linetype
        {"QMX_PE", "zwcadiso.lin", 0},
        {"QMX_PE", "QMX.lin", 1},
        {"QMX_PE", "nosuch.lin", 0},
        {"", "QMX.lin", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strata::LinetypeInFile(c.lineType, c.file), c.found) << c.lineType << " in " << c.file;
}

TEST_F(LayerSession, FilesReadOnceGiveTheLayersOfEveryLookup) {
    KpStLayerArray standard;
    KpStBlockLayerArray blockMap;
    ASSERT_EQ(KpLayerSetup::LoadLayerStandard(standard, blockMap, rootPath), 1);
    // Read once: later edits of the files no longer matter to the caller.
    writeFile(root + "KpTxt/KpgjSetLayer.txt", "not a standard\r\n");
    writeFile(root + "KpTxt/BlockLayerSetup.txt", "");

    KpStLayerParam record;
    ASSERT_EQ(standard.GetLayerParam(record, "电气-照明系统-导线", "动力", "线路"), 1);
    OdDbObjectId id;
    ASSERT_EQ(KpLayerSetup::GetRecordLayerId(id, record, 0, db, 1), 1);
    EXPECT_EQ(layer(id)->getName().toNarrow(), "动力导线");
    EXPECT_EQ(layer(id)->colorIndex(), 1);
    EXPECT_EQ(layer(id)->lineWeight(), OdDb::kLnWt050);
    EXPECT_EQ(currentLayer(), "动力导线");

    ASSERT_EQ(standard.GetLayerParam(record, CString(blockMap.MatchBlockLayer("ABC", 0)), "", ""), 1);
    OdDbObjectId block;
    ASSERT_EQ(KpLayerSetup::GetRecordLayerId(block, record, 0, db, 0), 1);
    EXPECT_EQ(layer(block)->getName().toNarrow(), "标注层");
    EXPECT_EQ(currentLayer(), "动力导线");
    // The language is the caller's, whatever USERI1 says.
    KpLayerSetup::SetLanguage(1);
    ASSERT_EQ(KpLayerSetup::GetRecordLayerId(block, record, 0, db, 0), 1);
    EXPECT_EQ(layer(block)->getName().toNarrow(), "标注层");
    KpLayerSetup::SetLanguage(0);
    ASSERT_EQ(KpLayerSetup::GetRecordLayerId(block, record, 1, db, 0), 1);
    EXPECT_EQ(layer(block)->getName().toNarrow(), "DIM");

    // No drawing, no layer; a name the drawing refuses, none either.
    EXPECT_EQ(KpLayerSetup::GetRecordLayerId(id, record, 0, nullptr, 0), 0);
    EXPECT_TRUE(id.isNull());
    ASSERT_EQ(standard.GetLayerParam(record, "电气-斜杠", "", ""), 1);
    EXPECT_EQ(KpLayerSetup::GetRecordLayerId(id, record, 0, db, 0), 0);
    EXPECT_TRUE(id.isNull());
}

TEST_F(LayerSession, AStandardReadOnceThatCannotBeUsedIsSaid) {
    writeFile(root + "KpTxt/KpgjSetLayer.txt", "not a standard\r\n");
    KpStLayerArray standard;
    KpStBlockLayerArray blockMap;
    EXPECT_EQ(KpLayerSetup::LoadLayerStandard(standard, blockMap, rootPath), 0);
    const char* refused = reinterpret_cast<const char*>(u8"不是图层标准文件");
    EXPECT_NE(vaelmor::host::transcript().find(refused), std::string::npos) << vaelmor::host::transcript();
    EXPECT_STREQ(blockMap.MatchBlockLayer("ABC", 0), "电气-标注");
}
