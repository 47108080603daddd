// The box record in a typical-scheme file: LsDistBox::SaveScheme and
// LsDistBox::LoadScheme, one key per profile call. The keys, in writing
// order: the nine box keys ("系统名称" ... "配电箱元件数目"), five per box
// component, "回路数目", then per circuit its nine texts, its component
// count, five keys per component and its last three texts. Counts bound
// every read, so keys of an earlier, larger save stay in the file unread.
#include <afxwin.h>

#include <algorithm>
#include <cstdlib>

#include "KpIniFile.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/LsDistBox.h"
#include "styledesk/records/record_names.h"
#include "styledesk/records/style_file.h"
#include "suite_caption.h"

namespace {

// The component keys of a box component ("配电箱元件 1 ") or of a circuit
// component ("回路 2 元件 1 ") share their endings.
const char* const kComponentKeys[] = {"图块名称", "图块类型", "型号", "整定电流", "图库名称"};

// The nine texts of a circuit before its components, in record order.
struct CircuitText {
    const char* key;
    CString LsCircuit::* field;
};
const CircuitText kCircuitTexts[] = {
    {"编号", &LsCircuit::number},          {"负荷功率", &LsCircuit::load},
    {"线路型号", &LsCircuit::wireType},    {"导线规格", &LsCircuit::wireSize},
    {"管槽材料", &LsCircuit::conduitMaterial}, {"管槽规格", &LsCircuit::conduitSize},
    {"敷设方式", &LsCircuit::laying},      {"相序", &LsCircuit::phase},
    {"用途", &LsCircuit::use},
};
const CircuitText kCircuitTailTexts[] = {
    {"需用系数", &LsCircuit::demandFactor},
    {"的cos", &LsCircuit::cosPhi},
    {"整定电流", &LsCircuit::current},
};

CString numbered(const char* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

class RecordWriter {
public:
    RecordWriter(const CString& section, const CString& file) : section_(section), file_(file) {}
    BOOL write(const CString& key, const CString& value) {
        return WritePrivateProfileStringA(section_, key, value, file_);
    }
    void writeComponent(const CString& prefix, const LsComponent& c, const CString& library) {
        write(prefix + kComponentKeys[0], c.blockName);
        write(prefix + kComponentKeys[1], c.blockType);
        write(prefix + kComponentKeys[2], c.model);
        write(prefix + kComponentKeys[3], c.settingCurrent);
        write(prefix + kComponentKeys[4], library);
    }

private:
    CString section_;
    CString file_;
};

class RecordReader {
public:
    RecordReader(const CString& section, const CString& file) : section_(section), file_(file) {}
    CString read(const CString& key) const { return ReadProfileText(section_, key, "", file_); }
    // A count key holds "%d"; what is missing or no number is 0, and a
    // count below 0 or beyond what any box holds is the file's fault: said,
    // and read as 0.
    int count(const CString& key) const {
        return (int)KpIniFile::ReadKeyInRange(section_, key, 0L, 0L, kMostCountedEntries, file_);
    }
    void readComponent(const CString& prefix, LsComponent& c) const {
        c.blockName = read(prefix + kComponentKeys[0]);
        c.blockType = read(prefix + kComponentKeys[1]);
        c.model = read(prefix + kComponentKeys[2]);
        c.settingCurrent = read(prefix + kComponentKeys[3]);
        c.libraryName = read(prefix + kComponentKeys[4]);
    }

private:
    CString section_;
    CString file_;
};

bool schemeNameUsable(const CString& name) {
    if (name.IsEmpty()) {
        ::MessageBoxA(nullptr, "典型方案名称不能为空!", kVaelmorCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    return CheckRecordName(name, "典型方案") != 0;
}

}  // namespace

int LsDistBox::SaveScheme() {
    if (!schemeNameUsable(schemeName)) return 0;
    RecordWriter out(schemeName, schemeFile);
    if (!out.write("系统名称", schemeName)) {
        ::MessageBoxA(nullptr, "保存典型方案失败!", kVaelmorCaption, MB_OK | MB_ICONERROR);
        return 0;
    }
    // Stored files name the libraries relative to the root, in both modes,
    // so that a scheme moves with the install tree.
    const CString componentLibrary = lightsysGlobals.relativeLibPath + "LTSys.dwg";
    out.write("照明系统图库名", lightsysGlobals.relativeLibPath + "LumqModel.dwg");
    out.write("是否保存", saveFlag ? "是" : "否");
    out.write("配电箱整定电流", settingCurrent);
    out.write("绘制样式名称", styleName);
    out.write("配电箱编号", boxNumber);
    out.write("配电箱负荷", load);
    out.write("配电箱回路平均CosΦ值", averageCos);
    out.write("配电箱元件数目", numbered("%d", (int)mainCircuit.components.GetSize()));
    for (INT_PTR k = 0; k < mainCircuit.components.GetSize(); ++k)
        out.writeComponent(numbered("配电箱元件 %d ", (int)k + 1), mainCircuit.components[k], componentLibrary);
    out.write("回路数目", numbered("%d", (int)circuits.GetSize()));
    for (INT_PTR i = 0; i < circuits.GetSize(); ++i) {
        const LsCircuit& circuit = circuits[i];
        CString prefix = numbered("回路 %d ", (int)i + 1);
        for (const CircuitText& t : kCircuitTexts) out.write(prefix + t.key, circuit.*t.field);
        out.write(prefix + "元件数目", numbered("%d", (int)circuit.components.GetSize()));
        for (INT_PTR j = 0; j < circuit.components.GetSize(); ++j)
            out.writeComponent(prefix + numbered("元件 %d ", (int)j + 1), circuit.components[j], componentLibrary);
        for (const CircuitText& t : kCircuitTailTexts) out.write(prefix + t.key, circuit.*t.field);
    }
    return 1;
}

int LsDistBox::LoadScheme(CString name) {
    schemeName = name;
    if (!schemeNameUsable(name)) return 0;
    ResetRecord();
    schemeName = name;
    RecordReader in(name, schemeFile);
    libraryDrawing = in.read("照明系统图库名");
    in.read("是否保存");
    saveFlag = 0;
    settingCurrent = in.read("配电箱整定电流");
    styleName = in.read("绘制样式名称");
    boxNumber = in.read("配电箱编号");
    load = in.read("配电箱负荷");
    averageCos = in.read("配电箱回路平均CosΦ值");
    int boxComponents = in.count("配电箱元件数目");
    mainCircuit.components.SetSize(boxComponents, 1);
    for (int k = 0; k < boxComponents; ++k)
        in.readComponent(numbered("配电箱元件 %d ", k + 1), mainCircuit.components[k]);
    int count = in.count("回路数目");
    circuits.SetSize(count, 1);
    for (int i = 0; i < count; ++i) {
        LsCircuit& circuit = circuits[i];
        CString prefix = numbered("回路 %d ", i + 1);
        for (const CircuitText& t : kCircuitTexts) circuit.*t.field = in.read(prefix + t.key);
        int components = in.count(prefix + "元件数目");
        circuit.components.SetSize(components, 2);
        for (int j = 0; j < components; ++j)
            in.readComponent(prefix + numbered("元件 %d ", j + 1), circuit.components[j]);
        for (const CircuitText& t : kCircuitTailTexts) circuit.*t.field = in.read(prefix + t.key);
    }
    return 1;
}
