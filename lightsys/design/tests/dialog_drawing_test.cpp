// The design dialog's ways out to the drawing and to the style editor: the
// draw button's refusals and the box it hands to the hand-draw
// sub-command; the style exchange with a stand-in for the style editor
// through the shared memory "TestMemShare" (names of 127 bytes and more, a
// name the editor returns that the list lacks, a cancelled editor, the
// host answering its messages while the editor runs); the block buttons'
// clicks, each acted on once.
#include <afxwin.h>

#include "GridCtrl.h"
#include "design_commands.h"
#include "dialog_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/design/drawing_commands.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// What LUMQ_HANDDRAW found when the draw button had typed it.
struct HandDraw {
    int runs = 0;
    LsDistBox box;
};

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

class DesignDrawTest : public DesignDialogTest {
protected:
    void open() {
        command(Lumq_Hzxt);
        ASSERT_NE(dialog(), nullptr) << printed();
    }
    // The host reads what the button typed, as it does between commands.
    void runTyped() { vaelmor::host::runScript(""); }
    void mountHandDraw(HandDraw& seen) {
        vaelmor::host::addCommand("LUMQ_HANDDRAW", "KPLUMQ", [&seen] {
            ++seen.runs;
            seen.box = lightsysGlobals.drawingBox;
        });
    }
};

TEST_F(DesignDrawTest, TheDrawButtonRefusesWhatCannotBeDrawn) {
    // A scheme without circuits, and a style file of one style.
    writeText("LumqModel/空配电箱.txt", "[空配电箱]\r\n配电箱编号=AL0\r\n回路数目=0\r\n");
    open();
    HandDraw seen;
    mountHandDraw(seen);

    ASSERT_TRUE(act("set 1000 "));
    ASSERT_TRUE(act("click 1021"));
    EXPECT_TRUE(said("典型方案名称不能为空!")) << printed();

    ASSERT_TRUE(act("select 1000 空配电箱"));
    EXPECT_EQ(grid()->GetRowCount(), 1);
    forget();
    ASSERT_TRUE(act("click 1021"));
    EXPECT_TRUE(said("配电箱没有回路数据，无法进行绘制!")) << printed();

    ASSERT_TRUE(act("select 1000 办公照明配电箱"));
    dialog()->m_cmbStyle.SetCurSel(-1);
    forget();
    ASSERT_TRUE(act("click 1021"));
    EXPECT_TRUE(said("绘制样式不能为空!")) << printed();
    runTyped();
    EXPECT_EQ(seen.runs, 0);
}

TEST_F(DesignDrawTest, TheDrawButtonHandsTheBoxToTheHandDrawCommand) {
    open();
    HandDraw seen;
    mountHandDraw(seen);
    ASSERT_TRUE(act("select 1013 竖排标注"));
    ASSERT_TRUE(act("click 1021"));
    runTyped();
    ASSERT_EQ(seen.runs, 1) << printed();
    EXPECT_STREQ(seen.box.schemeName, "办公照明配电箱");
    EXPECT_STREQ(seen.box.styleName, "竖排标注");
    EXPECT_EQ(seen.box.style.drawDirection, 0);
    EXPECT_EQ(seen.box.saveFlag, 0);
    ASSERT_EQ(seen.box.circuits.GetSize(), 7);
    // The short links no circuit needs are gone from the copy drawn: every
    // circuit of the scheme has one component.
    EXPECT_EQ(seen.box.circuits[0].components.GetSize(), 1);
    EXPECT_EQ(lightsysGlobals.designBox.circuits[0].components.GetSize(), 3);
    // A box of the analysis dialog is drawn with the power factor 0.8.
    lightsysGlobals.handOverState = 100;
    ASSERT_TRUE(act("click 1021"));
    runTyped();
    EXPECT_EQ(seen.runs, 2);
    EXPECT_STREQ(seen.box.averageCos, "0.8");
}

class StyleExchangeTest : public DesignDrawTest {
protected:
    void SetUp() override {
        DesignDrawTest::SetUp();
        lightsysGlobals.styleEditorProgram = vaelmor::toWindowsPath(STYLE_EDITOR_STANDIN).c_str() + CString(".exe");
    }
    // The editor's part: its dialog worked by these lines (UTF-8 "@" lines).
    void editorDoes(const std::string& gbkLines) {
        std::string dir = vaelmor::testing::makeTempDir("editor");
        vaelmor::testing::writeFile(dir + "ui.scr", vaelmor::gbkToUtf8(gbkLines));
        // The old setting goes back first, then the new one is made.
        script_.reset();
        script_ = std::make_unique<vaelmor::testing::ScopedEnvironment>("VAELMOR_UI_SCRIPT", dir + "ui.scr");
    }
    void addStyle(const std::string& name) {
        std::string styles = readText("lumq.syl");
        writeText("lumq.syl", styles + "\r\n[" + name + "]\r\n照明系统样式=" + name + "\r\n绘制方向=0\r\n");
    }
    std::unique_ptr<vaelmor::testing::ScopedEnvironment> script_;
};

