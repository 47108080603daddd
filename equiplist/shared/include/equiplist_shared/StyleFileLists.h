// What the style files of the material tables have in common ("KpMtbStyle.ini"
// of the drawing tables, "equipsheet.ini" of the Excel tables): one list
// section per style class (key "材料表样式", each name followed by "$",
// the newest first), one section per style named class + "_" + name, the
// key "表格用途" of each style, the numbered keys "组合字段N" of the
// combined fields, and the field lists of the section "字段值". The
// libraries differ in the keys of a style and in how they tell the user
// what is missing: a message sink says it.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "equiplist_shared/shared_marks.h"

class KpIniFileBatch;

EQUIPLIST_SHARED_BEGIN

namespace stylefile {

// Tells the user one message (the command line, a message box).
typedef void (*MessageSink)(const CString& text);

extern const char* const kListKey;      // "材料表样式"
extern const char* const kTableUseKey;  // "表格用途"
extern const char* const kTecParamCount;  // "技术参数"

CString Section(const CString& styleClass, const CString& styleName);
// "组合字段" and the column number from 1.
CString CombinedKey(int column);
// Every item followed by "$".
CString JoinWithDollars(const CStringArray& items);
// The "$"-separated items of a text (trimmed first); none for "".
int SplitList(CStringArray& out, CString text);
// The index of the name in the list, letter case not counted (the profile
// functions find sections that way), -1 when absent.
int FindName(const CStringArray& names, const CString& name);
bool FileExists(const CString& file);

// The style names of a class: 0 for an empty file or class; "配置文件:%s不存在!"
// for a missing file and "样式名称为空." for an empty list, told to the sink.
int ReadNames(CStringArray& names, const CString& file, const CString& styleClass,
              MessageSink say);
// The same, also split by table use (0, 1, 2); the count of all.
int ReadNamesByUse(CStringArray& all, CStringArray& equipment, CStringArray& material,
                   CStringArray& cable, const CString& file, const CString& styleClass,
                   MessageSink say);
// Only the names of one table use.
int ReadNamesOfUse(CStringArray& names, const CString& file, const CString& styleClass, int use,
                   MessageSink say);
// The list of the class with the name in front unless it is listed; the
// list key written. The list as it is now into names.
void ListName(CStringArray& names, const CString& file, const CString& styleClass,
              const CString& styleName, MessageSink say);
// Removes a style from its class's list and its section: 1, or 0 with the
// message of what is missing ("样式文件,或样式名称为空.", "样式文件%s中没有%s类型
// 的样式.", "样式文件%s中没有%s这个样式."). The file is rewritten whole or
// left as it was: a list that cannot be written keeps the section too.
int DeleteStyle(const CString& file, const CString& styleClass, const CString& styleName,
                MessageSink say);
// Ends a style's save, written inside the batch of its file: 1 when the
// file was replaced, else 0 and "样式文件%s保存失败(...)" told to the sink.
int CommitStyle(KpIniFileBatch& batch, const CString& file, const CString& styleName, MessageSink say);
// The combined-field keys of an earlier save beyond the columns emptied
// (those 1 up to its count that the section holds), then the count and the
// stored forms of the columns, from column 1, written.
void WriteCombinedFields(const CString& file, const CString& section, const CStringArray& storedForms);
// The same for the combined-field lists of a style's columns.
template <class Columns>
void WriteCombinedColumns(const CString& file, const CString& section, const Columns& columns) {
    CStringArray stored;
    for (INT_PTR i = 0; i < columns.GetSize(); ++i) stored.Add(columns[i].GetCmbParam(1));
    WriteCombinedFields(file, section, stored);
}

// The field lists of the section "字段值": the names a key word adds, the
// fixed texts that may go between fields, and the names offered for a
// table use with the key word's names after them.
int ReadClassFields(CStringArray& names, const CString& file, const CString& keyWord);
int ReadFixedTexts(CStringArray& texts, const CString& file, const CString& keyWord);
int ReadPurposeFields(CStringArray& names, const CString& file, const CString& keyWord, int use);

}  // namespace stylefile

EQUIPLIST_SHARED_END
