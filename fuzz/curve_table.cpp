// The point method's intensity curves as "OrlumDot.mdb" holds them, from an
// Access SQL script that builds the database: each table read in both
// forms and the intensity taken at every whole degree from 0 to 90.
#include <filesystem>

#include "CurveTable.h"
#include "KpAccess.h"
#include "access_translator.h"
#include "fuzz_support.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "sqlite_database.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 13)) return 0;
    const std::string script = vaelmor::fuzz::inputText(data, size);
    std::vector<vaelmor::ado::ScriptStatement> statements;
    try {
        statements = vaelmor::ado::splitSqlScript(script);
    } catch (const vaelmor::ado::TranslationError&) {
        return 0;
    }
    // The database of this input, in the text folder the module reads.
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("OrlumDot.db", nullptr, 0);
    std::filesystem::remove(file.linuxPath);
    vaelmor::ado::SqliteDatabase::createEmpty(file.linuxPath);
    CString folder(file.windowsPath.c_str());
    LuxGlobals().txtPath = folder.Left(folder.ReverseFind('\\') + 1);
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (db) {
        int count = 0;
        for (const auto& statement : statements) {
            if (++count > 64) break;
            db->ExecuteSQL(CString(vaelmor::utf8ToGbk(statement.text).c_str()));
        }
        CStringArray tables;
        db->GetAllTableNames(tables);
        for (INT_PTR i = 0; i < tables.GetSize() && i < 4; ++i) {
            CurveTable a, b;
            if (LoadCurveTable(tables[i], &a, &b)) {
                const CurveArray rowsA = CurveArrayOf(a), rowsB = CurveArrayOf(b);
                for (int angle = 0; angle <= 90; ++angle) {
                    InterpolateIntensity(angle, &a);
                    InterpolateIntensity(angle, &b);
                    InterpolateIntensity(angle, rowsA);
                    InterpolateIntensity(angle, rowsB);
                }
            }
            CurvePointArray pointsA, pointsB;
            LoadCurvePoints(tables[i], &pointsA, &pointsB);
        }
    }
    CloseDbConnections();
    return 0;
}
