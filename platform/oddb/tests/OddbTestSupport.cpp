// Helpers of the drawing library's tests.
#include "OddbTestSupport.h"

#include <gtest/gtest.h>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace oddbtest {

// Makes drawings, fills them, writes them into private folders and hands the files to outside
// tools. A path goes from tempPath through windowsPath to the library, while the tools get the
// Linux form. The tool helpers look for their tool first and return early without it, so a caller
// has to tell a skip from a result.
OdDbDatabasePtr newDatabase() { return odDbDefaultAppServices()->createDatabase(); }

// No separator is added, so makeTempDir has to give a path ending in a slash.
std::string tempPath(const std::string& fileName) { return vaelmor::testing::makeTempDir("dxf") + fileName; }

OdString windowsPath(const std::string& linuxPath) {
    return OdString(vaelmor::toWindowsPath(linuxPath).c_str(), CP_ANSI_936);
}

OdDbObjectId addToModelSpace(OdDbDatabase* db, OdDbEntity* entity) {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return ms->appendOdDbEntity(entity);
}

// The class must match exactly: an entity of a derived class is passed over. Without a match the
// pointer is null.
OdDbEntityPtr firstOfKind(OdDbDatabase* db, OdRxClass* kind) {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        if (e->isA() == kind) return e;
    }
    return OdDbEntityPtr();
}

OdDbDatabasePtr roundTrip(OdDbDatabase* db, const std::string& fileName) {
    std::string path = tempPath(fileName);
    db->writeFile(windowsPath(path));
    return odDbDefaultAppServices()->readFile(windowsPath(path));
}

// The space before the 0 matters: without it "10 errors" would pass. Since "" means success, a
// failure without output gets a text of its own.
std::string auditFailure(const std::string& linuxPath, bool& skipped) {
    std::string tool = vaelmor::testing::requireTool("dxf-audit");
    skipped = tool.empty();
    if (skipped) return "";
    std::string out;
    int rc = vaelmor::testing::runCommand(tool + " '" + linuxPath + "'", &out);
    if (rc == 0 && out.find(" 0 errors") != std::string::npos) return "";
    return out.empty() ? "dxf-audit failed" : out;
}

long libreCadInk(const std::string& linuxPath, bool& skipped) {
    std::string tool = vaelmor::testing::requireTool("dxf-to-png");
    skipped = tool.empty();
    if (skipped) return 0;
    std::string png = linuxPath + ".png", out;
    int rc = vaelmor::testing::runCommand(tool + " '" + linuxPath + "' '" + png + "'", &out);
    EXPECT_EQ(rc, 0) << linuxPath << ": " << out;
    long ink = vaelmor::testing::inkOf(png);
    EXPECT_GE(ink, 0) << png << " is no picture";
    return ink;
}

namespace {

// GTEST_SKIP returns from the function it stands in and needs one that returns void, so runEzdxf,
// which returns bool, calls it here and then returns by itself.
void skipWithoutEzdxf() { GTEST_SKIP() << "python3 with ezdxf is not on this machine (dev/deps installs it)"; }

}  // namespace

bool runEzdxf(const std::string& script, std::string* output) {
    // Cleared first, so that a skipped run leaves no old text behind.
    if (output) output->clear();
    if (vaelmor::testing::runCommand("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) {
        skipWithoutEzdxf();
        return false;
    }
    std::string file = vaelmor::testing::makeTempDir("py") + "script.py";
    // The script's text is GBK here, as every narrow literal; python reads UTF-8.
    vaelmor::testing::writeFile(file, vaelmor::gbkToUtf8(script));
    std::string out;
    int rc = vaelmor::testing::runCommand("/usr/bin/python3 '" + file + "'", &out);
    if (output) *output = out;
    EXPECT_EQ(rc, 0) << "the ezdxf script failed:\n" << out;
    return rc == 0;
}

std::string utf8(const OdString& s) { return s.toUtf8(); }

}  // namespace oddbtest