TEST_F(StyleExchangeTest, ANameOf127BytesGoesToTheEditorAndComesBackWhole) {
    // 63 Chinese characters and a letter: the longest name the memory holds.
    const std::string longest = repeated("样", 63) + "A";
    ASSERT_EQ(longest.size(), 127u);
    addStyle(longest);
    open();
    ASSERT_TRUE(act("select 1013 " + longest));
    editorDoes("@click IDOK\n");
    ASSERT_TRUE(act("click 1020"));
    EXPECT_EQ(text(IDC_STYLE), longest);
    EXPECT_EQ(dialog()->m_nStyleIndex, dialog()->m_cmbStyle.FindStringExact(-1, longest.c_str()));
    EXPECT_STREQ(lightsysGlobals.designBox.style.styleName, longest.c_str());
    EXPECT_EQ(lightsysGlobals.designBox.style.drawDirection, 0);
}

TEST_F(StyleExchangeTest, ALongerNameIsCutOnAWholeCharacter) {
    // 65 Chinese characters: the memory takes the first 63 of them, never
    // half of the 64th.
    const std::string name = repeated("样", 65);
    addStyle(name);
    open();
    ASSERT_TRUE(act("select 1013 " + name));
    editorDoes("@click IDOK\n");
    ASSERT_TRUE(act("click 1020"));
    EXPECT_EQ(text(IDC_STYLE), repeated("样", 63));
}

TEST_F(StyleExchangeTest, TheNameTheEditorReturnsIsSelectedAndAddedWhenMissing) {
    open();
    editorDoes("@set 1001 竖排标注\n@click IDOK\n");
    ASSERT_TRUE(act("click 1020"));
    EXPECT_EQ(text(IDC_STYLE), "竖排标注");
    EXPECT_EQ(lightsysGlobals.designBox.style.drawDirection, 0);

    // A style the list lacks (the editor made it) is added and selected.
    editorDoes("@set 1001 新的样式\n@click IDOK\n");
    ASSERT_TRUE(act("click 1020"));
    EXPECT_EQ(text(IDC_STYLE), "新的样式");
    EXPECT_EQ(dialog()->m_cmbStyle.GetCount(), 4);

    // Cancelled: the memory still holds what went in.
    editorDoes("@set 1001 横排列表\n@click IDCANCEL\n");
    ASSERT_TRUE(act("click 1020"));
    EXPECT_EQ(text(IDC_STYLE), "新的样式");
}

TEST_F(StyleExchangeTest, ANameReturnedCutInAHalfCharacterLosesTheHalf) {
    // The editor writes the first 127 bytes of a 128-byte name.
    open();
    editorDoes("@set 1001 " + repeated("名", 64) + "\n@click IDOK\n");
    ASSERT_TRUE(act("click 1020"));
    EXPECT_EQ(text(IDC_STYLE), repeated("名", 63));
}

namespace {

const UINT kPing = WM_USER + 77;

// A window of the host that answers a message it keeps posting to itself
// until it finds the design dialog waiting for the editor (taking no input
// then): it is answered while the editor runs only if the host goes on
// answering its messages meanwhile.
class Witness : public CWnd {
public:
    long answered = 0;
    bool sawTheWait = false;
    HWND dialog = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kPing) return CWnd::WindowProc(message, wParam, lParam);
        ++answered;
        if (!::IsWindowEnabled(dialog)) sawTheWait = true;
        else if (answered < 2000000) ::PostMessage(m_hWnd, kPing, 0, 0);
        return 0;
    }
};

}  // namespace

TEST_F(StyleExchangeTest, TheHostAnswersItsMessagesWhileTheEditorRuns) {
    open();
    Witness witness;
    ASSERT_TRUE(witness.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    witness.dialog = dialog()->GetSafeHwnd();
    editorDoes("@wait 3\n@click IDOK\n");
    ::PostMessage(witness.GetSafeHwnd(), kPing, 0, 0);
    ASSERT_TRUE(act("click 1020"));
    EXPECT_TRUE(witness.sawTheWait) << witness.answered;
    EXPECT_TRUE(dialog()->IsWindowEnabled());
    witness.DestroyWindow();
}

TEST_F(StyleExchangeTest, NoEditorLeavesTheStyleAsItWas) {
    lightsysGlobals.styleEditorProgram = lightsysGlobals.rootPath + "arx\\styledesk.exe";
    open();
    ASSERT_TRUE(act("click 1020"));
    EXPECT_EQ(text(IDC_STYLE), "横排标注");
    EXPECT_TRUE(dialog()->IsWindowEnabled());
}

TEST_F(DesignDrawTest, TheMemoryIsReadWithinItsBytesAndOnWholeCharacters) {
    open();
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 128, "TestMemShare");
    ASSERT_NE(mapping, nullptr);
    char* view = (char*)MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 128);
    ASSERT_NE(view, nullptr);
    // 128 bytes and no terminating zero.
    std::string full = repeated("式", 64);
    memcpy(view, full.data(), 128);
    CString name;
    EXPECT_EQ(dialog()->ReadStyleNameFromSharedMemory(name), 1);
    EXPECT_EQ(std::string(name.GetString()), repeated("式", 63));
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    // No memory: nothing read.
    EXPECT_EQ(dialog()->ReadStyleNameFromSharedMemory(name), 0);
    EXPECT_STREQ(name, "");
}

