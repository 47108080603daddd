// The shared pieces of the dialog tests; see dialog_fixture.h.
#include "dialog_fixture.h"

#include <afxcmn.h>
#include <dlfcn.h>

#include <filesystem>

#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace dialogtest {

const char kDrawings[] = "C:\\图纸";

namespace {

const char kSuiteModule[] = "C:\\suite\\arx\\probe.so";
const char kIniFile[] = "C:\\suite\\baseutil.ini";

// The probe module copied into the suite's tree and loaded, once per process.
HINSTANCE suiteModule() {
    static HINSTANCE instance = [] {
        const std::string target = vaelmor::resolveWindowsPathExact(kSuiteModule);
        fs::create_directories(fs::path(target).parent_path());
        fs::copy_file(BASEUTIL_PROBE_MODULE, target, fs::copy_options::overwrite_existing);
        void* handle = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto probe = handle ? (HINSTANCE(*)())dlsym(handle, "ProbeInstance") : nullptr;
        return probe ? probe() : (HINSTANCE) nullptr;
    }();
    return instance;
}

void writeDrawing(const std::string& windowsPath) {
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPath(windowsPath), "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
}

}  // namespace

void DialogTest::SetUp() {
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setConsole([this](const std::string& gbk) { printed += gbk; });
    ASSERT_TRUE(suiteModule()) << "the probe module did not load";
    AFX_MODULE_STATE* state = AfxGetModuleState();
    savedInstance_ = state->m_hCurrentInstanceHandle;
    savedResources_ = state->m_hCurrentResourceHandle;
    state->m_hCurrentInstanceHandle = suiteModule();
    AfxSetResourceHandle(vaelmor::thisModule());
    std::error_code ignored;
    fs::remove(vaelmor::resolveWindowsPathExact(kIniFile), ignored);

    // The drawings as this test finds them, whatever an earlier one left.
    fs::remove_all(vaelmor::resolveWindowsPathExact(kDrawings), ignored);
    const std::string drawings = kDrawings;
    for (const char* name : {"\\一层.dwg", "\\二层.dwg", "\\三层.dwg", "\\子目录\\四层.dwg"}) writeDrawing(drawings + name);
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPath(drawings + "\\说明.txt"), "说明");
}

void DialogTest::TearDown() {
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setConsole(nullptr);
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_hCurrentInstanceHandle = savedInstance_;
    state->m_hCurrentResourceHandle = savedResources_;
}

std::string DialogTest::console() const { return vaelmor::gbkToUtf8(printed); }

std::string DialogTest::iniText() const {
    return vaelmor::testing::readFile(vaelmor::resolveWindowsPathExact(kIniFile));
}

void DialogTest::writeIni(const std::string& text) const {
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPathExact(kIniFile), text);
}

Texts itemsOf(HWND list) {
    Texts out;
    CListCtrl* control = (CListCtrl*)CWnd::FromHandle(list);
    for (int i = 0; i < control->GetItemCount(); ++i) out.emplace_back(control->GetItemText(i, 0).GetString());
    return out;
}

Texts selectedOf(HWND list) {
    Texts out;
    CListCtrl* control = (CListCtrl*)CWnd::FromHandle(list);
    for (int i = 0; i < control->GetItemCount(); ++i)
        if (control->GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            out.emplace_back(control->GetItemText(i, 0).GetString());
    return out;
}

RECT rectInParent(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::ScreenToClient(::GetParent(control), &corners[0]);
    ::ScreenToClient(::GetParent(control), &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace dialogtest
