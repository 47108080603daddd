// What the text tools' tests share: a host session on a new drawing in the
// test process, an install tree of its own (a root with the text folder
// holding the shipped layer standard), the module's globals pointed at it
// (the settings file named after the test program), and what the host and
// the message boxes printed. Each test leaves no queued action, no dialog
// and no session behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"
#include "afxwin.h"

class ScribeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs command-line and "@" lines (GBK) in the session; false when
    // something failed.
    bool run(const std::string& gbkScript);

    // Everything printed since the test began (the command line and the
    // message boxes), GBK, and as UTF-8 for readable failures.
    std::string printed() const;
    std::string console() const;
    bool printedText(const char* gbk) const { return printed().find(gbk) != std::string::npos; }
    void clearPrinted();

    // Entities of model space.
    OdDbObjectId addText(const char* text, OdGePoint3d position, double height = 2.5, double rotation = 0.0);
    OdDbObjectId addLine(OdGePoint3d from, OdGePoint3d to);
    OdDbObjectId addMText(const char* contents, OdGePoint3d location, double height = 2.5);

    // A Linux path inside the tree from a Windows path of the suite.
    static std::string linuxOf(const CString& windowsPath);

    OdDbDatabase* db = nullptr;
    std::string rootLinux;     // the root folder, "/.../" (UTF-8)
    CString rootWindows;       // the same as the suite sees it, "Z:\...\"

private:
    std::string boxes_;        // what the message boxes and the driver printed (GBK)
    size_t transcriptStart_ = 0;
    HINSTANCE savedResourceHandle_ = nullptr;
};

// The same with the module loaded as the host loads it: its commands
// mounted (bound here to their bodies, since this program exports no
// handlers), its classes registered, its folders the test's tree, and the
// text parameters at their defaults. The unload at the end frees every
// dialog a test left open.
class TextCommandTest : public ScribeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A registry value of the text parameters set as the parameter dialog sets it.
    static void setRegistryValue(const char* name, const char* value);
    // The plot and condition-drawing scales of the drawing.
    void setScales(double drawScale, double archScale);
    // The texts of model space, in drawing order.
    std::vector<OdDbObjectId> texts() const;
    // The groups of the drawing, each with its members.
    std::vector<OdDbObjectIdArray> groups() const;
    // The record of the text layer ("电气-文字"), null when missing.
    OdDbObjectId textLayer() const;
    // A drawing the test saved, read back as a DXF client reads it.
    static OdDbDatabasePtr readBack(const std::string& linuxPath);
    // The drawing zoomed to its extents and saved as <stem>.dxf, with its
    // picture <stem>.png, in the output folder; the drawing's path.
    std::string saveWithPicture(const std::string& stem);
    // The single-line texts of a drawing's model space.
    static int countTexts(const OdDbDatabasePtr& db);
    // dxf-audit finds nothing wrong in a saved drawing (the test is skipped
    // where the tool is missing, so call it last).
    static void expectAuditPasses(const std::string& dxf);
    // A Linux folder for the test's drawings and pictures.
    std::string outputDir;
};