TEST_F(StyleExchangeTest, TheSuitesStyleEditorGivesBackTheStyleItWasGiven) {
    lightsysGlobals.styleEditorProgram = vaelmor::toWindowsPath(vaelmor::testing::installTree() + "arx/styledesk").c_str() +
                                         CString(".exe");
    open();
    ASSERT_TRUE(act("select 1013 竖排标注"));
    editorDoes("@close\n");  // the close box hands back the style shown
    ASSERT_TRUE(act("click 1020"));
    EXPECT_EQ(text(IDC_STYLE), "竖排标注");
    EXPECT_EQ(dialog()->m_cmbStyle.GetCount(), 3);
    EXPECT_TRUE(dialog()->IsWindowEnabled());
}

class ReadBackTest : public DesignDrawTest {
protected:
    void SetUp() override {
        DesignDrawTest::SetUp();
        vaelmor::host::addCommand("LUMQ_HANDDRAW", "KPLUMQ", [] { Lumq_HandDraw(); });
        vaelmor::host::addCommand("LUMQ_HZXT_TMDQ", "KPLUMQ", [] { Lumq_Hzxt_Tmdq(); });
        open();
    }
    // Draws the dialog's box and places it at the point.
    void drawAt(const char* point) {
        ASSERT_TRUE(act("click 1021"));
        ASSERT_TRUE(vaelmor::host::runScript(std::string(point) + "\n")) << printed();
    }
    // 图面读取, with the selection answered by the lines given.
    void readBack(const std::string& selection) {
        ASSERT_TRUE(act("click 1023"));
        vaelmor::host::runScript(selection);
    }
    std::vector<std::vector<std::string>> rows() const {
        std::vector<std::vector<std::string>> all;
        for (int r = 1; r < grid()->GetRowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 11; ++c) row.push_back(c == 8 ? "" : cell(r, c));
            all.push_back(row);
        }
        return all;
    }
};

TEST_F(ReadBackTest, ADrawnDiagramReadBackGivesTheSameGrid) {
    const auto drawn = rows();
    ASSERT_EQ(drawn.size(), 7u);
    drawAt("0,0");
    ASSERT_TRUE(dialog()->IsWindowVisible());
    // Another scheme in the dialog, then the drawn one read back.
    ASSERT_TRUE(act("select 1000 住宅户内配电箱"));
    ASSERT_NE(rows(), drawn);
    readBack("ALL\n\n");
    EXPECT_TRUE(dialog()->IsWindowVisible());
    // Everything but the circuits' uses, which the record does not carry.
    EXPECT_EQ(rows(), drawn) << printed();
    EXPECT_EQ(text(IDC_BOX_NUMBER), "1AL1");
    EXPECT_EQ(text(IDC_SCHEME), "办公照明配电箱");
    EXPECT_EQ(text(IDC_STYLE), "横排标注");
    EXPECT_EQ(text(IDC_BOX_LOAD), "12.60");
    EXPECT_EQ(text(IDC_MODEL_BOX1), "C65N");
}

TEST_F(ReadBackTest, ASelectionOfNoneOrOfTwoDiagramsLoadsNothing) {
    drawAt("0,0");
    drawAt("0,-200");
    ASSERT_TRUE(act("select 1000 住宅户内配电箱"));
    const auto shown = rows();
    readBack("ALL\n\n");
    EXPECT_TRUE(said("\n没有得到照明系统的数据!")) << printed();
    EXPECT_EQ(rows(), shown);
    forget();
    readBack("\n");
    EXPECT_TRUE(said("\n在当前文档中没有找到照明系统的图形!")) << printed();
    EXPECT_TRUE(dialog()->IsWindowVisible());
    EXPECT_EQ(rows(), shown);
}

TEST_F(ReadBackTest, TheReadBackCommandEndsWhenTheDialogIsClosed) {
    ASSERT_TRUE(act("close"));
    forget();
    vaelmor::host::runScript("LUMQ_HZXT_TMDQ\n");
    EXPECT_TRUE(said("\n对话框已关闭，命令结束!")) << printed();
}
