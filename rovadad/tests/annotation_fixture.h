// What the annotation module's tests share: a host session in the test
// process on a new drawing, with the module loaded as the host loads it
// (its ExModuleLoad: the commands of the table mounted and found by their
// handler exports, which this program exports) and its folders pointed at
// the built install tree, whose layer standard names the annotation layer.
// Helpers run script lines, drag the palette preview in a stage, and read
// the command line.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"

class AnnotationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs command-line and "@" lines (GBK); false when something failed.
    bool run(const std::string& gbkScript);
    // What the command line printed since the last clearPrinted (GBK).
    std::string printed() const;
    bool shows(const std::string& gbk) const { return printed().find(gbk) != std::string::npos; }
    void clearPrinted();

    // The plot and condition-drawing scales of the drawing.
    void setScales(double drawScale, double archScale);
    // A registry value of Software\Vaelmor\Common as it stands ("" when
    // missing), read past the suite's routine, which would write defaults.
    static std::string registryValue(const char* name);
    static void deleteRegistryValue(const char* name);
    static void setRegistryValue(const char* name, const char* value);

    // Opens the palette (COM_BZ); false when it did not open.
    bool openPalette();
    // Drags the AsdkLine preview once in the stage, answering with the lines
    // given (cursor moves "~x,y", then a click "x,y", or "ESC"); the drag's
    // answer (1, 2 or 0).
    int dragPreview(int stage, const std::string& answers);

    // The annotation layer's record.
    OdDbObjectId annotationLayer() const;

    // Saves the drawing as outputDir + dxfName and has the real DXF
    // clients read it: the audit passes and LibreCAD draws it (its picture
    // beside the drawing, ".librecad.png", with at least minimumInk pixels
    // of ink). A client missing from the machine marks the test skipped.
    void expectDxfClientsRead(const std::string& dxfName, long minimumInk = 1000);

    OdDbDatabase* db = nullptr;
    std::string rootLinux;      // the install tree, Linux path with a final "/"
    std::string outputDir;      // where a test leaves its drawings and pictures
};

class AnnotationPalette;

// The same with the annotation palette open and the UI driver's actions
// going to it.
class OpenPaletteTest : public AnnotationTest {
protected:
    void SetUp() override;

    AnnotationPalette* palette = nullptr;
};
