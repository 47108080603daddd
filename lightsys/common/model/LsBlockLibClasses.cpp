// The block class file and its configuration; see LsBlockLibClasses.h.
#include "lightsys/model/LsBlockLibClasses.h"

#include <windows.h>

#include "lightsys/model/LsSystemQuery.h"
#include "vaelmor/codepage.h"

LsBlockLibItem::LsBlockLibItem() : tail("1") {}
LsBlockLibItem::~LsBlockLibItem() = default;

LsBlockLibClass::LsBlockLibClass() { items.SetSize(0, 16); }

LsBlockLibClass::LsBlockLibClass(const LsBlockLibClass& other) : LsBlockLibClass() { *this = other; }

LsBlockLibClass& LsBlockLibClass::operator=(const LsBlockLibClass& other) {
    if (this == &other) return *this;
    name = other.name;
    items.Copy(other.items);
    libraryFile = other.libraryFile;
    return *this;
}

LsBlockLibClass::~LsBlockLibClass() = default;

LsBlockLibClasses::LsBlockLibClasses() { classes.SetSize(0, 8); }
LsBlockLibClasses::~LsBlockLibClasses() = default;

namespace {

// The block code of an item line, split at its last character: the item
// keeps the code without it as its prefix, and the character on its own.
// The last character is a whole one, so a code ending in a Chinese
// character gives up both its bytes.
void splitBlockCode(const CString& code, LsBlockLibItem& item) {
    const size_t lastStart = vaelmor::gbkLastCharStart(std::string_view(code, (size_t)code.GetLength()));
    const int last = lastStart == std::string_view::npos ? -1 : (int)lastStart;
    if (last < 0) {
        item.blockPrefix.Empty();
        item.tail.Empty();
        return;
    }
    item.blockPrefix = code.Left(last);
    item.tail = code.Mid(last);
}

}  // namespace

int LsBlockLibClasses::Load(CString classFile, CString configFile) {
    classes.RemoveAll();
    if (classFile.IsEmpty()) return 0;
    CStdioFile in;
    if (!in.Open(classFile, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return 0;
    LsBlockLibClass current;
    try {
        CString line;
        while (in.ReadString(line)) {
            if (!line.IsEmpty() && line[0] == '#') continue;
            line.Trim();
            if (line.IsEmpty()) continue;
            if (line[0] == '[' && line.ReverseFind(']') == line.GetLength() - 1) {
                if (!current.name.IsEmpty()) classes.Add(current);
                current = LsBlockLibClass();
                current.name = line;
                current.name.TrimLeft('[');
                current.name.TrimRight(']');
                continue;
            }
            int colon = line.Find(':');
            if (colon < 0) continue;
            LsBlockLibItem item;
            item.kind = line.Left(colon);
            item.kind.TrimRight();
            CString code = line.Mid(colon + 1);
            code.TrimLeft();
            splitBlockCode(code, item);
            current.items.Add(item);
        }
    } catch (CException* e) {  // a read error ends the file where it is
        e->Delete();
    }
    if (!current.name.IsEmpty()) classes.Add(current);
    for (INT_PTR i = 0; i < classes.GetSize(); ++i) {
        char buffer[260] = "";
        GetPrivateProfileStringA("符号图库文件", classes[i].name, "", buffer, sizeof buffer, configFile);
        classes[i].libraryFile = buffer;
    }
    return 1;
}

int LsSystemQuery::GetComponentKind(CString& kind, LsBlockLibClasses& classes, CString blockName) {
    for (INT_PTR c = 0; c < classes.classes.GetSize(); ++c) {
        const LsBlockLibClass& blockClass = classes.classes[c];
        if (blockClass.name != "照明系统") continue;
        for (INT_PTR i = 0; i < blockClass.items.GetSize(); ++i) {
            const CString& prefix = blockClass.items[i].blockPrefix;
            if (blockName.Left(prefix.GetLength()) == prefix) kind = blockClass.items[i].kind;
        }
    }
    return 1;
}
