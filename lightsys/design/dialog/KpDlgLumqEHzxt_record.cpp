// The design dialog's own reader and writer of the box record: its saved
// box in its section of "lightsys.ini" (the section named after its window
// title, so that lighting and power keep their own), and a typical
// scheme's file when a scheme is loaded. The reader fills the design box
// and the dialog's texts at once. The keys are the box record's
// (box_record_keys.h); the record differs from a scheme file in that it
// starts with the scheme combo's text ("系统样式"), has no box setting
// current and writes a circuit's use after its components.
#include "KpDlgLumqEHzxt.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "KpBlock.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/box_record_keys.h"
#include "lightsys/model/electrical_calc.h"
#include "styledesk/records/style_file.h"

namespace {

using lsrecord::CircuitText;
using lsrecord::Numbered;

// A count as the C library reads it, believed only so far: what is no
// number, or negative, is none.
int countOf(const CString& text) { return (int)std::clamp(std::atol(text), 0L, kMostCountedEntries); }

// The box texts of this record: all of the stores' but the setting current
// (the first), which the dialog works out from the main circuit.
const int kFirstBoxText = 1;
// The circuit texts before a circuit's components, the bus's eight; 用途
// follows the components, before the last three texts.
const int kHeadTexts = lsrecord::kBusCircuitTexts;

// Every value comes through 256 bytes, cut on a whole character.
class ProfileReader {
public:
    ProfileReader(const CString& section, const CString& file) : section_(section), file_(file) {}
    CString read(const CString& key) const { return ReadProfileText(section_, key, "", file_); }

private:
    CString section_;
    CString file_;
};

class ProfileWriter {
public:
    ProfileWriter(const CString& section, const CString& file) : section_(section), file_(file) {}
    void write(const CString& key, const CString& value) { WritePrivateProfileStringA(section_, key, value, file_); }

private:
    CString section_;
    CString file_;
};

}  // namespace

int KpDlgLumqEHzxt::ReadBoxRecord(CString section, CString file) {
    LsDistBox& box = lightsysGlobals.designBox;
    const ProfileReader in(section, file);
    in.read("是否保存");
    box.saveFlag = 0;
    m_cmbScheme.SetWindowText(in.read("系统样式"));
    for (int n = kFirstBoxText; n < (int)std::size(lsrecord::kBoxTexts); ++n)
        box.*lsrecord::kBoxTexts[n].field = in.read(lsrecord::kBoxTexts[n].key);
    int style = m_cmbStyle.FindStringExact(-1, box.styleName);
    if (style != CB_ERR) m_nStyleIndex = style;
    m_strBoxNumber = box.boxNumber;
    m_strBoxLoad = KilowattText(NumberOf(box.load));

    const int boxComponents = countOf(in.read("配电箱元件数目"));
    box.mainCircuit.components.SetSize(boxComponents, 1);
    m_boxPattern.components.SetSize(boxComponents, 1);
    for (int k = 0; k < boxComponents; ++k) {
        LsComponent& component = box.mainCircuit.components[k];
        lsrecord::ReadComponentKeys(in, Numbered("配电箱元件 %d ", k + 1), component);
        component.libraryName = ModeComponentLibrary();
        LsComponent& pattern = m_boxPattern.components[k];
        pattern.blockName = component.blockName;
        pattern.blockType = component.blockType;
        pattern.model = component.model;
        pattern.settingCurrent = component.settingCurrent;
        if (k == 0) {
            m_cmbModel[4].SetWindowText(component.model);
            m_strCompCurrent[3] = component.settingCurrent;
        } else if (k == 1) {
            m_cmbModel[3].SetWindowText(component.model);
            m_strCompCurrent[4] = component.settingCurrent;
        }
    }

    const int circuits = countOf(in.read("回路数目"));
    box.circuits.SetSize(circuits, 1);
    for (int i = 0; i < circuits; ++i) {
        LsCircuit& circuit = box.circuits[i];
        const CString prefix = Numbered("回路 %d ", i + 1);
        for (int n = 0; n < kHeadTexts; ++n)
            circuit.*lsrecord::kCircuitTexts[n].field = in.read(prefix + lsrecord::kCircuitTexts[n].key);
        const int components = countOf(in.read(prefix + "元件数目"));
        circuit.components.SetSize(components, 2);
        m_curCircuit.components.SetSize(components, 2);
        for (int j = 0; j < components; ++j) {
            LsComponent& component = circuit.components[j];
            lsrecord::ReadComponentKeys(in, prefix + Numbered("元件 %d ", j + 1), component);
            component.libraryName = ModeComponentLibrary();
            m_curCircuit.components[j].blockType = component.blockType;
            if (i == circuits - 1) m_curCircuit.components[j].blockName = component.blockName;
        }
        circuit.*lsrecord::kUseText.field = in.read(prefix + lsrecord::kUseText.key);
        for (const CircuitText& t : lsrecord::kCircuitTailTexts) circuit.*t.field = in.read(prefix + t.key);
    }
    UpdateData(FALSE);
    return 1;
}

void KpDlgLumqEHzxt::SaveDialogState() {
    LsModuleGlobals& g = lightsysGlobals;
    const LsDistBox& box = g.designBox;
    CString section;
    GetWindowText(section);
    ProfileWriter out(section, g.settingsFile);
    const CString library = g.relativeLibPath + "LTSys.dwg";
    CString scheme;
    m_cmbScheme.GetWindowText(scheme);
    out.write("系统样式", scheme);
    out.write("照明系统图库名", g.relativeLibPath + "LumqModel.dwg");
    out.write("是否保存", box.saveFlag ? "是" : "否");
    for (int n = kFirstBoxText; n < (int)std::size(lsrecord::kBoxTexts); ++n)
        out.write(lsrecord::kBoxTexts[n].key, box.*lsrecord::kBoxTexts[n].field);
    out.write("配电箱元件数目", Numbered("%d", (int)box.mainCircuit.components.GetSize()));
    for (INT_PTR k = 0; k < box.mainCircuit.components.GetSize(); ++k)
        lsrecord::WriteComponentKeys(out, Numbered("配电箱元件 %d ", (int)k + 1), box.mainCircuit.components[k],
                                     library);
    out.write("回路数目", Numbered("%d", (int)box.circuits.GetSize()));
    for (INT_PTR i = 0; i < box.circuits.GetSize(); ++i) {
        const LsCircuit& circuit = box.circuits[i];
        const CString prefix = Numbered("回路 %d ", (int)i + 1);
        for (int n = 0; n < kHeadTexts; ++n)
            out.write(prefix + lsrecord::kCircuitTexts[n].key, circuit.*lsrecord::kCircuitTexts[n].field);
        out.write(prefix + "元件数目", Numbered("%d", (int)circuit.components.GetSize()));
        for (INT_PTR j = 0; j < circuit.components.GetSize(); ++j)
            lsrecord::WriteComponentKeys(out, prefix + Numbered("元件 %d ", (int)j + 1), circuit.components[j],
                                         library);
        out.write(prefix + lsrecord::kUseText.key, circuit.*lsrecord::kUseText.field);
        for (const CircuitText& t : lsrecord::kCircuitTailTexts) out.write(prefix + t.key, circuit.*t.field);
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
