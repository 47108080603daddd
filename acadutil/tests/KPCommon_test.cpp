// KPCommon in a host session: commands through the document manager,
// selection and picking by the host's engine, entities appended and erased
// under the document's write lock, the linetype names of a file, and a
// section removed from an ini-style file.
#include <filesystem>

#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "KPCommon.h"
#include "acadutil_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using acadutiltest::appendLine;
using acadutiltest::HostSession;
using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

std::vector<std::string> lockTrail() {
    std::vector<std::string> trail;
    for (const auto& e : vaelmor::acad::lockEvents())
        trail.push_back(e.lock ? (e.mode == AcAp::kWrite ? "write" : "read") : "unlock");
    return trail;
}

std::string winPath(const std::string& linux) { return vaelmor::toWindowsPath(linux); }

}  // namespace

TEST_F(HostSession, CommandsGoThroughTheDocumentManager) {
    std::vector<std::string> log;
    vaelmor::host::addCommand("T_SEND", "T", [&] {
        KPCommon::SendCommandToAutoCad("T_SUB ");
        log.push_back("send");
    });
    vaelmor::host::addCommand("T_SUB", "T", [&] { log.push_back("sub"); });
    vaelmor::host::addCommand("T_WAIT", "T", [&] {
        KPCommon::CancelLastAotoCadCommand();
        ads_point p;
        log.push_back(acedGetPoint(nullptr, "\n点:", p) == RTCAN ? "cancelled" : "answered");
    });
    EXPECT_TRUE(vaelmor::host::runScript("T_SEND\nT_WAIT\n"));
    EXPECT_EQ(log, (std::vector<std::string>{"send", "sub", "cancelled"}));
}

TEST_F(HostSession, SelectingAndPicking) {
    AcDbObjectId a = appendLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbObjectId b = appendLine(db, AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0));
    AcDbObjectIdArray ids;
    int count = -1;
    AcDbObjectId picked;
    AcGePoint3d at;
    vaelmor::host::addCommand("T_SEL", "T", [&] { count = KPCommon::SelectObjects(ids, "选择回路:"); });
    vaelmor::host::addCommand("T_PICK", "T", [&] { picked = KPCommon::SelectOneObject(at, "\n选择:"); });
    vaelmor::host::runScript("_.zoom W -10,-10 20,20\n");
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("T_SEL\nW -1,-1 11,6\n\n");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_NE(vaelmor::host::transcript().find(vaelmor::gbkToUtf8("\n选择回路:")), std::string::npos);
    vaelmor::host::runScript("T_SEL\nESC\n");
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ids.isEmpty());

    vaelmor::host::runScript("T_PICK\n5,5\n");
    EXPECT_EQ(picked, b);
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(5, 5, 0)));
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("T_PICK\nESC\n");
    EXPECT_TRUE(picked.isNull());
    EXPECT_NE(vaelmor::host::transcript().find("*Cancel*"), std::string::npos);
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("T_PICK\n5,2.5\n");
    EXPECT_TRUE(picked.isNull());
    EXPECT_EQ(vaelmor::host::transcript().find("*Cancel*"), std::string::npos);
    (void)a;
}

TEST_F(HostSession, AppendAndEraseUnderTheWriteLock) {
    AcDbObjectId id(AcDbObjectId::kNull);
    EXPECT_EQ(KPCommon::AddEntToModalSpace(id, nullptr, 1), Acad::eInvalidInput);
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(lockTrail().empty());

    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(KPCommon::AddEntToModalSpace(id, line, 1), Acad::eOk);
    EXPECT_EQ(lockTrail(), (std::vector<std::string>{"write", "unlock"}));
    EXPECT_EQ(id.database(), db);
    EXPECT_EQ(id.openObject()->numRefs(), 2);  // closed: the database and this look

    // Handed over 0, the entity stays open for the caller.
    auto* kept = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0));
    AcDbObjectId keptId;
    ASSERT_EQ(KPCommon::AddEntToModalSpace(keptId, kept, 0), Acad::eOk);
    EXPECT_EQ(kept->openMode(), AcDb::kForWrite);
    acdbClose(kept);

    // A document that cannot be locked: nothing is appended, and an entity
    // handed over is deleted, one that is not stays the caller's.
    vaelmor::acad::refuseLocks(true);
    auto* refused = new AcDbLine;
    EXPECT_EQ(KPCommon::AddEntToModalSpace(id, refused, 0), Acad::eLockViolation);
    EXPECT_TRUE(id.isNull());
    EXPECT_FALSE(refused->isDBRO());
    delete refused;
    EXPECT_EQ(KPCommon::AddEntToModalSpace(id, new AcDbLine, 1), Acad::eLockViolation);
    vaelmor::acad::refuseLocks(false);

    vaelmor::acad::clearLockEvents();
    KPCommon::DeleteEnt(keptId);
    EXPECT_TRUE(keptId.isErased());
    EXPECT_EQ(lockTrail(), (std::vector<std::string>{"write", "unlock"}));
    // Not an entity: left as it is.
    KPCommon::DeleteEnt(db->getLayerZeroId());
    EXPECT_FALSE(db->getLayerZeroId().isErased());
    KPCommon::DeleteEnt(AcDbObjectId());
}

