// Typical-circuit templates; see circuit_templates.h.
#include "lightsys/model/circuit_templates.h"

#include <afxwin.h>

#include <algorithm>
#include <string>

#include "KpIniFile.h"
#include "KpStr.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "styledesk/records/record_names.h"
#include "styledesk/records/style_file.h"
#include "suite_caption.h"
#include "whole_file.h"

namespace {

// Keeps named circuit templates as sections of one profile file, each with two counted lists of
// components, one for the main circuit and one for the circuit. Saving checks the input, asks
// before replacing a template of the same name, and builds the new text in a temporary copy before
// the real file is touched. Reading back comes in two forms: LoadCircuitTemplate fills two
// circuits and gives up at a malformed entry, while ApplyCircuitTemplate joins both lists in one
// circuit and keeps going. Writer and readers must agree on the key names, the numbering from 0
// and the "#" between the fields.
CString numbered(const char* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

// A circuit needs at least one component, and each must name its block.
bool componentsUsable(const LsCircuit& circuit) {
    if (circuit.components.GetSize() < 1) return false;
    for (INT_PTR i = 0; i < circuit.components.GetSize(); ++i)
        if (circuit.components[i].blockName.IsEmpty()) return false;
    return true;
}

// The order is block name, block type, library, model, and the readers pick the fields by that
// position. The library is always LTSys.dwg under the relative library path, whatever the
// component's own libraryName says.
CString componentValue(const LsComponent& c) {
    return c.blockName + "#" + c.blockType + "#" + lightsysGlobals.relativeLibPath + "LTSys.dwg#" + c.model + "#";
}

// Items are numbered from 0, so a count of 2 goes with the item key followed by 0 and 1. A failure
// part way leaves an incomplete list, which is harmless here because the target is the temporary
// copy.
bool writeComponents(const CString& file, const CString& section, const char* countKey, const char* itemKey,
                     const LsCircuit& circuit) {
    if (!KpIniFile::WriteKey(section, countKey, (int)circuit.components.GetSize(), file)) return false;
    for (INT_PTR i = 0; i < circuit.components.GetSize(); ++i)
        if (!KpIniFile::WriteKey(section, CString(itemKey) + numbered("%d", (int)i),
                                 componentValue(circuit.components[i]), file))
            return false;
    return true;
}

// Binary mode keeps the line ends exactly as the profile calls wrote them. On a read error the
// result is false and bytes may hold only part of the file.
bool readBytes(const CString& file, std::string& bytes) {
    CFile in;
    if (!in.Open(file, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return false;
    char chunk[8192];
    try {
        for (UINT n; (n = in.Read(chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

// Makes the new text in a private copy of the file in the temporary folder,
// without the old section of the same name, with the profile calls that
// read it, and writes that text over the file through the one writer of
// whole files: a link to the template file stays a link, the file keeps its
// mode, and a failure at any step leaves it as it was.
bool replaceTemplate(const CString& file, const CString& oldSection, const CString& name, const LsCircuit& mainCircuit,
                     const LsCircuit& circuit) {
    char folder[MAX_PATH] = "", copy[MAX_PATH] = "";
    // With 0 as its number GetTempFileNameA creates the file, so the copy below has to be allowed
    // to overwrite it.
    if (!GetTempPathA(MAX_PATH, folder) || !GetTempFileNameA(folder, "lhm", 0, copy)) return false;
    std::string bytes;
    // The chain stops at the first step that fails, and the real file is written only by the last
    // one. If there is no template file yet, the empty temporary file is the starting point. The
    // old section goes before the new one is written, so a list shrinking from 5 items to 3 leaves
    // no stale keys behind.
    const bool written = (GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES || CopyFileA(file, copy, FALSE)) &&
                         (oldSection.IsEmpty() || KpIniFile::DeleteSeg(copy, oldSection)) &&
                         writeComponents(copy, name, "主回路元件数量", "主回路元件", mainCircuit) &&
                         writeComponents(copy, name, "回路元件数量", "回路元件", circuit) && readBytes(copy, bytes) &&
                         baseutil::ReplaceWholeFile(file, bytes);
    DeleteFileA(copy);
    return written;
}

// Appends to the circuit without clearing it. A missing count reads as 0 and succeeds with nothing
// added; an entry with neither 3 nor 4 fields ends the reading with 0, and the components added
// before it stay.
int readComponents(const CString& file, const CString& section, const char* countKey, const char* itemKey,
                   LsCircuit& circuit) {
    const int count = (int)KpIniFile::ReadKeyInRange(section, countKey, 0L, 0L, kMostCountedEntries, file);
    for (int i = 0; i < count; ++i) {
        CStringArray pieces;
        KpStr::SplitStrBySymbol(pieces, KpIniFile::ReadKey(section, CString(itemKey) + numbered("%d", i), CString(), file), "#");
        if (pieces.GetSize() != 3 && pieces.GetSize() != 4) return 0;
        LsComponent component;
        component.blockName = pieces[0];
        component.blockType = pieces[1];
        component.libraryName = pieces[2];
        if (pieces.GetSize() == 4) component.model = pieces[3];
        circuit.components.Add(component);
    }
    return 1;
}

}  // namespace

// Returns 1 only when the template has been written; a refused input, an answer other than Yes and
// a failed write all give 0.
int SaveCircuitTemplate(CString name, const LsCircuit& mainCircuit, const LsCircuit& circuit) {
    if (!componentsUsable(mainCircuit) || !componentsUsable(circuit)) {
        ::MessageBoxA(nullptr, "设定回路元件不正确!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (name.IsEmpty()) {
        ::MessageBoxA(nullptr, "典型回路名称不能为空!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!CheckRecordName(name, "典型回路模板")) return 0;
    const CString& file = lightsysGlobals.circuitTemplateFile;
    CStringArray sections;
    KpIniFile::GetAllSeg(sections, file);
    // Profile section names ignore case, so "Lamp" and "LAMP" are the same template. The spelling
    // found in the file is kept for deleting the old section, while the new one takes the spelling
    // just given.
    CString existing;
    for (INT_PTR i = 0; i < sections.GetSize() && existing.IsEmpty(); ++i)
        if (sections[i].CompareNoCase(name) == 0) existing = sections[i];
    if (!existing.IsEmpty()) {
        CString question;
        question.Format("典型回路模板:%s已存在,是否覆盖?", (const char*)name);
        if (::MessageBoxA(nullptr, question, kVaelmorCaption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return 0;
    }
    return replaceTemplate(file, existing, name, mainCircuit, circuit) ? 1 : 0;
}

// If the second list fails, mainCircuit has already been filled, so a caller should not use either
// circuit after a 0.
int LoadCircuitTemplate(LsCircuit& mainCircuit, LsCircuit& circuit, CString name) {
    const CString& file = lightsysGlobals.circuitTemplateFile;
    if (!readComponents(file, name, "主回路元件数量", "主回路元件", mainCircuit)) return 0;
    return readComponents(file, name, "回路元件数量", "回路元件", circuit);
}

// Both results are cleared first, so an empty name gives an empty use and 0 cores. A negative core
// count in the file is raised to 0.
void ReadCircuitTemplateUse(CString name, CString& use, int& cores) {
    use.Empty();
    cores = 0;
    if (name.IsEmpty()) return;
    const CString& file = lightsysGlobals.circuitTemplateFile;
    use = KpIniFile::ReadKey(name, "用途", CString(), file);
    use.Trim();
    cores = std::max(0, KpIniFile::ReadKey(name, "导线芯数", 0, file));
}

// The main circuit's components come first: lists of 2 and 3 entries give a circuit of 5. The old
// components are dropped even when the name is empty, and the result is then 0.
int ApplyCircuitTemplate(LsCircuit& circuit, CString name) {
    circuit.components.RemoveAll();
    if (name.IsEmpty()) return 0;
    const CString& file = lightsysGlobals.circuitTemplateFile;
    const CString library = GetModeLibraryPath(0);
    const struct {
        const char* countKey;
        const char* itemKey;
    } lists[2] = {{"主回路元件数量", "主回路元件"}, {"回路元件数量", "回路元件"}};
    for (const auto& list : lists) {
        const int count = (int)KpIniFile::ReadKeyInRange(name, list.countKey, 0L, 0L, kMostCountedEntries, file);
        for (int i = 0; i < count; ++i) {
            CStringArray pieces;
            KpStr::SplitStrBySymbol(pieces, KpIniFile::ReadKey(name, CString(list.itemKey) + numbered("%d", i), CString(), file), "#");
            LsComponent component;
            // An entry with another number of fields still adds a component, with its names left
            // empty, so the later ones keep their positions.
            if (pieces.GetSize() == 3 || pieces.GetSize() == 4) {
                component.blockName = pieces[0];
                component.blockType = pieces[1];
                if (pieces.GetSize() == 4) component.model = pieces[3];
            }
            // The library stored in the entry is ignored in favour of the one GetModeLibraryPath
            // returned.
            component.libraryName = library;
            component.settingCurrent = "0.0";
            circuit.components.Add(component);
        }
    }
    return 1;
}
