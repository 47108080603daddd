// The box record in a typical-scheme file: LsDistBox::SaveScheme and
// LsDistBox::LoadScheme, one key per profile call. The keys, in writing
// order: "系统名称", "照明系统图库名", "是否保存", then the record's body as
// box_record_keys.h lays it out, with the nine texts of each circuit.
// Counts bound every read, so keys of an earlier, larger save stay in the
// file unread.
#include <afxwin.h>

#include <algorithm>
#include <cstdlib>

#include "KpIniFile.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/LsDistBox.h"
#include "lightsys/model/box_record_keys.h"
#include "styledesk/records/record_names.h"
#include "styledesk/records/style_file.h"
#include "suite_caption.h"

namespace {

// Stored files name the component library relative to the root, in both
// modes, whatever the component holds, so that a scheme moves with the
// install tree.
class RecordWriter {
public:
    RecordWriter(const CString& section, const CString& file, const CString& library)
        : section_(section), file_(file), library_(library) {}
    BOOL write(const CString& key, const CString& value) {
        return WritePrivateProfileStringA(section_, key, value, file_);
    }
    void writeComponent(const CString& prefix, const LsComponent& c) {
        lsrecord::WriteComponentKeys(*this, prefix, c, library_);
    }

private:
    CString section_;
    CString file_;
    CString library_;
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
    // Every count as the file holds it.
    int boxComponents(const CString& key) const { return count(key); }
    int circuits(const CString& key) const { return count(key); }
    int circuitComponents(const CString& key) const { return count(key); }
    void readComponent(const CString& prefix, LsComponent& c) const { lsrecord::ReadComponentKeys(*this, prefix, c); }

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
    RecordWriter out(schemeName, schemeFile, lightsysGlobals.relativeLibPath + "LTSys.dwg");
    if (!out.write("系统名称", schemeName)) {
        ::MessageBoxA(nullptr, "保存典型方案失败!", kVaelmorCaption, MB_OK | MB_ICONERROR);
        return 0;
    }
    // Stored files name the libraries relative to the root, in both modes,
    // so that a scheme moves with the install tree.
    out.write("照明系统图库名", lightsysGlobals.relativeLibPath + "LumqModel.dwg");
    out.write("是否保存", saveFlag ? "是" : "否");
    lsrecord::WriteRecordBody(out, *this, lsrecord::kSchemeCircuitTexts);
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
    lsrecord::ReadRecordBody(in, *this, lsrecord::kSchemeCircuitTexts);
    return 1;
}
