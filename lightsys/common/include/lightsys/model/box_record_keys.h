// The box record's keys and their order, as both its stores hold them: a
// typical-scheme file (LsDistBox::SaveScheme, LoadScheme) and the XData of
// a drawn diagram's bus (WriteBoxXData, ReadBoxXData). After each store's
// own head ("系统名称", "照明系统图库名" ...) come the box's five texts, its
// component count and five keys per component ("配电箱元件 1 图块名称"),
// the circuit count, then per circuit ("回路 2 ") its texts, its component
// count, five keys per component ("回路 2 元件 1 图块名称") and its last
// three texts. A scheme file holds the nine texts of a circuit, the bus
// the first eight (no 用途).
#pragma once

#include <afx.h>

#include "lightsys/model/LsDistBox.h"

namespace lsrecord {

// The endings of a component's keys, in record order.
inline constexpr const char* kComponentKeys[5] = {"图块名称", "图块类型", "型号", "整定电流", "图库名称"};

// A component's five keys after its prefix ("配电箱元件 1 ", "回路 2 元件 1 "),
// written with the library as the store names it.
template <class Out>
void WriteComponentKeys(Out& out, const CString& prefix, const LsComponent& c, const CString& library) {
    out.write(prefix + kComponentKeys[0], c.blockName);
    out.write(prefix + kComponentKeys[1], c.blockType);
    out.write(prefix + kComponentKeys[2], c.model);
    out.write(prefix + kComponentKeys[3], c.settingCurrent);
    out.write(prefix + kComponentKeys[4], library);
}

// The same five read back, each as the store holds it.
template <class In>
void ReadComponentKeys(const In& in, const CString& prefix, LsComponent& c) {
    c.blockName = in.read(prefix + kComponentKeys[0]);
    c.blockType = in.read(prefix + kComponentKeys[1]);
    c.model = in.read(prefix + kComponentKeys[2]);
    c.settingCurrent = in.read(prefix + kComponentKeys[3]);
    c.libraryName = in.read(prefix + kComponentKeys[4]);
}

struct BoxText {
    const char* key;
    CString LsDistBox::* field;
};
inline constexpr BoxText kBoxTexts[5] = {
    {"配电箱整定电流", &LsDistBox::settingCurrent}, {"绘制样式名称", &LsDistBox::styleName},
    {"配电箱编号", &LsDistBox::boxNumber},          {"配电箱负荷", &LsDistBox::load},
    {"配电箱回路平均CosΦ值", &LsDistBox::averageCos},
};

struct CircuitText {
    const char* key;
    CString LsCircuit::* field;
};
// The texts before a circuit's components; 用途 last.
inline constexpr CircuitText kCircuitTexts[9] = {
    {"编号", &LsCircuit::number},              {"负荷功率", &LsCircuit::load},
    {"线路型号", &LsCircuit::wireType},        {"导线规格", &LsCircuit::wireSize},
    {"管槽材料", &LsCircuit::conduitMaterial}, {"管槽规格", &LsCircuit::conduitSize},
    {"敷设方式", &LsCircuit::laying},          {"相序", &LsCircuit::phase},
    {"用途", &LsCircuit::use},
};
const int kSchemeCircuitTexts = 9;
const int kBusCircuitTexts = 8;
// 用途, the last of them, which the design dialog's own record keeps after
// the circuit's components instead.
inline constexpr const CircuitText& kUseText = kCircuitTexts[8];
inline constexpr CircuitText kCircuitTailTexts[3] = {
    {"需用系数", &LsCircuit::demandFactor},
    {"的cos", &LsCircuit::cosPhi},
    {"整定电流", &LsCircuit::current},
};

// The format with the number ("回路 %d ").
inline CString Numbered(const char* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

// Writes the record from the box's texts on, with circuitTexts texts per
// circuit. Out has write(key, value) and writeComponent(prefix, component).
template <class Out>
void WriteRecordBody(Out& out, const LsDistBox& box, int circuitTexts) {
    for (const BoxText& t : kBoxTexts) out.write(t.key, box.*t.field);
    out.write("配电箱元件数目", Numbered("%d", (int)box.mainCircuit.components.GetSize()));
    for (INT_PTR k = 0; k < box.mainCircuit.components.GetSize(); ++k)
        out.writeComponent(Numbered("配电箱元件 %d ", (int)k + 1), box.mainCircuit.components[k]);
    out.write("回路数目", Numbered("%d", (int)box.circuits.GetSize()));
    for (INT_PTR i = 0; i < box.circuits.GetSize(); ++i) {
        const LsCircuit& circuit = box.circuits[i];
        const CString prefix = Numbered("回路 %d ", (int)i + 1);
        for (int n = 0; n < circuitTexts; ++n) out.write(prefix + kCircuitTexts[n].key, circuit.*kCircuitTexts[n].field);
        out.write(prefix + "元件数目", Numbered("%d", (int)circuit.components.GetSize()));
        for (INT_PTR j = 0; j < circuit.components.GetSize(); ++j)
            out.writeComponent(prefix + Numbered("元件 %d ", (int)j + 1), circuit.components[j]);
        for (const CircuitText& t : kCircuitTailTexts) out.write(prefix + t.key, circuit.*t.field);
    }
}

// Reads the same back. In has read(key), readComponent(prefix, component)
// and the counts as its store believes them: boxComponents(key),
// circuits(key) and circuitComponents(key), each given the count's key.
template <class In>
void ReadRecordBody(In& in, LsDistBox& box, int circuitTexts) {
    for (const BoxText& t : kBoxTexts) box.*t.field = in.read(t.key);
    const int boxComponents = in.boxComponents("配电箱元件数目");
    box.mainCircuit.components.SetSize(boxComponents, 1);
    for (int k = 0; k < boxComponents; ++k)
        in.readComponent(Numbered("配电箱元件 %d ", k + 1), box.mainCircuit.components[k]);
    const int count = in.circuits("回路数目");
    box.circuits.SetSize(count, 1);
    for (int i = 0; i < count; ++i) {
        LsCircuit& circuit = box.circuits[i];
        const CString prefix = Numbered("回路 %d ", i + 1);
        for (int n = 0; n < circuitTexts; ++n) circuit.*kCircuitTexts[n].field = in.read(prefix + kCircuitTexts[n].key);
        const int components = in.circuitComponents(prefix + "元件数目");
        circuit.components.SetSize(components, 2);
        for (int j = 0; j < components; ++j)
            in.readComponent(prefix + Numbered("元件 %d ", j + 1), circuit.components[j]);
        for (const CircuitText& t : kCircuitTailTexts) circuit.*t.field = in.read(prefix + t.key);
    }
}

}  // namespace lsrecord
