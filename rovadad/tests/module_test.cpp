// The module's start and end: the welcome line, the 21 commands of
// "POWER_ROVADAD_COMMANDS" in table order under their handler exports, the
// five preview classes announced and registered in their order (made twice
// or removed twice without harm to the host), the folder above the module's
// own, the palettes destroyed at unload, and COM_SYB2 handing the symbol
// library "glyphs1" to the other module's command.
#include "annotation_fixture.h"

#include "OdError.h"
#include "odre.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/previews/AsdkCDim.h"
#include "rovadad/previews/AsdkLine.h"
#include "rovadad/previews/KpEntArrow.h"
#include "rovadad/previews/KpEntFrame.h"
#include "rovadad/previews/KpEntParentheis.h"
#include "vaelmor/host.h"
#include "winbase.h"

using AnnotationModule = AnnotationTest;

namespace {

const char* const kTable[21][2] = {
    {"COM_BZ", "ROVADADmain"},
    {"COM_SYB", "ZHEXIANmain"},
    {"COM_SYB2", "FUHAOmain"},
    {"ROVADAD_ONE", "FIRSTmain"},
    {"ROVADAD_TWO", "SECONDmain"},
    {"ROVADAD_THREE", "THIRDmain"},
    {"ROVADAD_FOUR", "FOURTHmain"},
    {"ROVADAD_FIVE", "FIFTHmain"},
    {"ROVADAD_SIX", "SIXTHmain"},
    {"ROVADAD_SEVEN", "SEVENTHmain"},
    {"ROVADAD_EIGHT", "EIGHTHmain"},
    {"ROVADAD_NINE", "NINETHmain"},
    {"ROVADAD_POUMIAN", "Command_SYB_PouMian"},
    {"SYB_ONE", "SYBONEmain"},
    {"SYB_FIVE", "SYBFIVEmain"},
    {"SYB_SIX", "SYBSIXmain"},
    {"SYB_TWELVE", "SYBTWELVEmain"},
    {"ROVADAD_BASE", "Command_BaseDim"},
    {"ROVADAD_COORD", "Command_CoordDim"},
    {"ROVADAD_PARENTHESIS", "Command_Parenthesis"},
    {"ROVADAD_ARROW", "Command_Arrow"},
};

std::vector<std::string> tableNames() {
    std::vector<std::string> names;
    for (const auto& row : kTable) names.push_back(row[0]);
    return names;
}

OdRxClass* const* registeredClasses() {
    static OdRxClass* classes[5];
    classes[0] = AsdkLine::desc();
    classes[1] = KpEntParentheis::desc();
    classes[2] = KpEntFrame::desc();
    classes[3] = AsdkCDim::desc();
    classes[4] = KpEntArrow::desc();
    return classes;
}

int errorOf(void (*step)()) {
    try {
        step();
    } catch (const OdError& e) {
        return e.code();
    }
    return 0;
}

}  // namespace

TEST(AnnotationCommandTable, HoldsTheTwentyOneCommandsInTheirOrder) {
    ASSERT_EQ(kAnnotationCommandCount, 21);
    for (int i = 0; i < 21; ++i) {
        EXPECT_STREQ(kAnnotationCommands[i].name, kTable[i][0]) << i;
        EXPECT_STREQ(kAnnotationCommands[i].handler, kTable[i][1]) << i;
        EXPECT_NE(kAnnotationCommands[i].function, nullptr) << i;
    }
    EXPECT_STREQ(kAnnotationCommandGroup, "POWER_ROVADAD_COMMANDS");
    const char* classes[] = {"AsdkLine", "KpEntParentheis", "KpEntFrame", "AsdkCDim", "KpEntArrow"};
    ASSERT_EQ(kAnnotationPreviewClassCount, 5);
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(kAnnotationPreviewClasses[i], classes[i]) << i;
}

