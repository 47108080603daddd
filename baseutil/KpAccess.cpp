// KpAccess: the connection to one Access database, the schema scans and the
// queries. The structure operations are in KpAccessStruct.cpp; the query
// forms that fill window controls are in KpAccessControls.cpp.
#include "KpAccess.h"

#include "KpStr.h"
#include "access_support.h"
#include "objbase.h"

using baseutil::showAccessMessage;

namespace {

// Execute's options for the statements of ExecuteSQL, as the suite has
// always passed them (adCmdUnknown); the command type says it is text.
const long kStatementOptions = adCmdUnknown;

// A _bstr_t that holds no string converts to a null pointer, so that case is turned into empty
// text before CString sees it.
CString textOfName(const _bstr_t& name) {
    const wchar_t* wide = name;
    return CString(wide ? wide : L"");
}

}  // namespace

// Null and empty values are answered first because VariantChangeType cannot turn a null into a
// string. Any other failed conversion is raised as _com_error, which the row loops catch like a
// failed query. The number 12, for instance, comes back as "12".
CString KpAccess::TextOfValue(const _variant_t& value) {
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) return CString();
    _variant_t text;
    const HRESULT hr = VariantChangeType(&text, &value, 0, VT_BSTR);
    if (FAILED(hr)) _com_issue_error(hr);
    return CString(text.bstrVal ? (const wchar_t*)text.bstrVal : L"");
}

KpAccess::KpAccess() {
    if (FAILED(CoInitialize(nullptr))) showAccessMessage("初始化Com失败!");
}

// Copying the smart pointers adds references to the same connection, so CloseAll on either object
// closes it for both. The other object finds it closed at its next operation and reopens the file
// for itself.
KpAccess::KpAccess(const KpAccess& other)
    : m_strFileName(other.m_strFileName),
      m_strPassword(other.m_strPassword),
      m_pConnection(other.m_pConnection),
      m_pRecordset(other.m_pRecordset) {
    if (FAILED(CoInitialize(nullptr))) showAccessMessage("初始化Com失败!");
}

// CoInitialize is not called here: the target made its own call when it was constructed, and its
// destructor makes just one CoUninitialize.
KpAccess& KpAccess::operator=(const KpAccess& other) {
    m_strFileName = other.m_strFileName;
    m_strPassword = other.m_strPassword;
    m_pConnection = other.m_pConnection;
    m_pRecordset = other.m_pRecordset;
    return *this;
}

KpAccess::~KpAccess() {
    // Must come before CoUninitialize: the member smart pointers are destroyed only after this
    // body, and releasing ADO objects once COM has ended is not allowed. CloseAll leaves both
    // null, so nothing remains to release.
    CloseAll();
    CoUninitialize();
}

void KpAccess::CloseAll() {
    if (m_pConnection) {
        try {
            // A copy may share the connection and have closed it already.
            if (m_pConnection->GetState() != adStateClosed) m_pConnection->Close();
        } catch (_com_error&) {
        }
    }
    // Dropped even when Close raised an error, so the next operation starts from a new connection
    // object.
    m_pConnection = nullptr;
    m_pRecordset = nullptr;
}

int KpAccess::InitADOServer(CString fileName, CString password) {
    // A copy that shares the connection may have closed it: only an open
    // connection to the same file, in whatever letter case, is kept.
    if (m_pConnection && m_pConnection->GetState() == adStateOpen && fileName.CompareNoCase(m_strFileName) == 0)
        return 1;
    // From here every failure leaves the object closed with nothing
    // remembered: otherwise the next operation would quietly reopen the
    // file opened before, which the caller has just asked to leave.
    CloseAll();
    // The arguments are copies, so emptying the members does not disturb them, even when
    // OpenRememberedFile passed in these very members. Taking the parameters by reference would
    // wipe the name about to be opened.
    m_strFileName.Empty();
    m_strPassword.Empty();
    if (!KpStr::IsFileName(fileName)) return 0;
    if (FAILED(m_pConnection.CreateInstance(__uuidof(Connection)))) {
        m_pConnection = nullptr;
        return 0;
    }
    // Both values braced: a ";" or "}" in a folder name or a password would
    // otherwise end the value early.
    CString text;
    text.Format("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=%s;UID=sa;PWD=%s",
                (LPCSTR)baseutil::bracedConnectionValue(fileName), (LPCSTR)baseutil::bracedConnectionValue(password));
    try {
        m_pConnection->Open(_bstr_t((LPCSTR)text), L"", L"", adOptionUnspecified);
    } catch (_com_error&) {
        showAccessMessage("不能正常连接数据库..." + fileName);
        CloseAll();
        return 0;
    }
    // Remembered only once Open has succeeded, so that a reopening uses a name and password that
    // worked before.
    m_strFileName = fileName;
    m_strPassword = password;
    return 1;
}

