// The example jobs' shared test steps; see example_test_support.h.
#include "example_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "DbEntity.h"
#include "DbHostAppServices.h"
#include "KpXData.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
using vaelmor::testing::readFile;
using vaelmor::testing::runCommand;

namespace example_test {

ExampleRun runExample(const std::string& root, const char* dirStem, const char* sampleDrawing,
                      const std::string& hostOptions, const char* script) {
    // A null name must not reach the copying loop, which builds a path from each entry. The empty
    // list is spelled with its type because a bare {} could also stand for a null const char*.
    if (!sampleDrawing) return runExample(root, dirStem, std::initializer_list<const char*>{}, hostOptions, script);
    return runExample(root, dirStem, {sampleDrawing}, hostOptions, script);
}

ExampleRun runExample(const std::string& root, const char* dirStem, std::initializer_list<const char*> sampleFiles,
                      const std::string& hostOptions, const char* script) {
    ExampleRun run;
    run.dir = vaelmor::testing::makeTempDir(dirStem);
    // The folder name is joined to the file without a separator, so it has to end in a slash.
    // copy_file throws when the source is missing or the target exists, so a name listed twice
    // ends the test.
    for (const char* file : sampleFiles) fs::copy_file(std::string(VAELMOR_TEST_DIR) + "/" + file, run.dir + file);
    runNextStep(run, root, hostOptions, script);
    return run;
}

void runNextStep(ExampleRun& run, const std::string& root, const std::string& hostOptions, const char* script) {
    std::string output;
    // hostOptions is appended as it stands and must begin with a space unless empty, as in "
    // --load module". root must end in a slash.
    run.status = runCommand("cd '" + run.dir + "' && " + root + "arx/cadhost --root '" + root + "'" + hostOptions +
                                " --script '" + VAELMOR_TEST_DIR + "/" + script + "' </dev/null",
                            &output);
    // Output adds up over the steps while status holds the last one only, so a job of several
    // steps has to check status after each.
    run.output += output;
}

void addSchemeLibraries(const std::string& root) {
    // Each library is looked for by itself, so one already in the tree is left alone.
    for (const char* drawing : {"LumqModel.dxf", "DlxtModel.dxf"})
        if (!fs::exists(root + "Lib/" + drawing)) {
            OdDbDatabasePtr empty = odDbDefaultAppServices()->createDatabase(true);
            empty->writeFile(OdString(vaelmor::toWindowsPath(root + "Lib/" + drawing).c_str()));
        }
}

OdDbDatabasePtr readSavedDrawing(const ExampleRun& run, const char* name) {
    return odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(run.dir + name).c_str()));
}

std::string xdata(OdDbEntity* e, const char* key) {
    CString value;
    // The status is not passed on; callers see the string alone and take an empty one to mean the
    // entity has no such data.
    KpXData::GetEntXData(value, e, key);
    return value.GetString();
}

// More than 24 bytes means that the signature and the header's width and height are all present.
bool isPng(const std::string& bytes) { return bytes.size() > 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

long expectDxfClientsAccept(const std::string& dxfPath, const std::string& pngPath) {
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    const std::string draw = vaelmor::testing::requireTool("dxf-to-png");
    // The two clients are independent: without the audit tool the picture is still drawn and
    // checked.
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(runCommand(audit + " '" + dxfPath + "'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }
    if (draw.empty()) return -1;
    std::string out;
    EXPECT_EQ(runCommand(draw + " '" + dxfPath + "' '" + pngPath + "'", &out), 0) << out;
    // Not a blank page: the drawing's lines and texts are there.
    const long ink = vaelmor::testing::inkOf(pngPath);
    EXPECT_GT(ink, 2000) << pngPath << "\n" << out;
    // Zeros make the landscape check fail too when the size cannot be read.
    int width = 0, height = 0;
    EXPECT_TRUE(vaelmor::testing::pictureSize(pngPath, width, height)) << pngPath;
    EXPECT_GT(width, height) << "an A3 landscape page: " << pngPath;
    printf("LibreCAD's picture: %s\n", pngPath.c_str());
    return ink;
}

}  // namespace example_test
