// What the application gives every window of the suite: the wait cursor
// of a long operation, message boxes that a strict run does not let pass
// unanswered, and the collections through afxwin.h alone (this file
// includes nothing else of MFC).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxwin.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

TEST(Application, TheWaitCursorShowsWhileAWaitLastsAndNests) {
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(GetCursor(), wait);
        {
            CWaitCursor inner;
            EXPECT_EQ(GetCursor(), wait);
        }
        EXPECT_EQ(GetCursor(), wait) << "the outer wait still lasts";
        // A message box or a dialog set another cursor meanwhile.
        SetCursor(arrow);
        outer.Restore();
        EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_EQ(GetCursor(), arrow);
    CCmdTarget target;
    target.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), arrow);
}

TEST(Application, AfxwinBringsTheCollections) {
    CStringArray names;
    names.Add("照明");
    CMapStringToString keys;
    keys.SetAt("类型", "回路");
    CString value;
    EXPECT_TRUE(keys.Lookup("类型", value));
    EXPECT_EQ(names.GetSize(), 1);
}

class StrictBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        ui::clearQueuedActions();
        ui::setConsole([this](const std::string& gbk) { printed += gbk; });
        ui::setFailureHandler([this](const std::string& gbk) { failures.push_back(gbk); });
        ui::setStrictMessageBoxes(true);
    }
    void TearDown() override {
        ui::setStrictMessageBoxes(false);
        ui::setFailureHandler(nullptr);
        ui::setConsole(nullptr);
        ui::clearQueuedActions();
    }
    std::string printed;
    std::vector<std::string> failures;
};

// A listener that stands in for the console for a while gives back the one
// it found: a host session's command line keeps what boxes print later.
TEST_F(StrictBoxes, AConsoleSetForAWhileGivesBackTheOneBefore) {
    std::string heard;
    auto before = ui::setConsole([&](const std::string& gbk) { heard += gbk; });
    ui::print("甲");
    ui::setConsole(std::move(before));
    ui::print("乙");
    EXPECT_EQ(heard, "甲");
    EXPECT_EQ(printed, "乙");
}

TEST_F(StrictBoxes, AnUnansweredBoxFailsTheRunAndTakesTheMostCautiousAnswer) {
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON1, IDCANCEL},
        {MB_OKCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDABORT},
        {MB_OK, IDOK},
    };
    for (const Case& c : cases) {
        failures.clear();
        EXPECT_EQ(MessageBoxA(nullptr, "当前样式未保存，是否覆盖保存？", "Vaelmor软件", c.type), c.answer) << c.type;
        ASSERT_EQ(failures.size(), 1u) << c.type;
        EXPECT_NE(failures[0].find("Vaelmor软件"), std::string::npos);
    }
    // An answered box is no failure.
    failures.clear();
    ui::queueAction("msgbox yes");
    EXPECT_EQ(MessageBoxA(nullptr, "覆盖吗？", "Vaelmor软件", MB_YESNO), IDYES);
    EXPECT_TRUE(failures.empty());
    // Without strict mode an unanswered box takes its default button quietly.
    ui::setStrictMessageBoxes(false);
    EXPECT_EQ(MessageBoxA(nullptr, "覆盖吗？", "Vaelmor软件", MB_YESNO | MB_DEFBUTTON1), IDYES);
    EXPECT_TRUE(failures.empty());
}

// A block of bytes in the application's settings, in both stores: the
// registry (a binary value) and the ini file (two letters a byte); a
// missing value and one of another type give nothing.
TEST(Application, AProfileBinaryRoundTripsInTheRegistryAndTheIniFile) {
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    BYTE data[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x3C};
    const UINT size = sizeof data;
    const std::string iniStem = vaelmor::toWindowsPath(vaelmor::testing::makeTempDir("profile")) + "\\app";
    const LPCSTR savedName = app->m_pszAppName;
    for (const char* store : {"registry", "ini"}) {
        if (std::string(store) == "registry") app->SetRegistryKey("VaelmorTests");
        else app->m_pszAppName = iniStem.c_str();
        EXPECT_TRUE(app->WriteProfileBinary("ListCtrls", "261", data, size)) << store;
        LPBYTE got = nullptr;
        UINT bytes = 0;
        ASSERT_TRUE(app->GetProfileBinary("ListCtrls", "261", &got, &bytes)) << store;
        ASSERT_EQ(bytes, size) << store;
        EXPECT_EQ(std::vector<BYTE>(got, got + bytes), std::vector<BYTE>(data, data + size)) << store;
        delete[] got;
        got = (LPBYTE)1;
        EXPECT_FALSE(app->GetProfileBinary("ListCtrls", "999", &got, &bytes)) << store;
        EXPECT_EQ(got, nullptr);
        EXPECT_EQ(bytes, 0u);
        if (std::string(store) == "registry") {
            app->WriteProfileString("ListCtrls", "text", "abc");
            EXPECT_FALSE(app->GetProfileBinary("ListCtrls", "text", &got, &bytes));
            app->SetRegistryKey("");
        } else {
            EXPECT_EQ(std::string(app->GetProfileString("ListCtrls", "261")), "AABAPHAIPPMD");
            app->m_pszAppName = savedName;
        }
    }
}
