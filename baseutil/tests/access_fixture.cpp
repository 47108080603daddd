// The shared pieces of the KpAccess tests; see access_fixture.h.
#include "access_fixture.h"

#include <filesystem>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace accesstest {

SeededDatabase seededCopy() {
    const std::string folder = vaelmor::testing::makeTempDir("access");
    SeededDatabase db;
    db.linuxPath = folder + vaelmor::gbkToUtf8("灯具库") + ".db";
    std::filesystem::copy_file(ACCESS_SEED_DB, db.linuxPath);
    db.windowsPath = vaelmor::toWindowsPath(folder) + "灯具库.mdb";
    return db;
}

Texts textsOf(const CStringArray& values) {
    Texts out;
    for (int i = 0; i < (int)values.GetSize(); ++i) out.emplace_back(values[i].GetString());
    return out;
}

Texts textsOf(const CStringList& values) {
    Texts out;
    for (POSITION pos = values.GetHeadPosition(); pos;) out.emplace_back(values.GetNext(pos).GetString());
    return out;
}

Texts labelOf(KpStTable& table) {
    CStringArray titles;
    table.GetLableRecord(titles);
    return textsOf(titles);
}

std::vector<Texts> rowsOf(KpStTable& table) {
    std::vector<Texts> rows;
    for (int r = 0; r < table.GetTableLogicSize(); ++r) {
        CStringArray values;
        table.GetValueRecord(values, r);
        rows.push_back(textsOf(values));
    }
    return rows;
}

}  // namespace accesstest