// With the connection open, the name matches itself and the call returns 1 without touching
// anything, so operations can call it freely, even nested or inside a transaction.
int KpAccess::OpenRememberedFile() { return InitADOServer(m_strFileName, m_strPassword); }

// A scan that fails part way keeps the names read so far and returns their count.
int KpAccess::GetAllTableNames(CStringArray& names) {
    names.SetSize(0);
    if (!OpenRememberedFile()) return 0;
    try {
        m_pRecordset = m_pConnection->OpenSchema(adSchemaTables);
        while (!m_pRecordset->adoEOF) {
            CString name, type;
            name.Format("%s", (LPCSTR)TextOfValue(m_pRecordset->Fields->GetItem("TABLE_NAME")->Value));
            type.Format("%s", (LPCSTR)TextOfValue(m_pRecordset->Fields->GetItem("TABLE_TYPE")->Value));
            name.Trim();
            // The schema scan also lists views and system tables, under other type words such as
            // "VIEW".
            if (type.CompareNoCase("TABLE") == 0) names.Add(name);
            m_pRecordset->MoveNext();
        }
        m_pRecordset->Close();
    } catch (_com_error&) {
    }
    return (int)names.GetSize();
}

// The name asked for is lowercased but not trimmed, while the database's names are both, so
// callers pass it without surrounding spaces. A failed scan gives 0, just as an absent table does.
int KpAccess::IsTableInDatabase(CString name, CString type) {
    if (!OpenRememberedFile()) return 0;
    if (!m_pConnection) {
        showAccessMessage("数据库没有正常连接...");
        return 0;
    }
    name.MakeLower();
    try {
        m_pRecordset = m_pConnection->OpenSchema(adSchemaTables);
        // The Field objects follow the recordset's current row, so fetching them once is enough:
        // Value reads the new row after each MoveNext.
        const FieldPtr nameField = m_pRecordset->Fields->GetItem("TABLE_NAME");
        const FieldPtr typeField = m_pRecordset->Fields->GetItem("TABLE_TYPE");
        while (!m_pRecordset->adoEOF) {
            CString rowName, rowType;
            rowName.Format("%s", (LPCSTR)TextOfValue(nameField->Value));
            rowType.Format("%s", (LPCSTR)TextOfValue(typeField->Value));
            rowName.Trim();
            rowName.MakeLower();
            if (rowType.CompareNoCase(type) == 0 && rowName.CollateNoCase(name) == 0) return 1;
            m_pRecordset->MoveNext();
        }
        m_pRecordset->Close();
    } catch (_com_error&) {
    }
    return 0;
}

// A query of 3 rows and 2 columns gives a label of 2 titles, 3 records and the result 3. A query
// without rows still sets the label and returns 0. On an error in mid-read the result is -1, but
// the records added before it stay in the table.
int KpAccess::GetSelData(KpStTable& table, CString sql) {
    table.RemoveAll();
    sql.Trim();
    if (sql.IsEmpty()) return -1;
    if (!OpenRememberedFile()) return -1;
    int rows = 0;
    try {
        OpenRows(sql);
        FieldsPtr fields = m_pRecordset->Fields;
        const long count = fields->Count;
        KpStRecord label;
        CStringArray titles;
        for (long i = 0; i < count; ++i) titles.Add(textOfName(fields->GetItem(i)->Name));
        if (count > 0) {
            label.SetValueAr(titles);
            table.SetLableRecord(label);
        }
        while (!m_pRecordset->adoEOF) {
            CStringArray values;
            values.SetSize(count);
            for (long i = 0; i < count; ++i) values[i] = TextOfValue(fields->GetItem(i)->Value);
            KpStRecord record;
            record.SetValueAr(values);
            table.AddValueRecord(record);
            m_pRecordset->MoveNext();
            ++rows;
        }
        m_pRecordset->Close();
    } catch (_com_error&) {
        return -1;
    }
    return rows;
}

