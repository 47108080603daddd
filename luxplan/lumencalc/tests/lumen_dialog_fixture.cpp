// The lumen dialog's test fixture; see lumen_dialog_fixture.h.
#include "lumen_dialog_fixture.h"

#include "KpIniFile.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/lumencalc/LumenCommands.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

void LumenDialogTest::SetUp() {
    LuxplanTest::SetUp();
    vaelmor::host::SessionOptions options;
    options.root = rootLinux;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    vaelmor::host::clearTranscript();
}

void LumenDialogTest::TearDown() {
    if (COrlumDlg* d = dialog()) d->DestroyWindow();
    ui::clearQueuedActions();
    ui::setTargetWindow(nullptr);
    vaelmor::host::endSession();
    LuxplanTest::TearDown();
}

void LumenDialogTest::open() {
    KPOrlum_LYXS();
    ui::pumpMessages();
}

COrlumDlg* LumenDialogTest::dialog() const { return LiveLumenDialog(); }

bool LumenDialogTest::act(const std::string& line) {
    if (COrlumDlg* d = dialog()) ui::setTargetWindow(d->GetSafeHwnd());
    const bool done = ui::run(line);
    ui::pumpMessages();
    return done;
}

void LumenDialogTest::actAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) EXPECT_TRUE(act(line)) << vaelmor::gbkToUtf8(line) << ": " << vaelmor::gbkToUtf8(ui::lastError());
}

std::string LumenDialogTest::text(int id) const {
    char buffer[1024] = "";
    if (COrlumDlg* d = dialog()) ::GetDlgItemTextA(d->GetSafeHwnd(), id, buffer, sizeof buffer);
    return buffer;
}

std::string LumenDialogTest::tip(int id) const {
    COrlumDlg* d = dialog();
    if (!d) return "";
    CString text;
    d->m_tooltip.GetText(text, d->GetDlgItem(id));
    return text.GetString();
}

bool LumenDialogTest::enabled(int id) const {
    COrlumDlg* d = dialog();
    CWnd* control = d ? d->GetDlgItem(id) : nullptr;
    return control && control->IsWindowEnabled();
}

std::vector<std::string> LumenDialogTest::entries(int id) const {
    COrlumDlg* d = dialog();
    if (!d) return {};
    return entriesOf(::GetDlgItem(d->GetSafeHwnd(), id));
}

std::vector<std::string> LumenDialogTest::entriesOf(HWND combo) {
    std::vector<std::string> out;
    const int count = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        char entry[256] = "";
        ::SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)entry);
        out.push_back(entry);
    }
    return out;
}

std::string LumenDialogTest::selected(int id) const {
    COrlumDlg* d = dialog();
    if (!d) return "";
    const HWND combo = ::GetDlgItem(d->GetSafeHwnd(), id);
    const int at = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (at < 0) return "(none)";
    char entry[256] = "";
    ::SendMessageA(combo, CB_GETLBTEXT, (WPARAM)at, (LPARAM)entry);
    return entry;
}

std::string LumenDialogTest::said() const { return vaelmor::utf8ToGbk(vaelmor::host::transcript()) + printed; }

int LumenDialogTest::timesSaid(const std::string& gbk) const {
    const std::string all = said();
    int times = 0;
    for (size_t at = all.find(gbk); at != std::string::npos; at = all.find(gbk, at + 1)) ++times;
    return times;
}

void LumenDialogTest::forget() {
    vaelmor::host::clearTranscript();
    printed.clear();
}

std::string LumenDialogTest::schemes() const { return txtLinux + vaelmor::gbkToUtf8("利用系数照度计算方案.txt"); }

std::string LumenDialogTest::setting(const char* section, const char* key) {
    const CString none = "(missing)";
    const CString value = KpIniFile::ReadKey(section, key, none, LuxGlobals().iniFile);
    return value == none ? "" : value.GetString();
}

void LumenDialogTest::writeText(const std::string& linuxPath, const std::string& gbk) const {
    vaelmor::testing::writeFile(linuxPath, gbk);
}
