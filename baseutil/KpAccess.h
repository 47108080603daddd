// KpAccess: the suite's one path to its Access databases (equipment, cables,
// conduits, luminaires, lamps, illuminance standards, intensity curves). An
// object opens one database file with InitADOServer and remembers it, so
// that every later operation reopens that file when the connection was
// closed; the illuminance modules keep one object per file for their whole
// life, because opening a connection is slow.
//
// Queries deliver their rows as a KpStTable, as a flat CStringArray, as a
// CStringList of distinct values, or straight into a list control, combo
// box or list box. The structure operations read the columns of a table and
// add a record, create, copy and drop tables.
//
// Failures are results: 0, or -1 for the queries. Only three situations
// show a message: COM cannot start, the database cannot be opened, and no
// connection object after a successful open. Each object initialises COM
// for the thread that makes it and ends it when it is destroyed.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <vector>

#include "KpStTable.h"
#include "KpStTableField.h"
#include "adodb.h"
#include "baseutil_export.h"

// The window controls of the query forms that fill them (KpAccessControls.cpp).
class CListCtrl;
class CComboBox;
class CListBox;

class BASEUTIL_API KpAccess {
public:
    KpAccess();
    // A copy shares the connection and the recordset and initialises COM
    // once more, so that every object ends COM exactly once.
    KpAccess(const KpAccess& other);
    KpAccess& operator=(const KpAccess& other);
    virtual ~KpAccess();

    // Closes and drops the connection and drops the recordset; the file
    // name stays, so the next operation reopens it.
    void CloseAll();
    // 1 when the file is open afterwards. The same file in another letter
    // case keeps the open connection, whatever the password. A failed open
    // leaves the object closed with no file remembered.
    int InitADOServer(CString fileName, CString password);

    // 1 when the text can name a table or column in this class's
    // statements: not empty and without a square bracket, a quotation mark,
    // a semicolon or a control character (whole GBK characters are read,
    // so a trail byte is no bracket). Every operation on a table refuses
    // any other name; a dialog checks a name with it where it is typed, so
    // that a table it makes can also be dropped again.
    static int IsTableName(CString name);

    // The user tables of the database (no views, no system tables).
    int GetAllTableNames(CStringArray& names);
    // 1 when an object of that name and type ("TABLE") exists, names
    // compared without regard to case.
    int IsTableInDatabase(CString name, CString type);

    // Every form empties its target first and returns the number of rows
    // the query gave, or -1 (blank query, no database, a failing query).
    // A null value gives the empty text.
    int GetSelData(KpStTable& table, CString sql);         // label = field names, one record per row
    int GetSelData(CStringArray& values, CString sql);     // every value, row after row
    int GetSelData(CListCtrl& list, CString sql);          // one item per row, as many columns as the header has
    int GetSelData(CComboBox& combo, CString sql);         // distinct values, in order
    int GetSelData(CListBox& list, CString sql);           // distinct values, in order
    int GetSelData(CStringList& values, CString sql);      // distinct values, in order
    // The field names, and every row with its values as the database gives
    // them: a number stays a number, a null stays null, a text column's
    // value is its text. For readers of numeric tables, which would
    // otherwise turn every number into text and read it back.
    int GetSelData(CStringArray& names, std::vector<std::vector<_variant_t>>& rows, CString sql);

    // The text every form above gives a value: empty for a null, else the
    // variant-to-text conversion, not trimmed. A value without a text form
    // (a picture) raises the conversion's COM error.
    static CString TextOfValue(const _variant_t& value);

    // 1 when the statement ran.
    int ExecuteSQL(CString sql);

    // A transaction over the statements that follow, so that a writer of
    // several rows leaves all of them or none: 1 when it began, was
    // committed or was rolled back. A transaction begun inside another is
    // nested; each level ends on its own.
    int BeginTrans();
    int CommitTrans();
    int RollbackTrans();

    // The column names of a table: 1 when they were read, else 0.
    int GetTableStructInfo(CStringArray& names, CString table);
    // The column descriptions of a table, appended to the array: 1 when the
    // table exists and was read, else 0.
    int GetTableStructInfo(CArray<KpStTableField, KpStTableField&>& fields, CString table);
    // Adds one record, value i into the column named by name i; a blank
    // value leaves the column at its default. Fewer values than names is
    // refused with a message.
    int AddRecordToTable(CString table, CStringArray& names, CStringArray& values);
    int DeleteTable(CString table);
    // A new table with the template's columns and rows.
    int CreateTableFromTemplet(CString newTable, CString templet);
    // A new table from column descriptions; columns of an unknown type word
    // are left out.
    int CreateTable(CString table, CArray<KpStTableField, KpStTableField&>& fields);
    // A copy of a table under a new name: with a condition (a clause of the
    // caller's own SQL, such as a WHERE clause; never user input) only the
    // rows it selects; with the flag set, emptied so that only the
    // structure remains.
    int CopyTableStructInfo(CString source, CString newTable, int emptyCopy, const char* condition);

private:
    // The opening step of every operation: the remembered file, reopened
    // when the connection was closed.
    int OpenRememberedFile();
    // Opens the query's rows for one pass into m_pRecordset (throws _com_error).
    void OpenRows(const CString& sql);
    CString GetStringByVAR(_variant_t value);
    void DisplayADOException(_com_error& e);

    CString m_strFileName;         // the file last opened successfully; kept after CloseAll
    CString m_strPassword;         // the password given with it
    _ConnectionPtr m_pConnection;  // the open connection, or null
    _RecordsetPtr m_pRecordset;    // the recordset of the last query, statement or schema scan
};