int KpAccess::GetSelData(CStringArray& names, std::vector<std::vector<_variant_t>>& rows, CString sql) {
    names.SetSize(0);
    rows.clear();
    sql.Trim();
    if (sql.IsEmpty()) return -1;
    if (!OpenRememberedFile()) return -1;
    try {
        OpenRows(sql);
        FieldsPtr fields = m_pRecordset->Fields;
        const long count = fields->Count;
        std::vector<FieldPtr> columns;
        for (long i = 0; i < count; ++i) {
            columns.push_back(fields->GetItem(i));
            names.Add(textOfName(columns.back()->Name));
        }
        while (!m_pRecordset->adoEOF) {
            std::vector<_variant_t> row;
            row.reserve((size_t)count);
            for (const FieldPtr& column : columns) row.push_back(column->Value);
            rows.push_back(std::move(row));
            m_pRecordset->MoveNext();
        }
        m_pRecordset->Close();
    } catch (_com_error&) {
        // Rows read before the error are discarded, so -1 comes with both outputs empty.
        names.SetSize(0);
        rows.clear();
        return -1;
    }
    return (int)rows.size();
}

// Throws instead of returning a result, so callers keep it inside their try block.
void KpAccess::OpenRows(const CString& sql) {
    // A new object for each query, because Open fails on a recordset that is still open.
    m_pRecordset = nullptr;
    if (FAILED(m_pRecordset.CreateInstance(__uuidof(Recordset)))) _com_issue_error(E_FAIL);
    // The flag true makes the variant take its own reference to the connection, which it releases
    // when destroyed; without it the connection would lose a reference it still needs.
    m_pRecordset->Open(_variant_t((LPCSTR)sql), _variant_t((IDispatch*)m_pConnection.GetInterfacePtr(), true),
                       adOpenForwardOnly, adLockReadOnly, adCmdText);
}

// The result counts rows, not values: 2 rows of 3 columns fill the array with 6 values and return
// 2.
int KpAccess::GetSelData(CStringArray& values, CString sql) {
    values.SetSize(0);
    sql.Trim();
    if (sql.IsEmpty()) return -1;
    if (!OpenRememberedFile()) return -1;
    KpStTable table;
    const int rows = GetSelData(table, sql);
    if (rows == -1) return -1;
    for (int r = 0; r < table.GetTableLogicSize(); ++r) {
        CStringArray record;
        table.GetValueRecord(record, r);
        values.Append(record);
    }
    return rows;
}

// The result is the query's row count, not the list's length: one column holding a, b, a leaves a
// and b in the list and returns 3. Find compares exactly, so values differing only in letter case
// are both kept.
int KpAccess::GetSelData(CStringList& values, CString sql) {
    values.RemoveAll();
    sql.Trim();
    if (sql.IsEmpty()) return -1;
    if (!OpenRememberedFile()) return -1;
    CStringArray all;
    const int rows = GetSelData(all, sql);
    if (rows == -1) return -1;
    for (int i = 0; i < (int)all.GetSize(); ++i)
        if (!values.Find(all[i])) values.AddTail(all[i]);
    return rows;
}

// 1 means the statement raised no error, even if it changed no row.
int KpAccess::ExecuteSQL(CString sql) {
    sql.Trim();
    if (sql.IsEmpty()) return 0;
    if (!OpenRememberedFile()) return 0;
    _CommandPtr command;
    if (FAILED(command.CreateInstance(__uuidof(Command)))) return 0;
    if (!m_pConnection) {
        showAccessMessage("数据库没有正常连接...");
        return 0;
    }
    try {
        command->ActiveConnection = m_pConnection.GetInterfacePtr();
        command->CommandText = _bstr_t((LPCSTR)sql);
        command->CommandType = adCmdText;
        m_pRecordset = command->Execute(nullptr, nullptr, kStatementOptions);
    } catch (_com_error&) {
        return 0;
    }
    return 1;
}

// Until the matching end, the object must stay on this connection: CloseAll, or InitADOServer with
// another file, drops it and the transaction with it.
int KpAccess::BeginTrans() {
    if (!OpenRememberedFile()) return 0;
    try {
        m_pConnection->BeginTrans();
    } catch (_com_error&) {
        return 0;
    }
    return 1;
}

// Both ends need the connection that began the transaction: a closed one
// has ended it already, and reopening the file would start afresh.
int KpAccess::CommitTrans() {
    if (!m_pConnection || m_pConnection->GetState() != adStateOpen) return 0;
    try {
        m_pConnection->CommitTrans();
    } catch (_com_error&) {
        return 0;
    }
    return 1;
}

int KpAccess::RollbackTrans() {
    if (!m_pConnection || m_pConnection->GetState() != adStateOpen) return 0;
    try {
        m_pConnection->RollbackTrans();
    } catch (_com_error&) {
        return 0;
    }
    return 1;
}

// The result is trimmed, which TextOfValue's is not, and a null has no branch of its own: a
// conversion that fails raises _com_error to the caller.
CString KpAccess::GetStringByVAR(_variant_t value) {
    CString text = (LPCSTR)_bstr_t(value);
    text.Trim();
    return text;
}

void KpAccess::DisplayADOException(_com_error&) {}
