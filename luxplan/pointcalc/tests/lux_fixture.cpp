// The point-method tests' install tree; see lux_fixture.h.
#include "lux_fixture.h"

#include <filesystem>

#include "KpAccess.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

void LuxplanTest::SetUp() {
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setConsole([this](const std::string& gbk) { printed += gbk; });
    rootLinux = vaelmor::testing::makeTempDir("lux");
    txtLinux = rootLinux + "KpTxt/";
    fs::create_directories(txtLinux);
    fs::create_directories(rootLinux + "arx");
    fs::copy_file(ORLUMDOT_FIXTURE_DB, txtLinux + "OrlumDot.db");
    fs::copy_file(KPDATA_FIXTURE_DB, txtLinux + "KpData.db");
    LuxModuleGlobals& g = LuxGlobals();
    g.instance = vaelmor::thisModule();
    g.rootPath = vaelmor::toWindowsPath(rootLinux).c_str();
    if (g.rootPath.Right(1) != "\\") g.rootPath += "\\";
    g.txtPath = g.rootPath + "KpTxt\\";
    g.libPath = g.rootPath + "Lib\\";
    g.iniFile = g.txtPath + "luxplan.ini";
    g.tintFile = g.txtPath + "Tintset.syl";
    savedResourceHandle = AfxGetModuleState()->m_hCurrentResourceHandle;
}

void LuxplanTest::TearDown() {
    CloseDbConnections();
    AfxGetModuleState()->m_hCurrentResourceHandle = savedResourceHandle;
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setConsole(nullptr);
}

int LuxplanTest::timesPrinted(const char* gbk) const {
    int times = 0;
    for (size_t at = printed.find(gbk); at != std::string::npos; at = printed.find(gbk, at + 1)) ++times;
    return times;
}

std::string LuxplanTest::console() const { return vaelmor::gbkToUtf8(printed); }

std::string LuxplanTest::linuxOf(const CString& windowsPath) {
    return vaelmor::resolveWindowsPath(windowsPath.GetString());
}

std::string LuxplanTest::firstValue(const CString& database, const char* sql) {
    KpAccess db;
    if (!db.InitADOServer(database, "")) return "";
    CStringArray values;
    if (db.GetSelData(values, sql) < 1 || values.GetSize() < 1) return "";
    return values[0].GetString();
}
