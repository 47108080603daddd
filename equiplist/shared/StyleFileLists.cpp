// The style files' common keys and lists; see StyleFileLists.h.
#include "equiplist_shared/StyleFileLists.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "KpIniFile.h"
#include "KpIniFileBatch.h"
#include "KpStr.h"
#include "equiplist_shared/TableTexts.h"

namespace stylefile {

// Keeps styles in an INI file in which each style class has a section listing its style names,
// every name followed by "$", and each style has a section of its own named after class and style.
// The readers turn such lists into string arrays, sort names by table use, and fall back on
// built-in field lists where the file offers none. Writers change the list and the style's
// section, and a KpIniFileBatch makes several writes take effect together at its Commit. Problems
// reach the user through the caller's MessageSink, while the return value tells only a count or 1
// and 0.
const char* const kListKey = "材料表样式";
const char* const kTableUseKey = "表格用途";
const char* const kTecParamCount = "技术参数";

namespace {

const char* const kFieldSection = "字段值";
const char* const kCombinedKey = "组合字段";

// The field lists offered for each table use, and their defaults.
struct PurposeList {
    const char* key;
    const char* defaults;
};
const PurposeList kEquipmentFields = {"设备表", "序号$名称$编号$符号$型号$规格$数量$单位$单重$总重$备注$"};
const PurposeList kMaterialFields = {"材料表", "序号$名称$符号$型号$规格$材料$数量$单位$单重$总重$备注$"};
const PurposeList kCableFields = {"电缆导线表",
                                  "电缆编号$电缆型号$电缆规格$始端设备名称$终端设备名称$安装单位$备用芯数$芯数x截面$"
                                  "回路编号$材料$长度$单位$单重$总重$"};
const char* const kDefaultFixedTexts = ",$;$+$-$_$($)$[$]${$}$";

void sayFormatted(MessageSink say, const char* format, const CString& first, const CString& second = CString()) {
    CString message;
    message.Format(format, first.GetString(), second.GetString());
    say(message);
}

}  // namespace

CString Section(const CString& styleClass, const CString& styleName) { return styleClass + "_" + styleName; }

// Columns count from 1 here, while the array of stored forms counts from 0: element 0 is written
// under "组合字段1".
CString CombinedKey(int column) {
    CString key;
    key.Format("%s%d", kCombinedKey, column);
    return key;
}

CString JoinWithDollars(const CStringArray& items) {
    CString text;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) text += items[i] + "$";
    return text;
}

// A blank text gives an empty list rather than one empty name, so callers can take 0 to mean that
// nothing is stored.
int SplitList(CStringArray& out, CString text) {
    text.Trim();
    out.RemoveAll();
    if (text.IsEmpty()) return 0;
    return KpStr::SplitStrBySymbol(out, text, "$");
}

int FindName(const CStringArray& names, const CString& name) { return KpStr::FindStrInStrArr(names, name, 0); }

bool FileExists(const CString& file) {
    CFileFind finder;
    return !file.IsEmpty() && finder.FindFile(file);
}

// An empty file name or class gives 0 without a message; a missing file or a blank list gives 0
// and says why. The array is emptied first, so no names of an earlier call remain.
int ReadNames(CStringArray& names, const CString& file, const CString& styleClass, MessageSink say) {
    names.RemoveAll();
    if (file.IsEmpty() || styleClass.IsEmpty()) return 0;
    if (!FileExists(file)) {
        sayFormatted(say, "配置文件:%s不存在!", file);
        return 0;
    }
    CString list = KpIniFile::ReadKey(styleClass, kListKey, CString(), file);
    list.Trim();
    if (list.IsEmpty()) {
        say("样式名称为空.");
        return 0;
    }
    return SplitList(names, list);
}