TEST_F(HostSession, SnapRangeIsThePickBoxInDrawingUnits) {
    vaelmor::host::runScript("_.zoom W 0,0 40,30\n");
    resbuf pick, size, screen;
    acedGetVar("PICKBOX", &pick);
    acedGetVar("VIEWSIZE", &size);
    acedGetVar("SCREENSIZE", &screen);
    double range = 0;
    KPCommon::GetSnapRange(range);
    EXPECT_DOUBLE_EQ(range, pick.resval.rint * size.resval.rreal / screen.resval.rpoint[1]);
    EXPECT_GT(range, 0);
}

TEST(KPCommon, LinetypeNamesOfAFile) {
    std::string folder = makeTempDir("lin");
    writeFile(folder + "acad.lin",
              ";; linetypes\r\n*DASHED,Dashed __ __ __\r\nA,.5,-.25\r\n  *CENTER ,Center\r\n*,no name\r\n"
              "*BORDER\r\n*虚线,中文\r\n");
    CStringArray names;
    EXPECT_EQ(KPCommon::GetLineStyleFromLineTypeFile(names, winPath(folder + "acad.lin").c_str()), 1);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_STREQ(names[0], "DASHED");
    EXPECT_STREQ(names[1], "CENTER ");
    EXPECT_STREQ(names[2], "虚线");

    EXPECT_EQ(KPCommon::GetLineStyleFromLineTypeFile(names, ""), 365);
    writeFile(folder + "empty.lin", ";; nothing\r\n");
    EXPECT_EQ(KPCommon::GetLineStyleFromLineTypeFile(names, winPath(folder + "empty.lin").c_str()), 0);
    // A missing file is read as nothing and not made.
    EXPECT_EQ(KPCommon::GetLineStyleFromLineTypeFile(names, winPath(folder + "missing.lin").c_str()), 0);
    EXPECT_FALSE(vaelmor::testing::fileExists(folder + "missing.lin"));
    EXPECT_EQ(names.GetSize(), 0);
}

TEST(KPCommon, DeleteSegFromFile) {
    std::string folder = makeTempDir("seg");
    std::string file = folder + "TbStyle.ini";
    struct Case { const char* before; const char* section; const char* after; };
    const Case cases[] = {
        // The section goes with its empty line; the next header is kept as
        // read and the lines after it are trimmed.
        {"[a]\r\nk=1\r\n\r\n[b]\r\n   k2=2\r\n", "a", "[b]\r\nk2=2\r\n"},
        // No such section: the file comes back trimmed.
        {"  [a]  \r\n k=1\r\n\r\n", "x", "[a]\r\nk=1\r\n\r\n"},
        // A longer name inside the brackets is another section; text after
        // the closing bracket does not matter.
        {"[ab]\r\nk=1\r\n[a] ;old\r\nk=2\r\n[c]\r\n", "a", "[ab]\r\nk=1\r\n[c]\r\n"},
        {"[a]\r\nk=1\r\n", "a", ""},
    };
    for (const Case& c : cases) {
        writeFile(file, c.before);
        EXPECT_EQ(KPCommon::DeleteSegFromFile(winPath(file).c_str(), c.section), 1) << c.before;
        EXPECT_EQ(readFile(file), c.after) << c.before;
    }
    // The rewrite goes through a private file beside the target: nothing
    // is left over, and nothing is written to a fixed temporary path.
    int entries = 0;
    for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(KPCommon::DeleteSegFromFile(winPath(folder + "none.ini").c_str(), "a"), 0);
}
