// The module's small services: the four registry text settings with their
// defaults written on the first read, the Chinese-text test, the host's
// real-to-text conversion, text measuring and centring by the drawing
// library's font metric model, the module's own cancel (one Esc, CMDECHO
// off and then put back), and the annotation layer switch with its lock.
#include "annotation_fixture.h"

#include "DbLayerTableRecord.h"
#include "GiTextStyle.h"
#include "rovadad/builders/TextMeasure.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/module/HostServices.h"
#include "sds.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"

using AnnotationServices = AnnotationTest;

namespace {

short commandEcho() {
    sds_resbuf rb = {};
    sds_getvar("CMDECHO", &rb);
    return rb.resval.rint;
}

void setCommandEcho(short value) {
    sds_resbuf rb = {};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    sds_setvar("CMDECHO", &rb);
}

bool layerLocked(const OdDbObjectId& layer) {
    OdDbLayerTableRecordPtr record = layer.safeOpenObject();
    return record->isLocked();
}

void lockLayer(const OdDbObjectId& layer, bool locked) {
    OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
    record->setIsLocked(locked);
}

}  // namespace

TEST_F(AnnotationServices, TheTextSettingsWriteTheirDefaultsWhenFirstRead) {
    struct Case {
        const char* name;
        const char* stored;
        double value;
    };
    const Case cases[] = {{"Height", "2.8", 2.8}, {"EngHeight", "2.8", 2.8}, {"WidBiHei", "0.75", 0.75}, {"Base", "0", 0}};
    for (const Case& c : cases) deleteRegistryValue(c.name);
    EXPECT_DOUBLE_EQ(GetTextHeight(), 2.8);
    EXPECT_DOUBLE_EQ(GetEnglishTextHeight(), 2.8);
    EXPECT_DOUBLE_EQ(GetTextWidthFactor(), 0.75);
    EXPECT_EQ(GetTextBase(), 0);
    for (const Case& c : cases) EXPECT_EQ(registryValue(c.name), c.stored) << c.name;
    // An empty value counts as missing; a value of the user's is read as it stands.
    setRegistryValue("WidBiHei", "");
    setRegistryValue("Height", "3.5");
    setRegistryValue("Base", "2");
    const TextSettings s = ReadTextSettings();
    EXPECT_DOUBLE_EQ(s.widthFactor, 0.75);
    EXPECT_EQ(registryValue("WidBiHei"), "0.75");
    EXPECT_DOUBLE_EQ(s.textHeight, 3.5);
    EXPECT_EQ(s.base, 2);
}

TEST(AnnotationTexts, ChineseTextIsAnyByteOutsidePrintableAscii) {
    struct Case {
        const char* text;
        int nonAscii;
    };
    const Case cases[] = {{"A-A", 0}, {"标高标注", 1}, {"A\tB", 1}, {"", 0}, {"~ 09az", 0}, {"\x7f", 1}, {"3.50m", 0},
                          {"＋3.50", 1}};
    for (const Case& c : cases) EXPECT_EQ(HasNonAsciiText(c.text), c.nonAscii) << c.text;
}

TEST_F(AnnotationServices, RealsAreWrittenInTheHostsDecimalNotation) {
    EXPECT_STREQ(FormatReal(3500, 1), "3500.0");
    EXPECT_STREQ(FormatReal(6.0, 3), "6.000");
    EXPECT_STREQ(FormatReal(-2.5, 0), "-3");
}

// Every byte is half a height times the width factor wide, a Chinese
// character one height; the box is one height tall.
TEST(AnnotationTexts, TextsAreMeasuredAndCentredByTheFontMetricModel) {
    OdGiTextStyle style;
    style.setTextSize(2.0);
    style.setXScale(0.75);
    EXPECT_DOUBLE_EQ(MeasureText("A1", style), 1.5);
    EXPECT_DOUBLE_EQ(MeasureText("标高", style), 3.0);
    EXPECT_DOUBLE_EQ(MeasureText("", style), 0.0);
    const double pi = 3.14159265358979323846;
    const OdGePoint3d above = CentreTextPosition(OdGePoint3d(0, 0, 5), OdGePoint3d(10, 0, 5), pi, pi / 2, "A1", style);
    EXPECT_NEAR(above.x, 4.25, 1e-12);
    EXPECT_NEAR(above.y, 1.0, 1e-12);
    EXPECT_EQ(above.z, 0.0);
    const OdGePoint3d below = CentreTextPosition(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), pi, 3 * pi / 2, "A1", style);
    EXPECT_NEAR(below.y, -1.0, 1e-12);
    AnnotationTextSizes sizes;
    sizes.scaleRatio = 100;
    sizes.textHeight = 3.5;
    sizes.englishTextHeight = 2.5;
    EXPECT_DOUBLE_EQ(sizes.sizeOf("A1"), 250);
    EXPECT_DOUBLE_EQ(sizes.sizeOf("A一"), 350);
}

// The palette's own cancel types one Esc through the main window: a request
// that waits is cancelled. CMDECHO goes to 0 and comes back once the command
// that follows is done.
TEST_F(AnnotationServices, TheModulesCancelTypesOneEscapeAndPutsTheEchoBack) {
    setCommandEcho(1);
    int answer = 0;
    vaelmor::host::addCommand("T_CANCEL", "ROVADAD_TESTS", [&] {
        CancelCurrentCommand();
        sds_point p;
        answer = sds_getpoint(nullptr, "\nPoint: ", p);
    });
    run("T_CANCEL\n1,1\n");
    EXPECT_EQ(answer, RTCAN);
    EXPECT_EQ(commandEcho(), 0);
    RestoreCommandEcho();
    EXPECT_EQ(commandEcho(), 1);
    RestoreCommandEcho();  // once only
    setCommandEcho(0);
    RestoreCommandEcho();
    EXPECT_EQ(commandEcho(), 0);
}

TEST_F(AnnotationServices, TheLayerSwitchUnlocksALockedLayerAndLocksItAgain) {
    AnnotationPaths& paths = RovadadGlobals().paths;
    EXPECT_EQ(paths.SetLayerLock("电气-标注", 0), 0);  // made, unlocked, current
    const OdDbObjectId layer = annotationLayer();
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(layer, db->getCLAYER());
    EXPECT_FALSE(layerLocked(layer));

    lockLayer(layer, true);
    EXPECT_EQ(paths.SetLayerLock("电气-标注", 0), 1);
    EXPECT_FALSE(layerLocked(layer));
    EXPECT_EQ(paths.SetLayerLock("电气-标注", 0), 0);
    EXPECT_EQ(paths.SetLayerLock("电气-标注", 1), 1);
    EXPECT_TRUE(layerLocked(layer));
    EXPECT_EQ(paths.SetLayerLock("电气-标注", 1), 0);
    EXPECT_EQ(paths.SetLayerLock("", 0), 0);
    EXPECT_EQ(paths.SetLayerLock("没有这种图层", 0), 0);
}
