// The installer's wizard driven in-process as a person works it: Next on
// the agreement page follows "我同意", browsing adds the folder tail, Esc
// does nothing, the pages below the banner keep their size when shown
// again, and a No to the cancel question lets the unpacking finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <windows.h>

#include "AdminSheet.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// Works the wizard from a queue of actions. DoModal returns only when the wizard ends, so a test
// queues its clicks, answers and looks first and then calls run(), during which they are carried
// out in order. A look stores what it sees in the test's own variables, and the checks follow
// after run(). The outcome is copied from the last page into the fixture, because the sheet lives
// only inside run().
class SetupWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::clearQueuedActions();
        ui::clearTriggers();
        // The console callback holds this fixture's address, so TearDown must take it away before
        // the fixture is gone.
        ui::setConsole([this](const std::string& gbk) { printed += gbk; });
        settings.setupFolder = (vaelmor::toWindowsPath(VAELMOR_SETUP_FOLDER) + "\\").c_str();
        ReadSetupSettings(settings);
    }
    void TearDown() override {
        ui::clearQueuedActions();
        ui::setConsole(nullptr);
    }
    // Runs a look at the wizard as the next action.
    void look(std::function<void(HWND sheet, HWND page)> at) {
        // The wizard pointer is read when the action runs, not when it is queued: at that time it
        // is still null.
        ui::queueAction([this, at] { at(wizard->m_hWnd, PropSheet_GetCurrentPageHwnd(wizard->m_hWnd)); });
    }
    INT_PTR run() {
        CAdmin sheet(settings);
        wizard = &sheet;
        const INT_PTR ended = sheet.DoModal();
        // Must come before the return, which destroys the sheet and its pages.
        installed = sheet.LastPage().Installed();
        result = sheet.LastPage().Result();
        wizard = nullptr;
        return ended;
    }

    SetupSettings settings;
    CAdmin* wizard = nullptr;
    bool installed = false;
    InstallationResult result;
    std::string printed;    // GBK
};

bool nextEnabled(HWND sheet) { return IsWindowEnabled(GetDlgItem(sheet, ID_WIZNEXT)) != FALSE; }

std::string folderBox(HWND page) {
    char text[MAX_PATH] = "";
    GetDlgItemTextA(page, 1002, text, sizeof text);
    return text;
}

}  // namespace

TEST_F(SetupWizardTest, NextOnTheAgreementPageFollowsTheBox) {
    std::vector<bool> seen;
    // Capturing by reference is sound because run() works the queue off before seen goes out of
    // scope.
    auto keep = [&](HWND sheet, HWND) { seen.push_back(nextEnabled(sheet)); };
    ui::queueAction("click ID_WIZNEXT");
    look(keep);
    ui::queueAction("check 1005");
    look(keep);
    ui::queueAction("uncheck 1005");
    look(keep);
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(installed);
}

TEST_F(SetupWizardTest, BrowsingAddsTheFolderTailUnlessTheFolderHasIt) {
    // Makes the folder that the second browse picks.
    std::filesystem::create_directories(vaelmor::resolveWindowsPath("D:\\Work\\QMX"));
    std::vector<std::string> boxes;
    auto keep = [&](HWND, HWND page) { boxes.push_back(folderBox(page)); };
    // These steps pass the agreement and lead on to the page with the folder box, control 1002.
    for (const char* step : {"click ID_WIZNEXT", "check 1005", "click ID_WIZNEXT", "click ID_WIZNEXT"})
        ui::queueAction(step);
    look(keep);
    ui::queueAction("click 1000");
    ui::queueAction("folder D:\\");
    look(keep);
    ui::queueAction("click 1000");
    ui::queueAction("folder D:\\Work\\QMX");
    look(keep);
    ui::queueAction("click 1000");
    // A cancelled browse must leave the box alone, so the fourth text equals the third.
    ui::queueAction("folder cancel");
    look(keep);
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(), IDCANCEL) << vaelmor::gbkToUtf8(printed);
    EXPECT_EQ(boxes, (std::vector<std::string>{"C:\\QMX", "D:\\QMX", "D:\\Work\\QMX", "D:\\Work\\QMX"}));
    // The choice has reached the settings although the wizard was cancelled afterwards.
    EXPECT_EQ(settings.installFolder, "D:\\Work\\QMX");
}

TEST_F(SetupWizardTest, EscapeDoesNothingAndPagesKeepTheirSize) {
    std::vector<CRect> sizes;
    bool there = false;
    auto keep = [&](HWND, HWND page) {
        CRect r;
        GetWindowRect(page, &r);
        sizes.push_back(r);
    };
    ui::queueAction("escape");
    look([&](HWND sheet, HWND) { there = IsWindowVisible(sheet) != FALSE; });
    for (const char* step : {"click ID_WIZNEXT", "check 1005", "click ID_WIZNEXT"}) ui::queueAction(step);
    look(keep);
    ui::queueAction("click ID_WIZNEXT");
    // Going on and back shows the same page a second time, so the two rectangles can be compared.
    ui::queueAction("click ID_WIZBACK");
    look(keep);
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_TRUE(there);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_GT(sizes[0].Height(), 200) << "the page area less the banner";
}

TEST_F(SetupWizardTest, NoToTheCancelQuestionLetsTheUnpackingFinish) {
    std::filesystem::create_directories(vaelmor::resolveWindowsPath("G:\\"));
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHostRegistryKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    settings.hostFolder = "C:\\ZWCAD 2009";
    // The trigger is set before the Next that starts the unpacking. When the caption shows 50% it
    // presses 取消, and the queued "msgbox no" answers the question that follows.
    for (const char* step : {"click ID_WIZNEXT", "check 1005", "click ID_WIZNEXT", "click ID_WIZNEXT", "set 1002 G:\\QMX",
                             "when \"安装进度 [50%]\" click 取消", "click ID_WIZNEXT", "msgbox no", "click ID_WIZFINISH"})
        ui::queueAction(step);
    EXPECT_EQ(run(), ID_WIZFINISH) << vaelmor::gbkToUtf8(printed);
    EXPECT_TRUE(installed);
    EXPECT_FALSE(result.cancelled);
    // Answering No must leave no trace: neither the result nor the settings may count as
    // cancelled.
    EXPECT_FALSE(settings.aborted);
    EXPECT_TRUE(result.refused.empty());
    EXPECT_TRUE(vaelmor::testing::fileExists(vaelmor::resolveWindowsPath("G:\\QMX\\KpTxt\\lumq.syl")));
    // Shows that the question really came up. If the trigger had not fired, the checks above would
    // pass just the same.
    EXPECT_NE(printed.find("是否退出安装?"), std::string::npos);
}
