// The design dialog's own reader and writer of the box record: its saved
// box in its section of "lightsys.ini" (the section named after its window
// title, so that lighting and power keep their own), and a typical
// scheme's file when a scheme is loaded. The reader fills the design box
// and the dialog's texts at once; the writer differs from a scheme file in
// that it starts with the scheme combo's text ("系统样式") and writes a
// circuit's use after its components.
#include "KpDlgLumqEHzxt.h"

#include <algorithm>
#include <cstdlib>

#include "KpBlock.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/electrical_calc.h"
#include "styledesk/records/style_file.h"

namespace {

const char* const kComponentKeys[4] = {"图块名称", "图块类型", "型号", "整定电流"};

CString numbered(const char* format, int a, int b = 0) {
    CString text;
    text.Format(format, a, b);
    return text;
}

// A count as the C library reads it, believed only so far: what is no
// number, or negative, is none.
int countOf(const CString& text) { return (int)std::clamp(std::atol(text), 0L, kMostCountedEntries); }

struct CircuitKey {
    const char* key;
    CString LsCircuit::* field;
};
const CircuitKey kHeadKeys[] = {
    {"编号", &LsCircuit::number},           {"负荷功率", &LsCircuit::load},
    {"线路型号", &LsCircuit::wireType},     {"导线规格", &LsCircuit::wireSize},
    {"管槽材料", &LsCircuit::conduitMaterial}, {"管槽规格", &LsCircuit::conduitSize},
    {"敷设方式", &LsCircuit::laying},       {"相序", &LsCircuit::phase},
};
const CircuitKey kTailKeys[] = {
    {"用途", &LsCircuit::use},
    {"需用系数", &LsCircuit::demandFactor},
    {"的cos", &LsCircuit::cosPhi},
    {"整定电流", &LsCircuit::current},
};

}  // namespace

int KpDlgLumqEHzxt::ReadBoxRecord(CString section, CString file) {
    LsDistBox& box = lightsysGlobals.designBox;
    // Every value comes through 256 bytes, cut on a whole character.
    auto read = [&](const CString& key) { return ReadProfileText(section, key, "", file); };
    read("是否保存");
    box.saveFlag = 0;
    m_cmbScheme.SetWindowText(read("系统样式"));
    box.styleName = read("绘制样式名称");
    int style = m_cmbStyle.FindStringExact(-1, box.styleName);
    if (style != CB_ERR) m_nStyleIndex = style;
    box.boxNumber = m_strBoxNumber = read("配电箱编号");
    box.load = read("配电箱负荷");
    m_strBoxLoad = KilowattText(NumberOf(box.load));
    box.averageCos = read("配电箱回路平均CosΦ值");

    const int boxComponents = countOf(read("配电箱元件数目"));
    box.mainCircuit.components.SetSize(boxComponents, 1);
    m_boxPattern.components.SetSize(boxComponents, 1);
    for (int k = 0; k < boxComponents; ++k) {
        LsComponent& component = box.mainCircuit.components[k];
        CString prefix = numbered("配电箱元件 %d ", k + 1);
        CString LsComponent::* const fields[4] = {&LsComponent::blockName, &LsComponent::blockType,
                                                  &LsComponent::model, &LsComponent::settingCurrent};
        for (int f = 0; f < 4; ++f) component.*fields[f] = m_boxPattern.components[k].*fields[f] =
                                        read(prefix + kComponentKeys[f]);
        read(prefix + "图库名称");
        component.libraryName = ModeComponentLibrary();
        if (k == 0) {
            m_cmbModel[4].SetWindowText(component.model);
            m_strCompCurrent[3] = component.settingCurrent;
        } else if (k == 1) {
            m_cmbModel[3].SetWindowText(component.model);
            m_strCompCurrent[4] = component.settingCurrent;
        }
    }

    const int circuits = countOf(read("回路数目"));
    box.circuits.SetSize(circuits, 1);
    if (circuits < 1) {
        UpdateData(FALSE);
        return 1;
    }
    for (int i = 0; i < circuits; ++i) {
        LsCircuit& circuit = box.circuits[i];
        CString prefix = numbered("回路 %d ", i + 1);
        for (const CircuitKey& k : kHeadKeys) circuit.*k.field = read(prefix + k.key);
        const int components = countOf(read(prefix + "元件数目"));
        circuit.components.SetSize(components, 2);
        m_curCircuit.components.SetSize(components, 2);
        for (int j = 0; j < components; ++j) {
            LsComponent& component = circuit.components[j];
            CString componentPrefix = numbered("回路 %d 元件 %d ", i + 1, j + 1);
            component.blockName = read(componentPrefix + kComponentKeys[0]);
            component.blockType = read(componentPrefix + kComponentKeys[1]);
            component.model = read(componentPrefix + kComponentKeys[2]);
            component.settingCurrent = read(componentPrefix + kComponentKeys[3]);
            read(componentPrefix + "图库名称");
            component.libraryName = ModeComponentLibrary();
            m_curCircuit.components[j].blockType = component.blockType;
            if (i == circuits - 1) m_curCircuit.components[j].blockName = component.blockName;
        }
        for (const CircuitKey& k : kTailKeys) circuit.*k.field = read(prefix + k.key);
    }
    UpdateData(FALSE);
    return 1;
}