TEST(AnnotationModuleFolder, IsTheFolderAboveTheModulesOwn) {
    struct Case {
        const char* file;
        const char* folder;
    };
    const Case cases[] = {
        {"C:\\Vaelmor\\arx\\rovadad.arx", "C:\\Vaelmor"},
        {"Z:\\home\\u\\suite\\arx\\rovadad.so", "Z:\\home\\u\\suite"},
        // No backslash left above index 1: the module's own folder stays.
        {"C:\\rovadad.arx", "C:"},
        {"rovadad.arx", "rovadad.arx"},
    };
    for (const Case& c : cases) EXPECT_STREQ(ModuleFolderOf(c.file), c.folder) << c.file;
}

TEST_F(AnnotationModule, LoadWelcomesMountsTheGroupAndRegistersTheClassesInOrder) {
    // The fixture loaded the module once; a second load changes nothing.
    AnnotationModuleUnload();
    clearPrinted();
    int before = 0;
    vaelmor::host::mountedClassNames(&before);
    AnnotationModuleLoad(vaelmor::thisModule());
    EXPECT_EQ(printed().find("\n欢迎使用Vaelmor软件!\n"), 0u) << printed();
    EXPECT_EQ(vaelmor::host::commandsInGroup("POWER_ROVADAD_COMMANDS"), tableNames());
    int count = 0;
    const char* const* names = vaelmor::host::mountedClassNames(&count);
    ASSERT_EQ(count, before + 5);
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(names[before + i], kAnnotationPreviewClasses[i]) << i;
    for (int i = 0; i < 5; ++i) {
        OdRxClass* c = registeredClasses()[i];
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(c->name(), OdString(kAnnotationPreviewClasses[i])) << i;
        EXPECT_EQ(c->myParent(), OdDbEntity::desc()) << i;
        EXPECT_EQ(c->dxfName(), OdString(kAnnotationPreviewClasses[i])) << i;
    }

    AnnotationModuleLoad(vaelmor::thisModule());
    EXPECT_EQ(vaelmor::host::commandsInGroup("POWER_ROVADAD_COMMANDS").size(), 21u);
    EXPECT_NE(AsdkLine::desc(), nullptr);

    AnnotationModuleUnload();
    EXPECT_TRUE(vaelmor::host::commandsInGroup("POWER_ROVADAD_COMMANDS").empty());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(registeredClasses()[i], nullptr) << i;
    EXPECT_TRUE(run("COM_BZ\n") == false) << "the command is gone with the module";
    AnnotationModuleUnload();  // nothing is left to remove
    AnnotationModuleLoad(vaelmor::thisModule());
}

// The drawing library's own errors for a class record made twice (144) and
// one removed that is not there (117); the module's load and unload keep
// them from the host.
TEST_F(AnnotationModule, AClassRecordMadeTwiceOrRemovedTwiceIsTheLibrarysError) {
    EXPECT_EQ(errorOf(AsdkLine::rxInit), 144);
    AnnotationModuleUnload();
    EXPECT_EQ(errorOf(AsdkLine::rxUninit), 117);
    AnnotationModuleLoad(vaelmor::thisModule());
    EXPECT_NE(AsdkLine::desc(), nullptr);
}

TEST_F(AnnotationModule, UnloadDestroysTheOpenPalette) {
    ASSERT_TRUE(openPalette());
    const HWND window = RovadadGlobals().annotationPalette->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(window));
    AnnotationModuleUnload();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(RovadadGlobals().annotationPalette, nullptr);
    AnnotationModuleUnload();  // with no palette open it does nothing more
    AnnotationModuleLoad(vaelmor::thisModule());
}

// COM_SYB2 leaves the library name for the other module and types its
// command, which is no module's here: the host says it does not know it.
TEST_F(AnnotationModule, SymbolLibraryCommandChoosesGlyphsAndStartsTheOtherModule) {
    setRegistryValue("Element_libName", "partlib");
    run("COM_SYB2\n");
    EXPECT_EQ(registryValue("Element_libName"), "glyphs1");
    EXPECT_TRUE(shows("Unknown command \"QMX_MAIN_ELEM\"")) << printed();
}
