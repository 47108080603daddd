// KpAccess: the operations on the structure of tables - their columns, one
// new record, and tables dropped, created from descriptions and copied
// from a template or another table.
//
// A name goes into a statement only in brackets, and only after
// isStatementName has let it pass, so that no name can end its brackets
// and bring a statement of its own.
#include "KpAccess.h"
#include "access_support.h"

using baseutil::isStatementName;

namespace {

// A record begun with AddNew and not to be stored: cancelled, so that the
// recordset can be closed without a trace of it.
void abandonRecord(const _RecordsetPtr& recordset) {
    if (!recordset) return;
    try {
        if (recordset->EditMode != adEditNone) recordset->CancelUpdate();
        if (recordset->State != adStateClosed) recordset->Close();
    } catch (_com_error&) {
    }
}

}  // namespace

int KpAccess::IsTableName(CString name) { return !name.IsEmpty() && isStatementName(name) ? 1 : 0; }

int KpAccess::GetTableStructInfo(CStringArray& names, CString table) {
    names.SetSize(0);
    if (!isStatementName(table)) return 0;
    if (!OpenRememberedFile()) return 0;
    try {
        m_pRecordset = nullptr;
        if (FAILED(m_pRecordset.CreateInstance(__uuidof(Recordset)))) return 0;
        CString sql;
        sql.Format("select top 1 * from [%s]", (LPCSTR)table);
        m_pRecordset->Open(_variant_t((LPCSTR)sql), _variant_t((IDispatch*)m_pConnection.GetInterfacePtr(), true),
                           adOpenForwardOnly, adLockReadOnly, adCmdText);
        FieldsPtr fields = m_pRecordset->Fields;
        for (long i = 0; i < fields->Count; ++i) {
            const _bstr_t name = fields->GetItem(i)->Name;
            CString text((const wchar_t*)name ? (const wchar_t*)name : L"");
            text.Trim();
            names.Add(text);
        }
        m_pRecordset->Close();
    } catch (_com_error&) {
        // The names read so far stay, but the caller learns that the list
        // is not the table's.
        return 0;
    }
    return 1;
}

int KpAccess::GetTableStructInfo(CArray<KpStTableField, KpStTableField&>& fields, CString table) {
    if (!OpenRememberedFile()) return 0;
    if (!IsTableInDatabase(table, "TABLE")) return 0;
    try {
        m_pRecordset = nullptr;
        if (FAILED(m_pRecordset.CreateInstance(__uuidof(Recordset)))) return 0;
        m_pRecordset->Open(_variant_t((LPCSTR)table), _variant_t((IDispatch*)m_pConnection.GetInterfacePtr(), true),
                           adOpenForwardOnly, adLockReadOnly, adCmdTable);
        FieldsPtr columns = m_pRecordset->Fields;
        for (long i = 0; i < columns->Count; ++i) {
            FieldPtr column = columns->GetItem(i);
            const _bstr_t name = column->Name;
            // Nullability and key are not read: every description keeps
            // the record's defaults for them.
            KpStTableField field;
            field.m_strFieldName = CString((const wchar_t*)name ? (const wchar_t*)name : L"");
            field.m_strFieldName.Trim();
            field.m_strFieldType = baseutil::typeWordOfAdoType(column->Type);
            field.m_nFieldSize = (int)column->DefinedSize;
            fields.Add(field);
        }
        m_pRecordset->Close();
    } catch (_com_error&) {
        return 0;
    }
    return 1;
}

int KpAccess::AddRecordToTable(CString table, CStringArray& names, CStringArray& values) {
    if (!isStatementName(table)) return 0;
    if (!OpenRememberedFile()) return 0;
    if (values.GetSize() < names.GetSize()) {
        baseutil::showAccessMessage("数据类型不匹配，向表中添加数据失败!");
        return 0;
    }
    m_pRecordset = nullptr;
    if (FAILED(m_pRecordset.CreateInstance(__uuidof(Recordset)))) return 0;
    try {
        CString sql;
        sql.Format("select * from [%s]", (LPCSTR)table);
        m_pRecordset->Open(_variant_t((LPCSTR)sql), _variant_t((IDispatch*)m_pConnection.GetInterfacePtr(), true),
                           adOpenDynamic, adLockOptimistic, adCmdUnspecified);
        m_pRecordset->AddNew();
        for (int i = 0; i < (int)names.GetSize(); ++i) {
            // Trimmed for the database only: the caller's values stay as given.
            CString value = values[i];
            value.Trim();
            if (value.IsEmpty()) continue;
            m_pRecordset->PutCollect(_variant_t((LPCSTR)names[i]), _variant_t((LPCSTR)value));
        }
        m_pRecordset->Update();
        m_pRecordset->Close();
    } catch (_com_error&) {
        abandonRecord(m_pRecordset);
        return 0;
    } catch (CException* e) {
        e->Delete();
        abandonRecord(m_pRecordset);
        baseutil::showAccessMessage("数据类型不匹配，向表中添加数据失败!");
        return 0;
    }
    return 1;
}

int KpAccess::DeleteTable(CString table) {
    if (!isStatementName(table)) return 0;
    if (!OpenRememberedFile()) return 0;
    if (!IsTableInDatabase(table, "TABLE")) return 0;
    CString sql;
    sql.Format("DROP TABLE [%s]", (LPCSTR)table);
    return ExecuteSQL(sql);
}

int KpAccess::CreateTableFromTemplet(CString newTable, CString templet) {
    templet.Trim();
    if (templet.IsEmpty()) return 0;
    newTable.Trim();
    if (newTable.IsEmpty()) return 0;
    if (!isStatementName(newTable) || !isStatementName(templet)) return 0;
    if (!OpenRememberedFile()) return 0;
    if (IsTableInDatabase(newTable, "TABLE")) return 0;
    if (!IsTableInDatabase(templet, "TABLE")) return 0;
    CString sql;
    sql.Format("select * into [%s] from [%s]", (LPCSTR)newTable, (LPCSTR)templet);
    return ExecuteSQL(sql);
}

int KpAccess::CreateTable(CString table, CArray<KpStTableField, KpStTableField&>& fields) {
    CString sql;
    if (!baseutil::createTableStatement(table, fields, &sql)) return 0;
    if (!OpenRememberedFile()) return 0;
    if (IsTableInDatabase(table, "TABLE")) return 0;
    return ExecuteSQL(sql);
}

int KpAccess::CopyTableStructInfo(CString source, CString newTable, int emptyCopy, const char* condition) {
    source.Trim();
    if (source.IsEmpty()) return 0;
    newTable.Trim();
    if (newTable.IsEmpty()) return 0;
    if (!isStatementName(source) || !isStatementName(newTable)) return 0;
    if (!OpenRememberedFile()) return 0;
    if (IsTableInDatabase(newTable, "TABLE")) return 0;
    if (!IsTableInDatabase(source, "TABLE")) return 0;
    CString sql;
    if (condition)
        sql.Format("select * into [%s] from [%s] %s", (LPCSTR)newTable, (LPCSTR)source, condition);
    else
        sql.Format("select * into [%s] from [%s]", (LPCSTR)newTable, (LPCSTR)source);
    int result = ExecuteSQL(sql);
    if (result && emptyCopy) {
        sql.Format("delete from [%s]", (LPCSTR)newTable);
        result = ExecuteSQL(sql);
    }
    return result;
}
