// The document manager in a session: saving and opening by Windows and
// Linux names, the document's file name and the variables that show it,
// and a drawing that does not open, which leaves the current one alone.
#include "DbBlockTableRecord.h"
#include "host_fixture.h"
#include "vaelmor/paths.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

int entityCount(OdDbDatabase* db) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    return (int)space->numEntities();
}

std::string textVar(const char* name) {
    sds_resbuf value;
    if (sds_getvar(name, &value) != RTNORM || value.restype != RTSTR) return "?";
    std::string text = value.resval.rstring;
    free(value.resval.rstring);
    return text;
}

}  // namespace

using Documents = DrawingSession;

TEST_F(Documents, SaveOpenAndNew) {
    std::string dir = makeTempDir("docs");
    std::string windowsDir = vaelmor::toWindowsPath(dir);
    // A Linux name, and a Windows name of a ".dwg" stored as ".dxf".
    ASSERT_TRUE(vaelmor::host::runScript("SAVEAS " + dir + "plan\n"));
    EXPECT_TRUE(vaelmor::testing::fileExists(dir + "plan.dxf"));
    // Scripts are UTF-8, as a script file is; literals here are GBK.
    ASSERT_TRUE(vaelmor::host::runScript(vaelmor::gbkToUtf8("SAVEAS " + windowsDir + "平面.dwg\n")));
    EXPECT_TRUE(vaelmor::testing::fileExists(dir + vaelmor::gbkToUtf8("平面.dxf")));
    EXPECT_EQ(textVar("DWGNAME"), "平面.dwg");
    EXPECT_EQ(textVar("DWGPREFIX"), windowsDir);
    ASSERT_NE(odreGetDocManager()->curDocument(), nullptr);
    EXPECT_EQ(std::string(odreGetDocManager()->curDocument()->fileName()), windowsDir + "平面.dwg");

    ASSERT_TRUE(vaelmor::host::runScript("NEW\n"));
    EXPECT_EQ(entityCount(odreGetDatabase()), 0);
    EXPECT_STREQ(odreGetDocManager()->curDocument()->fileName(), "");
    ASSERT_TRUE(vaelmor::host::runScript("OPEN " + dir + "plan.dxf\n"));
    EXPECT_EQ(entityCount(odreGetDatabase()), 6);
}

TEST_F(Documents, ADrawingThatDoesNotOpenLeavesTheCurrentOne) {
    std::string dir = makeTempDir("bad");
    writeFile(dir + "broken.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
    OdDbDatabase* before = odreGetDatabase();
    EXPECT_FALSE(vaelmor::host::runScript("OPEN " + dir + "broken.dxf\nOPEN " + dir + "missing.dxf\n"));
    EXPECT_TRUE(printed("Cannot open"));
    EXPECT_EQ(odreGetDatabase(), before);
    EXPECT_EQ(entityCount(before), 6);

    // A save that cannot be made says so, and the drawing keeps its name.
    EXPECT_FALSE(vaelmor::host::runScript("SAVEAS " + dir + "no/such/folder/x.dxf\n"));
    EXPECT_TRUE(printed("Cannot save"));
    EXPECT_STREQ(odreGetDocManager()->curDocument()->fileName(), "");
}
