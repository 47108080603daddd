// The style editor's lists of "styledesk.ini"; see editor_lists.h.
#include "styledesk/records/editor_lists.h"

#include "KpIniFile.h"
#include "KpStr.h"

// Supplies the editor's choice lists from an ini file, falling back on lists built into the code.
// readList fetches the raw "#"-separated text, and SplitEditorList turns it into entries. The
// public readers combine the two for one key each, and nothing is cached between calls.
const char kStyleDeskIniSection[] = "回路绘制样式";
const char kElementTypeListKey[] = "元件型号";
const char kCircuitLabelItemsKey[] = "回路标注";
const char kDefaultElementTypeList[] =
    "回路标注#自动开关#漏电开关#电度表#熔断器#互感器#短接线#刀开关#负荷开关#热继电器#";
const char kDefaultCircuitLabelItems[] =
    "空格#用途#cosΦ#需用系数#回路负荷#相序#管槽规格#管槽材料#敷设#线路规格#线路型号#回路编号#";

namespace {

CString readList(const CString& iniFile, const char* key, const char* builtIn) {
    CString list = KpIniFile::ReadKey(kStyleDeskIniSection, key, builtIn, iniFile);
    // The reader's default covers a missing key; this second test covers a value of blanks only. A
    // lone "#" passes as text and later splits into no entries.
    list.Trim();
    return list.IsEmpty() ? CString(builtIn) : list;
}

}  // namespace

CString StyleDeskIniFile(const CString& textFolder) { return textFolder + "styledesk.ini"; }

int SplitEditorList(const CString& list, CStringArray& entries) {
    entries.RemoveAll();
    CStringArray pieces;
    KpStr::SplitStrBySymbol(pieces, list, "#");
    // Dropping empty pieces means "空格##用途#" gives 2 entries, and the closing "#" adds none.
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        if (!pieces[i].IsEmpty()) entries.Add(pieces[i]);
    return (int)entries.GetSize();
}

CString ReadElementTypeList(const CString& iniFile) {
    return readList(iniFile, kElementTypeListKey, kDefaultElementTypeList);
}

CString ReadCircuitLabelItemList(const CString& iniFile) {
    return readList(iniFile, kCircuitLabelItemsKey, kDefaultCircuitLabelItems);
}

int ReadElementTypes(CStringArray& types, const CString& iniFile) {
    return SplitEditorList(ReadElementTypeList(iniFile), types);
}

int ReadCircuitLabelItems(CStringArray& items, const CString& iniFile) {
    return SplitEditorList(ReadCircuitLabelItemList(iniFile), items);
}
