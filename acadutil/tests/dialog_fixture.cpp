// The pieces the dialog tests share; see dialog_fixture.h.
#include "dialog_fixture.h"

#include <afxcmn.h>

#include <cstdio>

#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace acadutiltest {

// Gives dialog tests a host session with an empty action queue, an empty transcript and a folder
// of their own, and reads control contents back as plain texts. The base SetUp runs first, so what
// starting the session printed is cleared as well.
void DialogSession::SetUp() {
    HostSession::SetUp();
    vaelmor::ui::clearQueuedActions();
    vaelmor::host::clearTranscript();
    folder = vaelmor::toWindowsPath(vaelmor::testing::makeTempDir("tables"));
}

void DialogSession::TearDown() {
    // Emptied while the session still runs, so actions a test left over do not reach the next one.
    vaelmor::ui::clearQueuedActions();
    HostSession::TearDown();
}

std::string DialogSession::printed() const { return vaelmor::host::transcript(); }

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

std::string textOf(HWND window) {
    char text[2048] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

Texts comboItems(HWND combo) {
    Texts out;
    // On an error the count is -1, and the loop does not run.
    const int n = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char text[512] = "";
        ::SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
        out.emplace_back(text);
    }
    return out;
}

Texts listItems(HWND list) {
    Texts out;
    // FromHandle may give a temporary object, so the pointer is used only within this call.
    auto* control = (CListCtrl*)CWnd::FromHandle(list);
    for (int i = 0; i < control->GetItemCount(); ++i) out.emplace_back(control->GetItemText(i, 0).GetString());
    return out;
}

// The texts come in list order, not in the order of selecting.
Texts selectedItems(HWND list) {
    Texts out;
    auto* control = (CListCtrl*)CWnd::FromHandle(list);
    for (int i = 0; i < control->GetItemCount(); ++i)
        if (control->GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            out.emplace_back(control->GetItemText(i, 0).GetString());
    return out;
}

std::string pictureOf(HWND window, const std::string& name) {
    const std::string png = vaelmor::testing::makeTempDir("png") + name + ".png";
    vaelmor::ui::setTargetWindow(window);
    EXPECT_TRUE(vaelmor::ui::run("png " + png)) << vaelmor::ui::lastError();
    // Later commands must not go on aiming at this window.
    vaelmor::ui::setTargetWindow(nullptr);
    std::printf("%s: %s\n", name.c_str(), png.c_str());
    EXPECT_GT(vaelmor::testing::inkOf(png), 1000) << png;
    return png;
}

}  // namespace acadutiltest
