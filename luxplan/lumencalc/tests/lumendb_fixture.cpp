// The database dialogs' test fixture; see lumendb_fixture.h.
#include "lumendb_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "KpAccess.h"
#include "KpStTable.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

namespace ui = vaelmor::ui;

namespace {

CString kpData() { return LuxGlobals().txtPath + "KpData.mdb"; }

}  // namespace

void LumenDbTest::SetUp() {
    LumenDialogTest::SetUp();
    // A luminaire's picture, as the suite ships its own.
    std::filesystem::create_directories(txtLinux + vaelmor::gbkToUtf8("照度曲线"));
    std::filesystem::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/" + vaelmor::gbkToUtf8("照度曲线/GS-314.bmp"),
                               txtLinux + vaelmor::gbkToUtf8("照度曲线/r80.bmp"));
}

LumenDbTest::Rows LumenDbTest::rows(const CString& sql) const {
    Rows out;
    KpAccess db;
    if (!db.InitADOServer(kpData(), "")) return out;
    KpStTable table;
    if (db.GetSelData(table, sql) < 0) return out;
    for (int r = 0; r < table.GetTableLogicSize(); ++r) {
        CStringArray values;
        table.GetValueRecord(values, r);
        std::vector<std::string> row;
        for (int c = 0; c < (int)values.GetSize(); ++c) row.push_back(values[c].GetString());
        out.push_back(row);
    }
    return out;
}

bool LumenDbTest::exec(const CString& sql) const {
    KpAccess db;
    return db.InitADOServer(kpData(), "") && db.ExecuteSQL(sql);
}

bool LumenDbTest::hasTable(const CString& name) const {
    KpAccess db;
    return db.InitADOServer(kpData(), "") && db.IsTableInDatabase(name, "TABLE");
}

void LumenDbTest::queue(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ui::queueAction(line);
}

void LumenDbTest::look(std::function<void()> what) { ui::queueAction(std::move(what)); }

std::string LumenDbTest::png(const std::string& name) {
    const char* folder = std::getenv("VAELMOR_PNG_DIR");
    const std::string path = (folder && *folder ? std::string(folder) + "/" : rootLinux) + name;
    ui::run("png " + path);
    return path;
}

std::string LumenDbTest::textOf(HWND window, int id) {
    char text[1024] = "";
    ::GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}
