// The module's start and end: the command table in its order with the
// handler exports the host looks up, the five preview classes, nothing
// printed at load, the folders from the module's own file; and the built
// module in cadhost - all 26 commands mounted, the five empty ones doing
// nothing, and after the unload neither commands nor classes left.
#include "scribe_fixture.h"

#include "RxClass.h"
#include "odre.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "scribe/previews/CopyPreview.h"
#include "scribe/previews/FindTextPreview.h"
#include "scribe/previews/IncrementPreview.h"
#include "scribe/previews/PickPreview.h"
#include "scribe/previews/PreviewClasses.h"
#include "scribe/previews/TextPreview.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"
#include "winbase.h"

using TextModuleLoading = ScribeTest;

TEST(TextCommandTable, HoldsTheTwentySixCommandsInTheirOrder) {
    const char* expected[][2] = {
        {"QMX_HZ_WB", "starttextDlg"},
        {"QMX_HZ_FIND", "starthzfindDlg"},
        {"QMX_HZ_SZ", "startsetDlg"},
        {"QMX_HZ_OPTION", "startoptionDlg"},
        {"QMX_HZ_CZ", "startaddDlg"},
        {"XTL_HZFIND_NEXT", "next"},
        {"QMX_HZFIND_SELECT", "select"},
        {"QMX_HZ_INSERT", "insert"},
        {"QMX_HZ_PUT", "put"},
        {"QMX_HZ_DT", "dongtai"},
        {"QMX_HZ_PICK", "pick"},
        {"QMX_HZ_EDIT", "edit"},
        {"QMX_HZ_REPLACE", "replace"},
        {"QMX_HZ_FZ", "copy"},
        {"QMX_HZ_DZ", "increase"},
        {"QMX_HZ_TQC", "tiqu"},
        {"QMX_HZ_PPC", "match"},
        {"QMX_HZ_TEST", "test"},
        {"QMX_HZ_EDITOK", "editok"},
        {"QMX_HZ_REPLACE_SUBSTRALL", "replacesubstrall"},
        {"QMX_HZ_CLOSE_FINDDLG", "closefinddlg"},
        {"QMX_HZ_REPLACE_SUBSTRING", "replacesubstring"},
        {"QMX_HZ_PICKCZ", "pickcz"},
        {"QMX_HZ_FILLTBL", "TEXT_CZ_FILLTBL"},
        {"QMX_HZ_FIND_SEL", "QMX_HZ_FIND_SEL"},
        {"QMX_HZ_SUBEDIT", "QMX_HZ_SUBEDIT"},
    };
    ASSERT_EQ(kTextCommandCount, 26);
    for (int i = 0; i < 26; ++i) {
        EXPECT_STREQ(kTextCommands[i].name, expected[i][0]) << i;
        EXPECT_STREQ(kTextCommands[i].handler, expected[i][1]) << i;
        EXPECT_NE(kTextCommands[i].function, nullptr) << i;
    }
    EXPECT_STREQ(kTextCommandGroup, "VAELMORXTLHZFIND");
    // The five that read nothing share the one empty handler.
    for (int i : {5, 6, 19, 20, 21}) EXPECT_EQ(kTextCommands[i].function, &textcmd::EmptyCommand) << i;
}

TEST_F(TextModuleLoading, LoadRegistersTheClassesFillsTheFoldersAndPrintsNothing) {
    TextModuleGlobals& globals = TextModule().globals;
    globals.rootFolder.Empty();
    int before = 0;
    vaelmor::host::mountedClassNames(&before);
    clearPrinted();
    EXPECT_EQ(TextModuleLoad(), 1);
    EXPECT_EQ(printed(), "");
    int count = 0;
    const char* const* names = vaelmor::host::mountedClassNames(&count);
    ASSERT_EQ(count, before + 5);
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(names[before + i], preview::kPreviewClassNames[i]);
    ASSERT_NE(preview::text::desc(), nullptr);
    EXPECT_EQ(preview::text::desc()->name(), OdString("text"));
    EXPECT_EQ(preview::KpEntFindText::desc()->name(), OdString("KpEntFindText"));
    EXPECT_EQ(preview::pick::desc()->name(), OdString("pick"));
    EXPECT_EQ(preview::xtlmove::desc()->name(), OdString("xtlmove"));
    EXPECT_EQ(preview::findtext::desc()->name(), OdString("findtext"));
    EXPECT_EQ(preview::xtlmove::desc()->dxfName(), OdString("xtlmove"));
    // The folders come from the module's own file (here the test program).
    EXPECT_EQ(globals.rootFolder.Right(1), "\\");
    EXPECT_STREQ(globals.textFolder, globals.rootFolder + "KpTxt\\");
    EXPECT_STREQ(globals.libraryFolder, globals.rootFolder + "Lib\\");
    EXPECT_EQ(TextModule().textWindow, nullptr);

    TextModuleUnload();
    EXPECT_EQ(preview::text::desc(), nullptr);
    EXPECT_EQ(preview::findtext::desc(), nullptr);
    // A second unload finds no class to remove and says nothing to the host.
    clearPrinted();
    TextModuleUnload();
    EXPECT_EQ(printed(), "");
}

TEST_F(TextModuleLoading, UnloadDestroysTheFindAndIncrementWindows) {
    TextModuleGlobals& globals = TextModule().globals;
    auto* find = new CDialog;
    ASSERT_TRUE(find->CreateEx(0, AfxRegisterWndClass(0), "查找替换文本—Vaelmor软件", WS_POPUP, 0, 0, 100, 100,
                               nullptr, nullptr));
    const HWND window = find->m_hWnd;
    globals.findDialog = find;
    globals.incrementDialog = nullptr;
    globals.CloseDialogs();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(globals.findDialog, nullptr);
    delete find;
}

TEST(TextModuleInTheHost, MountsTheCommandsAndTheEmptyOnesDoNothingUntilTheUnload) {
    std::string script;
    for (const char* empty : {"XTL_HZFIND_NEXT", "QMX_HZFIND_SELECT", "QMX_HZ_REPLACE_SUBSTRALL", "QMX_HZ_CLOSE_FINDDLG",
                              "QMX_HZ_REPLACE_SUBSTRING"})
        script += std::string(empty) + "\n";
    script += "ARX\nUnload\nscribe\nQMX_HZFIND_SELECT\n";
    const vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(script, "--load scribe");
    // Loading prints no welcome line.
    EXPECT_EQ(run.output.find("欢迎使用"), std::string::npos) << run.output;
    const size_t unloaded = vaelmor::testing::positionIn(run, "scribe unloaded.");
    // Before the unload every empty command ran and said nothing.
    EXPECT_EQ(run.output.find("Unknown command"), run.output.find("Unknown command \"QMX_HZFIND_SELECT\""))
        << run.output;
    EXPECT_GT(vaelmor::testing::positionIn(run, "Unknown command \"QMX_HZFIND_SELECT\""), unloaded);
    EXPECT_EQ(run.output.find("not a host module"), std::string::npos);
}

TEST(TextModuleInTheHost, EveryCommandOfTheTableFindsItsHandlerExport) {
    std::string script;
    // Each command is typed with nothing to work on: it must find its
    // handler in the module and end by itself.
    for (int i = 0; i < kTextCommandCount; ++i) script += std::string(kTextCommands[i].name) + "\n";
    const vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(script, "--load scribe");
    EXPECT_EQ(run.output.find("is not exported"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Unknown command"), std::string::npos) << run.output;
}