// The use numbers are 0 for equipment, 1 for material and 2 for cable. A style without the key
// reads as 0 and so lands among the equipment styles.
int ReadNamesByUse(CStringArray& all, CStringArray& equipment, CStringArray& material, CStringArray& cable,
                   const CString& file, const CString& styleClass, MessageSink say) {
    equipment.RemoveAll();
    material.RemoveAll();
    cable.RemoveAll();
    ReadNames(all, file, styleClass, say);
    CStringArray* byUse[] = {&equipment, &material, &cable};
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        const int use = KpIniFile::ReadKey(Section(styleClass, all[i]), kTableUseKey, 0, file);
        // The range check keeps a wrong number in the file from indexing past byUse; a style with
        // use 7, say, appears in the full list only.
        if (use >= 0 && use <= 2) byUse[use]->Add(all[i]);
    }
    return (int)all.GetSize();
}

int ReadNamesOfUse(CStringArray& names, const CString& file, const CString& styleClass, int use, MessageSink say) {
    CStringArray all;
    ReadNames(all, file, styleClass, say);
    names.RemoveAll();
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (KpIniFile::ReadKey(Section(styleClass, all[i]), kTableUseKey, 0, file) == use) names.Add(all[i]);
    return (int)names.GetSize();
}

// A name not yet listed goes to the front. When the file or its list is missing, the list written
// holds this one name.
void ListName(CStringArray& names, const CString& file, const CString& styleClass, const CString& styleName,
              MessageSink say) {
    ReadNames(names, file, styleClass, say);
    if (FindName(names, styleName) < 0) names.InsertAt(0, styleName);
    KpIniFile::WriteKey(styleClass, kListKey, JoinWithDollars(names), file);
}

int DeleteStyle(const CString& file, const CString& styleClass, const CString& styleName, MessageSink say) {
    if (styleClass.IsEmpty() || styleName.IsEmpty()) {
        say("样式文件,或样式名称为空.");
        return 0;
    }
    CStringArray names;
    if (ReadNames(names, file, styleClass, say) == 0) {
        sayFormatted(say, "样式文件%s中没有%s类型的样式.", file, styleClass);
        return 0;
    }
    const int listed = FindName(names, styleName);
    if (listed < 0) {
        sayFormatted(say, "样式文件%s中没有%s这个样式.", file, styleName);
        return 0;
    }
    // The section was made with the listed spelling.
    const CString section = Section(styleClass, names[listed]);
    // The section name has to be taken before this removal, since afterwards the index stands for
    // the next name or for none.
    names.RemoveAt(listed);
    // The list and the section go in one replacement of the file, or
    // neither does.
    KpIniFileBatch batch(file);
    KpIniFile::WriteKey(styleClass, kListKey, JoinWithDollars(names), file);
    KpIniFile::DeleteSeg(file, section);
    if (batch.Commit()) return 1;
    CString message;
    message.Format("样式文件%s保存失败(%s), 原文件未被改动, 样式%s没有删除.", file.GetString(),
                   batch.FailureReason().GetString(), styleName.GetString());
    say(message);
    return 0;
}

// The caller makes its writes while the batch is open and ends with this call; a failed commit is
// reported with the batch's reason and gives 0.
int CommitStyle(KpIniFileBatch& batch, const CString& file, const CString& styleName, MessageSink say) {
    if (batch.Commit()) return 1;
    CString message;
    message.Format("样式文件%s保存失败(%s), 原文件未被改动, 样式%s没有保存.", file.GetString(),
                   batch.FailureReason().GetString(), styleName.GetString());
    say(message);
    return 0;
}

