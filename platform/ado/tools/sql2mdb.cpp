// sql2mdb SCRIPT DATABASE: builds a database file of the install tree from
// an Access SQL script (UTF-8; statements end with ";", "--" starts a
// comment). Every statement runs through the ADO stand-in, as the suite's
// own SQL does, inside one transaction; the file is written under a
// temporary name and renamed when the whole script has run, so that a
// failed build never leaves a half-made database behind.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "access_translator.h"
#include "adodb.h"
#include "objbase.h"
#include "sqlite_database.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "sql2mdb: %s\n", message.c_str());
    return 1;
}

std::string describe(const _com_error& e) {
    const _bstr_t description = e.Description();
    const wchar_t* text = (const wchar_t*)description;
    return text ? vaelmor::wideToUtf8(text) : "error " + std::to_string((long)e.Error());
}

// A value in braces may hold ";"; a "}" in it is doubled.
std::wstring braced(const std::wstring& value) {
    std::wstring out = L"{";
    for (wchar_t c : value) {
        out += c;
        if (c == L'}') out += L'}';
    }
    return out + L"}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: sql2mdb SCRIPT.sql DATABASE.db");
    const std::filesystem::path scriptPath = argv[1], target = std::filesystem::absolute(argv[2]);
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) return fail("cannot read " + scriptPath.string());
    std::ostringstream content;
    content << in.rdbuf();
    const std::string script = content.str();
    // The suite reads the texts in GBK: a character GBK cannot hold would
    // come back as "?", so the script is refused as the text files are.
    if (vaelmor::gbkToUtf8(vaelmor::utf8ToGbk(script)) != script)
        return fail(scriptPath.string() + " is not UTF-8 text that GBK can hold");

    std::vector<vaelmor::ado::ScriptStatement> statements;
    try {
        statements = vaelmor::ado::splitSqlScript(script);
    } catch (const vaelmor::ado::TranslationError& e) {
        return fail(scriptPath.string() + ": " + e.what());
    }

    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    const std::filesystem::path temporary =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) + ".tmp");
    std::filesystem::remove(temporary, ignored);
    try {
        vaelmor::ado::SqliteDatabase::createEmpty(temporary.string());
    } catch (const vaelmor::ado::SqliteError& e) {
        return fail("cannot create " + temporary.string() + ": " + e.what());
    }

    CoInitialize(nullptr);
    int status = 0;
    {
        _ConnectionPtr connection;
        try {
            connection.CreateInstance(__uuidof(Connection));
            const std::wstring file = vaelmor::gbkToWide(vaelmor::toWindowsPath(temporary.string()));
            connection->Open(_bstr_t((L"DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + braced(file) + L";").c_str()),
                             L"", L"", adOptionUnspecified);
            connection->BeginTrans();
            for (const auto& statement : statements) {
                try {
                    connection->Execute(_bstr_t(vaelmor::utf8ToWide(statement.text).c_str()), nullptr,
                                        adCmdText | adExecuteNoRecords);
                } catch (const _com_error& e) {
                    status = fail(scriptPath.string() + ":" + std::to_string(statement.line) + ": " + describe(e));
                    break;
                }
            }
            if (status == 0) connection->CommitTrans();
            connection->Close();
        } catch (const _com_error& e) {
            status = fail(scriptPath.string() + ": " + describe(e));
        }
    }
    CoUninitialize();
    if (status != 0) {
        std::filesystem::remove(temporary, ignored);
        return status;
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, target, renamed);
    if (renamed) {
        std::filesystem::remove(temporary, ignored);
        return fail("cannot write " + target.string() + ": " + renamed.message());
    }
    return 0;
}
