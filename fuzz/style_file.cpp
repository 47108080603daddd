// The three style files of the lighting-system diagrams as engineers and
// the style editor leave them ("lumq.syl", "lumqtable.syl", "lumqpm.syl"):
// every style listed, read as a drawing, a table and a plan-annotation
// style, one written back, and one section removed.
#include "fuzz_support.h"
#include "styledesk/records/KpStLumqStyle.h"
#include "styledesk/records/LsPlanLabelStyle.h"
#include "styledesk/records/LsTableStyle.h"
#include "styledesk/records/style_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("lumq.syl", data, size);
    const CString path(file.windowsPath.c_str());
    CStringArray names;
    ListStyleNames(names, path);
    for (INT_PTR i = 0; i < names.GetSize() && i < 6; ++i) {
        KpStLumqStyle drawing;
        drawing.styleFile = path;
        drawing.ReadFromFile(names[i]);
        LsTableStyle table;
        table.styleFile = path;
        table.Load(names[i]);
        LsPlanLabelStyle label;
        label.styleFile = path;
        label.Load(names[i]);
        if (i == 0) drawing.WriteToFile();
    }
    if (names.GetSize() > 0) DeleteStyleSection(path, names[names.GetSize() - 1]);
    return 0;
}
