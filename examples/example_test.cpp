// The example job end to end: cadhost runs plan.scr on plan.dxf in a
// private folder, and the drawing it saved is read back: every entity of
// the plan, the luminaires on their layer, the Chinese labels, and a
// picture of the page's size.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbText.h"
#include "RxClass.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::runCommand;

namespace {

// Runs the example in a new folder; gives the folder.
std::string runExample(std::string& output, int& status) {
    std::string dir = makeTempDir("example");
    std::string examples = VAELMOR_TEST_DIR;
    // The cd makes the new folder the working directory, so what the script saves under a bare
    // name lands there. The input drawing is given by its full path in the examples folder; the
    // saved one has the same name, and only the folder tells them apart. With stdin on /dev/null a
    // prompt meets end of file instead of waiting for a keyboard.
    status = runCommand("cd '" + dir + "' && " + vaelmor::testing::installTree() + "arx/cadhost --script '" +
                            examples + "/plan.scr' '" + examples + "/plan.dxf' </dev/null",
                        &output);
    return dir;
}

std::string blockName(const OdDbBlockReference& ref) {
    OdDbBlockTableRecordPtr block = ref.blockTableRecord().safeOpenObject();
    return block->getName().toNarrow();
}

}  // namespace

TEST(Example, ThePlanIsSavedWholeAndDrawn) {
    std::string output;
    int status = 0;
    std::string dir = runExample(output, status);
    ASSERT_EQ(status, 0) << output;

    OdDbDatabasePtr db =
        odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "plan.dxf").c_str()));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    std::map<std::string, int> kinds;
    int luminaires = 0;
    // Each expected label starts as false and is set when a text of exactly that wording turns up.
    // Other texts of the plan just add entries that are already true, so they cannot fail the
    // check at the end.
    std::map<std::string, bool> labels = {{"办公室", false}, {"AL1 照明配电箱", false}, {"6-YG2-2 2×28W 吸顶", false}};
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        ++kinds[e->isA()->dxfName().toNarrow()];
        OdSmartPtr<OdDbBlockReference> ref = OdDbBlockReference::cast(e.get());
        if (!ref.isNull() && blockName(*ref) == "YG2-2") {
            ++luminaires;
            EXPECT_EQ(e->layer().toNarrow(), "电气-照明-灯具");
        }
        OdDbTextPtr text = OdDbText::cast(e.get());
        if (!text.isNull()) labels[text->textString().toNarrow()] = true;
    }
    // The whole map is compared, so an entity kind too many fails as surely as a missing one. Of
    // the 8 INSERTs, 6 must be luminaires by the next check.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"ARC", 1}, {"INSERT", 8}, {"LINE", 12}, {"LWPOLYLINE", 6}, {"TEXT", 5}}));
    EXPECT_EQ(luminaires, 6);
    for (const auto& [label, found] : labels) EXPECT_TRUE(found) << label;

    std::string png = readFile(dir + "plan.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    // PNG stores the width high byte first in bytes 16 to 19, and the low two suffice here: 3 << 8
    // | 232 is 1000. The casts keep 232 from turning negative where char is signed.
    EXPECT_EQ((unsigned char)png[18] << 8 | (unsigned char)png[19], 1000);  // width in the header
}

TEST(Example, TheSavedPlanPassesADxfClientsAudit) {
    std::string tool = vaelmor::testing::requireTool("dxf-audit");
    if (tool.empty()) GTEST_SKIP() << "dxf-audit is not on this machine (python3-ezdxf)";
    std::string output;
    int status = 0;
    std::string dir = runExample(output, status);
    ASSERT_EQ(status, 0) << output;
    std::string audit;
    EXPECT_EQ(runCommand(tool + " '" + dir + "plan.dxf'", &audit), 0) << audit;
    // The leading space matters: "10 errors" does not contain " 0 errors".
    EXPECT_NE(audit.find(" 0 errors"), std::string::npos) << audit;
}
