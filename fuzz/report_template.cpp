// The lumen method's report templates ("report.txt", "EngReport.txt"):
// each line filled with the placeholders' values as the report fills it,
// and the verdict line judged in both languages.
#include "LumenReport.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("report.txt", data, size);
    CStringArray lines;
    if (!ReadReportTemplate(CString(file.windowsPath.c_str()), lines)) return 0;
    ReportDensities d;
    d.actualLux = 320.5, d.standardLux = 300, d.density = 8.25, d.standardDensity = 9, d.convertedDensity = 9;
    for (INT_PTR i = 0; i < lines.GetSize() && i < 256; ++i) {
        CString line = lines[i];
        for (int p = 0; p < kReportPlaceholderCount; ++p) line.Replace(kReportPlaceholders[p], "12.5");
        for (int language : {0, 1}) {
            CString judged = line, verdict;
            JudgeReportLine(judged, verdict, d, language);
        }
        IsVerdictLine(lines[i]);
    }
    return 0;
}
