// The lists that the style editor offers, from "styledesk.ini" in the text
// folder: section "回路绘制样式", key "元件型号" (the element types that get
// a label format of their own, the first, "回路标注", standing for the
// circuit label) and key "回路标注" (the circuit values offered as label
// items of circuit labels and table rows). Each is a list of entries, each
// followed by "#". The file ships with the suite and is only read: a
// missing file, key or value gives the built-in list, and the keys are read
// again each time a dialog needs them, so that an edit to the file shows at
// the next dialog.
#pragma once

#include <afx.h>
#include <afxcoll.h>

extern const char kStyleDeskIniSection[];      // "回路绘制样式"
extern const char kElementTypeListKey[];       // "元件型号"
extern const char kCircuitLabelItemsKey[];     // "回路标注"
extern const char kDefaultElementTypeList[];   // "回路标注#自动开关#...#热继电器#"
extern const char kDefaultCircuitLabelItems[]; // "空格#用途#cosΦ#...#回路编号#"

// The text folder followed by "styledesk.ini".
CString StyleDeskIniFile(const CString& textFolder);

// The entries of a "#"-separated list: each trimmed, the empty ones
// dropped, in list order. The count.
int SplitEditorList(const CString& list, CStringArray& entries);

// The list text of one key, or its built-in list when the key is missing
// or empty.
CString ReadElementTypeList(const CString& iniFile);
CString ReadCircuitLabelItemList(const CString& iniFile);

// The entries of those lists (SplitEditorList); the count.
int ReadElementTypes(CStringArray& types, const CString& iniFile);
int ReadCircuitLabelItems(CStringArray& items, const CString& iniFile);
