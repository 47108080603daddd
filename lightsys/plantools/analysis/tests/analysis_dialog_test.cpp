// The system analysis dialog worked as an engineer works it, through "@"
// lines in a host session: the files its commands insist on, what it keeps
// and what it forgets when it closes, its two modes, the warning list that
// grows and shrinks it, the keys that must not close it, the highlight of
// the current circuit, the defaults it reads, and the hand-over of a box
// to the design dialog.
#include <filesystem>

#include "GridCtrl.h"
#include "KpIniFile.h"
#include "analysis_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "vaelmor/codepage.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

CRect screenRect(CWnd* window) {
    CRect r;
    window->GetWindowRect(&r);
    return r;
}

}  // namespace

TEST_F(AnalysisTest, MissingFilesKeepTheDialogShut) {
    const char* const data = "重要数据文件没找到!";
    const char* const library = "重要图库或数据文件没找到!";
    struct Case {
        const char* command;
        const char* missing;  // below the install tree
        const char* message;
    } cases[] = {
        {"LUMQ_XTFX", "KpTxt/低压设备数据库.db", data},   {"LUMQ_XTFX", "KpTxt/plane.db", data},
        {"LUMQ_DLXTFX", "KpTxt/LSTAND.TXT", data},        {"LUMQ_XTFX", "KpTxt/file.cfg", data},
        {"LUMQ_XTFX", "KpTxt/LumqHlModel.txt", library}, {"LUMQ_XTFX", "Lib/LumqModel.dxf", library},
        {"LUMQ_XTFX", "Lib/LTSys.dxf", library},         {"LUMQ_DLXTFX", "KpTxt/DlxtModel", library},
        {"LUMQ_DLXTFX", "Lib/DlxtModel.dxf", library},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const std::string path = root + vaelmor::gbkToUtf8(c.missing);
        const std::string aside = path + ".aside";
        fs::rename(path, aside);
        clearPrinted();
        EXPECT_TRUE(run(std::string(c.command) + "\n@msgbox ok\n")) << vaelmor::gbkToUtf8(printed());
        EXPECT_TRUE(shows(c.message)) << vaelmor::gbkToUtf8(printed());
        EXPECT_EQ(analysis(), nullptr);
        fs::rename(aside, path);
    }
    // The power mode needs neither the lighting templates nor their library.
    fs::rename(root + "Lib/LumqModel.dxf", root + "Lib/LumqModel.aside");
    openAnalysis("LUMQ_DLXTFX");
}

TEST_F(AnalysisTest, TypedAgainWhileOpenTheDialogComesBackAsItWas) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    KpDlgLumqEXtfx* first = analysis();
    const auto shown = boxRows();
    ASSERT_EQ(shown.size(), 1u);
    first->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(run("LUMQ_XTFX\n"));
    EXPECT_EQ(analysis(), first);
    EXPECT_TRUE(::IsWindowVisible(first->GetSafeHwnd()));
    EXPECT_FALSE(::IsIconic(first->GetSafeHwnd()));
    EXPECT_EQ(boxRows(), shown);
    EXPECT_EQ(planSetText(), "AL1: WL1 1");
}

