// The typical circuit template that the system analysis proposes for a
// plan circuit the first time the circuit grid shows it. In lighting mode
// the devices decide: the plan-system correspondence of lightsys.ini maps
// a text found in a device name (a socket, say) to a component type (a
// residual current breaker), and the template whose branch holds that type
// is proposed, the shortest-named of several. In power-distribution mode
// only the load decides: a spare circuit gets "自动开关", a loaded one
// "自动开关带表". See KpDlgLumqEXtfx.h.
#include <cstdlib>

#include "KpIniFile.h"
#include "KpStr.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "styledesk/records/style_file.h"

namespace {

const char kCorrespondenceSection[] = "平面系统对应";

// The component types of one part of a template: the keys prefix + "0" ...
// under a count key, believed as far as the templates' own reader believes
// it; values of other than four "#"-separated texts say nothing of a type.
void appendTypes(CStringArray& types, const CString& templateName, const char* countKey, const char* prefix,
                 const CString& file) {
    const int count = (int)KpIniFile::ReadKeyInRange(templateName, countKey, 0L, 0L, kMostCountedEntries, file);
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("%s%d", prefix, i);
        CStringArray pieces;
        if (KpStr::SplitStrBySymbol(pieces, KpIniFile::ReadKey(templateName, key, CString(), file), "#") != 4) continue;
        types.Add(pieces[1]);
    }
}

}  // namespace

void KpDlgLumqEXtfx::LoadSystemCorrespondence() {
    const CString settings = lightsysGlobals.settingsFile;
    KpStr::SplitStrBySymbol(m_planNames, KpIniFile::ReadKey(kCorrespondenceSection, "平面", CString(), settings), "#");
    KpStr::SplitStrBySymbol(m_systemNames, KpIniFile::ReadKey(kCorrespondenceSection, "系统", CString(), settings), "#");
    m_correspondenceValid =
        m_planNames.GetSize() > 0 && m_planNames.GetSize() == m_systemNames.GetSize() ? 1 : 0;
}

int KpDlgLumqEXtfx::GetTemplateComponentTypes(CStringArray& types, CString templateName) {
    if (templateName.IsEmpty()) return 0;
    const CString file = TemplateFile();
    const INT_PTR before = types.GetSize();
    appendTypes(types, templateName, "主回路元件数量", "主回路元件", file);
    appendTypes(types, templateName, "回路元件数量", "回路元件", file);
    return types.GetSize() > before ? 1 : 0;
}

int KpDlgLumqEXtfx::FindSystemName(CString& systemName, const LsPlanCircuit& circuit) {
    if (circuit.devices.IsEmpty()) return 0;
    systemName.Empty();
    if (!m_correspondenceValid) return 0;
    // The last plan name of the list found in any device name decides.
    for (INT_PTR j = 0; j < m_planNames.GetSize(); ++j)
        for (INT_PTR d = 0; d < circuit.devices.GetSize(); ++d)
            if (circuit.devices[d].name.Find(m_planNames[j]) >= 0) systemName = m_systemNames[j];
    return systemName.IsEmpty() ? 0 : 1;
}

int KpDlgLumqEXtfx::ChooseTemplateByComponent(int& index, CString systemName, const CStringArray& templateNames) {
    if (systemName.IsEmpty() || templateNames.GetSize() == 0) return 0;
    index = 0;
    int chosen = -1;
    for (int i = 0; i < (int)templateNames.GetSize(); ++i) {
        CStringArray types;
        if (!GetTemplateComponentTypes(types, templateNames[i])) continue;
        // Two main components and three branch places: the branch says
        // what the circuit is.
        if (types.GetSize() == 5) types.RemoveAt(0, 2);
        if (KpStr::FindStrInStrArr(types, systemName, 0) < 0) continue;
        if (chosen < 0 || templateNames[i].GetLength() <= templateNames[chosen].GetLength()) chosen = i;
    }
    if (chosen >= 0) index = chosen;
    return 1;
}

int KpDlgLumqEXtfx::ProposeTemplate(LsPlanCircuit& circuit, const CStringArray& templateNames) {
    if (templateNames.GetSize() == 0) return 0;
    if (!circuit.templateName.IsEmpty()) {
        const int kept = KpStr::FindStrInStrArr(templateNames, circuit.templateName, 0);
        return kept >= 0 ? kept : 0;
    }
    int index = 0;
    if (m_systemMode == kLsPowerMode) {
        const char* wanted = std::atof(circuit.load) == 0 ? "自动开关" : "自动开关带表";
        index = KpStr::FindStrInStrArr(templateNames, wanted, 0);
        if (index < 0) index = 0;
    } else {
        CString systemName;
        if (FindSystemName(systemName, circuit)) ChooseTemplateByComponent(index, systemName, templateNames);
    }
    circuit.templateName = templateNames[index];
    return index;
}