namespace {

// The column numbers N of the keys "组合字段N" the section holds, as the
// profile functions find them (the number written as CombinedKey writes it).
std::vector<int> storedCombinedColumns(const CString& file, const CString& section) {
    std::vector<char> keys(4096);
    for (;;) {
        const DWORD size = (DWORD)keys.size();
        const DWORD n = GetPrivateProfileStringA(section, nullptr, "", keys.data(), size, file);
        // With no key name given, the call returns all key names, each ended by a zero, and a list
        // that does not fit returns size - 2. For 4096 bytes, 4094 therefore means cut, and the
        // buffer doubles until the list fits or the size reaches 2^30.
        if (n < size - 2 || size >= (1u << 30)) break;
        keys.resize(keys.size() * 2);  // the list was cut: read it whole
    }
    std::vector<int> columns;
    const size_t head = std::strlen(kCombinedKey);
    for (const char* key = keys.data(); *key; key += std::strlen(key) + 1) {
        if (std::strncmp(key, kCombinedKey, head) != 0) continue;
        const int column = std::atoi(key + head);
        // Writing the number back rejects other spellings: "组合字段03" reads as 3, but CombinedKey
        // gives "组合字段3", so it is passed over, as is "组合字段3x".
        if (column > 0 && CombinedKey(column) == key) columns.push_back(column);
    }
    return columns;
}

}  // namespace

void WriteCombinedFields(const CString& file, const CString& section, const CStringArray& storedForms) {
    // The columns of an earlier save are emptied, so that a style with
    // fewer columns leaves no old fields behind to be read. Only the keys
    // the section holds are: the count stored beside them says how many an
    // earlier save wrote, and a count the file has wrong (two thousand
    // million) must not become as many keys.
    const int oldCount = KpIniFile::ReadKey(section, kTecParamCount, 0, file);
    // The old count must be read before the new one replaces it below. With 5 columns before and 3
    // now, the keys 4 and 5 are emptied if the section holds them, and a key 9 is left alone.
    const int newCount = (int)storedForms.GetSize();
    for (int column : storedCombinedColumns(file, section))
        if (column > newCount && column <= oldCount) KpIniFile::WriteKey(section, CombinedKey(column), CString(), file);
    KpIniFile::WriteKey(section, kTecParamCount, newCount, file);
    for (INT_PTR i = 0; i < storedForms.GetSize(); ++i)
        KpIniFile::WriteKey(section, CombinedKey((int)i + 1), storedForms[i], file);
}

int ReadClassFields(CStringArray& names, const CString& file, const CString& keyWord) {
    names.RemoveAll();
    if (!FileExists(file)) return 0;
    return SplitList(names, KpIniFile::ReadKey(kFieldSection, keyWord, CString(), file));
}

int ReadFixedTexts(CStringArray& texts, const CString& file, const CString& keyWord) {
    texts.RemoveAll();
    CString list;
    if (FileExists(file))
        list = KpIniFile::ReadKey(kFieldSection, keyWord + "_固定字段", CString(kDefaultFixedTexts), file);
    list.Trim();
    // Reached for a missing file as well as for a key that is present but blank, so the default
    // texts serve in both cases.
    if (list.IsEmpty()) list = kDefaultFixedTexts;
    return SplitList(texts, list);
}

int ReadPurposeFields(CStringArray& names, const CString& file, const CString& keyWord, int use) {
    names.RemoveAll();
    // Any use other than 1 and 2 takes the equipment fields.
    const PurposeList& purpose = use == 1 ? kMaterialFields : use == 2 ? kCableFields : kEquipmentFields;
    CString list;
    if (FileExists(file)) list = KpIniFile::ReadKey(kFieldSection, purpose.key, CString(), file);
    list.Trim();
    if (list.IsEmpty()) list = purpose.defaults;
    SplitList(names, list);
    CStringArray extra;
    ReadClassFields(extra, file, keyWord);
    // The class's own fields follow the purpose's fields. AddStrNoRepeat compares them trimmed and
    // upper-cased, so "abc" is not added beside "ABC", and the spelling already in the list stays.
    for (INT_PTR i = 0; i < extra.GetSize(); ++i)
        if (!extra[i].IsEmpty()) AddStrNoRepeat(names, extra[i]);
    return (int)names.GetSize();
}

}  // namespace stylefile