TEST_F(AnalysisTest, ReopenedItIsEmptyAtItsPlaceWithItsChecks) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@check 226\n@check 1019\n@move 300 200\n@close\n"));
    EXPECT_EQ(analysis(), nullptr);
    EXPECT_EQ(lightsysGlobals.planSet.boxes.GetSize(), 0) << "closing empties the analysis";
    const CString settings = lightsysGlobals.settingsFile;
    const char* const lighting = "系统分析与生成—Vaelmor软件";
    EXPECT_EQ(KpIniFile::ReadKey(lighting, "m_bCheckHighLight", -1, settings), 1);
    EXPECT_EQ(KpIniFile::ReadKey(lighting, "m_bCheckWarning", -1, settings), 1);
    EXPECT_EQ(KpIniFile::ReadKey("窗口位置", CString(lighting) + "X", 0, settings), 300);

    openAnalysis();
    KpDlgLumqEXtfx* dialog = analysis();
    EXPECT_TRUE(boxRows().empty());
    EXPECT_TRUE(circuitRows().empty());
    EXPECT_EQ(dialog->m_bCheckHighLight, 1);
    EXPECT_EQ(dialog->m_bCheckWarning, 1);
    EXPECT_EQ(dialog->m_highlightCheck.GetCheck(), 1);
    EXPECT_EQ(screenRect(dialog).TopLeft(), CPoint(300, 200));
    CString title;
    dialog->GetWindowText(title);
    EXPECT_STREQ(title, lighting);

    // The power dialog keeps its own place and checks; the lighting one is
    // closed for it, its settings kept.
    ASSERT_TRUE(run("@uncheck 226\n"));
    openAnalysis("LUMQ_DLXTFX");
    dialog = analysis();
    dialog->GetWindowText(title);
    EXPECT_STREQ(title, "动力系统分析与生成—Vaelmor软件");
    EXPECT_EQ(dialog->SystemMode(), kLsPowerMode);
    EXPECT_EQ(dialog->m_bCheckHighLight, 0);
    EXPECT_EQ(dialog->m_bCheckWarning, 0);
    EXPECT_NE(screenRect(dialog).TopLeft(), CPoint(300, 200));
    EXPECT_STREQ(lightsysGlobals.circuitTemplateFile, lightsysGlobals.txtPath + "DlxtHlModel.txt");
    EXPECT_EQ(KpIniFile::ReadKey(lighting, "m_bCheckHighLight", -1, settings), 0);
    EXPECT_EQ(KpIniFile::ReadKey(lighting, "m_bCheckWarning", -1, settings), 1);
}

TEST_F(AnalysisTest, TheWarningListGrowsAndShrinksTheDialog) {
    openAnalysis();
    KpDlgLumqEXtfx* dialog = analysis();
    CWnd* list = dialog->GetDlgItem(IDC_XTFX_WARNINGS);
    const CRect top = screenRect(dialog);
    EXPECT_FALSE(::IsWindowVisible(list->GetSafeHwnd()));
    EXPECT_EQ(top.bottom, screenRect(list).top - 1) << "unchecked, it ends just above the list";

    ASSERT_TRUE(run("@check 1019\n"));
    const CRect grown = screenRect(dialog);
    EXPECT_TRUE(::IsWindowVisible(list->GetSafeHwnd()));
    EXPECT_EQ(grown.bottom, screenRect(list).bottom + 5);
    EXPECT_EQ(grown.TopLeft(), top.TopLeft());
    EXPECT_EQ(grown.Width(), top.Width());

    ASSERT_TRUE(run("@uncheck 1019\n"));
    EXPECT_EQ(screenRect(dialog), top);
}

TEST_F(AnalysisTest, EscAndEnterLeaveItOpen) {
    openAnalysis();
    ASSERT_TRUE(run("@escape\n@enter\n@key Esc 1016\n@key Enter 227\n"));
    ASSERT_NE(analysis(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(analysis()->GetSafeHwnd()));
    // F1 is taken and opens nothing.
    ASSERT_TRUE(run("@key F1\n"));
    EXPECT_NE(analysis(), nullptr);
}

TEST_F(AnalysisTest, TheDefaultsOfTheModeComeFromTheSettings) {
    const CString settings = lightsysGlobals.settingsFile;
    KpIniFile::WriteKey("照明系统默认值设定", "线路型号", CString("YJV#BV-450#BYJ"), settings);
    KpIniFile::WriteKey("照明系统默认值设定", "最小线路规格", CString(""), settings);
    KpIniFile::WriteKey("照明系统默认值设定", "最小整定电流", CString("20"), settings);
    openAnalysis();
    const LsModuleGlobals& g = lightsysGlobals;
    EXPECT_STREQ(g.wireType[0], "YJV");
    EXPECT_EQ(g.wireTypes[0].GetSize(), 3);
    // An empty value keeps the built-in default.
    EXPECT_STREQ(g.minWireSize[0], "2.5");
    EXPECT_DOUBLE_EQ(g.minSettingCurrent[0], 20.0);
    EXPECT_STREQ(g.maxWireSize[0], "35") << "the shipped list begins with 35";

    ASSERT_TRUE(run("@close\n"));
    KpIniFile::WriteKey("动力系统默认值设定", "线路型号", CString(" "), settings);
    openAnalysis("LUMQ_DLXTFX");
    EXPECT_STREQ(g.wireType[1], "BV-450");
    EXPECT_STREQ(g.minWireSize[1], "4");
}

TEST_F(AnalysisTest, TheHighlightFollowsTheCurrentCircuitAndOneRedrawEndsIt) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    addDevice(OdGePoint3d(3000, 0, 0), "AL1", "WL2", "L2");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@check 226\n"));
    EXPECT_STREQ(lightsysGlobals.selectedBoxNumber, "AL1");
    EXPECT_STREQ(lightsysGlobals.selectedCircuitNumber, "WL1");
    auto colours = [] {
        int yellow = 0, white = 0;
        for (const auto& p : vaelmor::host::temporaryVectors().primitives()) {
            yellow += p.traits.color == 2;
            white += p.traits.color == 255;
        }
        return std::make_pair(yellow, white);
    };
    EXPECT_EQ(colours(), std::make_pair(4, 4));
    ASSERT_TRUE(run("@select 55581 2,0\n"));
    EXPECT_STREQ(lightsysGlobals.selectedCircuitNumber, "WL2");
    EXPECT_EQ(colours(), std::make_pair(4, 4));
    // Off: the frames go with one redraw; later clicks type nothing, so
    // frames drawn since stay.
    ASSERT_TRUE(run("@uncheck 226\n"));
    EXPECT_TRUE(vaelmor::host::temporaryVectors().empty());
    EXPECT_EQ(analysis()->m_highlightCleared, 1);
    ASSERT_TRUE(run("LUMQ_HLFP_HIGHLIGHT\n@window 131\n@select 55581 1,0\n"));
    EXPECT_FALSE(vaelmor::host::temporaryVectors().empty());
    EXPECT_STREQ(lightsysGlobals.selectedCircuitNumber, "WL1");
}