void KpDlgLumqEHzxt::SaveDialogState() {
    LsModuleGlobals& g = lightsysGlobals;
    const LsDistBox& box = g.designBox;
    CString section;
    GetWindowText(section);
    auto write = [&](const CString& key, const CString& value) {
        WritePrivateProfileStringA(section, key, value, g.settingsFile);
    };
    const CString library = g.relativeLibPath + "LTSys.dwg";
    CString scheme;
    m_cmbScheme.GetWindowText(scheme);
    write("系统样式", scheme);
    write("照明系统图库名", g.relativeLibPath + "LumqModel.dwg");
    write("是否保存", box.saveFlag ? "是" : "否");
    write("绘制样式名称", box.styleName);
    write("配电箱编号", box.boxNumber);
    write("配电箱负荷", box.load);
    write("配电箱回路平均CosΦ值", box.averageCos);
    write("配电箱元件数目", numbered("%d", (int)box.mainCircuit.components.GetSize()));
    auto writeComponent = [&](const CString& prefix, const LsComponent& component) {
        write(prefix + kComponentKeys[0], component.blockName);
        write(prefix + kComponentKeys[1], component.blockType);
        write(prefix + kComponentKeys[2], component.model);
        write(prefix + kComponentKeys[3], component.settingCurrent);
        write(prefix + "图库名称", library);
    };
    for (INT_PTR k = 0; k < box.mainCircuit.components.GetSize(); ++k)
        writeComponent(numbered("配电箱元件 %d ", (int)k + 1), box.mainCircuit.components[k]);
    write("回路数目", numbered("%d", (int)box.circuits.GetSize()));
    for (INT_PTR i = 0; i < box.circuits.GetSize(); ++i) {
        const LsCircuit& circuit = box.circuits[i];
        CString prefix = numbered("回路 %d ", (int)i + 1);
        for (const CircuitKey& k : kHeadKeys) write(prefix + k.key, circuit.*k.field);
        write(prefix + "元件数目", numbered("%d", (int)circuit.components.GetSize()));
        for (INT_PTR j = 0; j < circuit.components.GetSize(); ++j)
            writeComponent(numbered("回路 %d 元件 %d ", (int)i + 1, (int)j + 1), circuit.components[j]);
        for (const CircuitKey& k : kTailKeys) write(prefix + k.key, circuit.*k.field);
    }
}

void KpDlgLumqEHzxt::RefreshSchemeGallery() {
    KpViewBlocksButton& gallery = m_gallery[1];
    if (!gallery.setDwgDb(m_pSchemeLibDb.get())) return;
    CStringArray componentNames, componentComments, names, comments;
    if (m_pComponentLibDb.isNull() ||
        KpBlock::GetBlocksNameFromDb(componentNames, componentComments, m_pComponentLibDb.get(), "") != eOk ||
        KpBlock::GetBlocksNameFromDwg(names, comments, GetModeLibraryPath(1), "") != eOk)
        return;
    if (!names.IsEmpty()) {
        comments.RemoveAll();
        comments.Append(names);
        for (INT_PTR i = names.GetSize() - 1; i >= 0; --i)
            for (INT_PTR j = 0; j < componentNames.GetSize(); ++j)
                if (names[i] == componentNames[j]) {
                    names.RemoveAt(i);
                    comments.RemoveAt(i);
                    break;
                }
    }
    gallery.setDisplayBlocksName(names, comments);
    gallery.refreshWindow();
}

void KpDlgLumqEHzxt::ShowSchemePicture(const CString& schemeName) {
    RefreshSchemeGallery();
    m_gallery[1].setSeledBlockName(schemeName);
    m_gallery[1].refreshWindow();
}