TEST_F(AnalysisTest, TheStyleListHoldsTheDrawingStyles) {
    openAnalysis();
    CComboBox& styles = analysis()->m_styleList;
    CStringArray shipped;
    KpIniFile::GetAllSeg(shipped, lightsysGlobals.styleFile);
    ASSERT_GT(shipped.GetSize(), 0);
    EXPECT_EQ(styles.GetCount(), shipped.GetSize());
    EXPECT_EQ(styles.GetCurSel(), 0);
    // A style added meanwhile is there when the list drops down.
    vaelmor::testing::writeFile(txt + "lumq.syl", vaelmor::testing::readFile(txt + "lumq.syl") + "\r\n[新样式]\r\n");
    ASSERT_TRUE(run("@click 227\n@select 227 新样式\n"));
    EXPECT_EQ(styles.GetCount(), shipped.GetSize() + 1);
    CString chosen;
    styles.GetLBText(styles.GetCurSel(), chosen);
    EXPECT_STREQ(chosen, "新样式");
}

TEST_F(AnalysisTest, DefineBoxHandsTheCurrentBoxToTheDesignDialog) {
    openAnalysis();
    ASSERT_TRUE(run("@click 1020\n@msgbox ok\n"));
    EXPECT_TRUE(shows("当前没有配电箱数据，请先提取本图或多图的照明系统!"));
    EXPECT_TRUE(handOvers().empty());
    EXPECT_NE(lightsysGlobals.handOverState, 100);

    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    addDevice(OdGePoint3d(3000, 0, 0), "AL2", "WL1", "L1");
    CString style;
    ASSERT_TRUE(run("@click 1016\n@select 55580 2,0\n"));
    analysis()->m_styleList.GetLBText(analysis()->m_styleList.GetCurSel(), style);
    ASSERT_TRUE(run("@click 1020\n"));
    EXPECT_EQ(lightsysGlobals.handOverState, 100);
    EXPECT_EQ(handOvers(), std::vector<std::string>{"Lumq_Hzxt 2 " + std::string(style.GetString())});

    // The power dialog opens the power design dialog.
    ASSERT_TRUE(run("@close\n"));
    openAnalysis("LUMQ_DLXTFX");
    ASSERT_TRUE(run("@click 1016\n@click 1020\n"));
    EXPECT_EQ(handOvers().back().rfind("Lumq_DlHzxt 1 ", 0), 0u) << handOvers().back();
}

TEST_F(AnalysisTest, WithoutADrawingTheDrawingButtonsDoNothing) {
    openAnalysis();
    ASSERT_TRUE(run("CLOSE\n@window 131\n@click 1016\n@click 1017\n@click 247\n@click 1020\n"))
        << vaelmor::gbkToUtf8(printed());
    EXPECT_TRUE(handOvers().empty());
    EXPECT_FALSE(shows("请选择平面图形"));
}
