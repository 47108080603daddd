// The lumen report's pieces outside the dialog; see LumenReport.h.
#include "LumenReport.h"

#include <windows.h>

#include "KpStr.h"
#include "file_checks.h"

namespace {

CString readSetupKey(const CString& folder, const char* key) {
    if (!KpStr::IsPath(folder)) return CString();
    CString file = folder;
    if (file.Right(1) != "\\") file += "\\";
    file += "setup.ini";
    if (!baseutil::FileExists(file)) return CString();
    char value[2048] = "";
    ::GetPrivateProfileStringA("安装信息", key, "", value, sizeof value, file);
    return value;
}

const char kChineseMarker[] = "计算功率密度小于标准功率密度";
const char kEnglishMarker[] = "If the power density calculated out is smaller than the standard power density";

}  // namespace

const char* const kReportPlaceholders[kReportPlaceholderCount] = {
    "<%工程名称>", "<%设计阶段>", "<%单位>",       "<%设计人>",     "<%计算时间>",   "<%标准照度>",
    "<%照明面积>", "<%窗墙比>",   "<%顶棚反射率>", "<%墙面反射率>", "<%室形系数>",   "<%型号>",
    "<%安装高度>", "<%维护系数>", "<%光源数>",     "<%光源数1>",    "<%功率>",       "<%功率1>",
    "<%镇流器功率>", "<%镇流器功率1>", "<%光通量>", "<%光通量1>",   "<%利用系数>",   "<%灯具数>",
    "<%实际照度>", "<%功率密度>", "<%折算功率密度>", "<%距高比>",   "<%围墙的面积>", "<%光源型号>",
    "<%光源型号1>", "<%标准功率密度>",
};

CString ReadProjectInfo(CString) { return CString(); }

CString ReadCompanyName(CString folder) { return readSetupKey(folder, "公司名称"); }

CString ReadUserName(CString folder) { return readSetupKey(folder, "用户名称"); }

bool ReadReportTemplate(const CString& path, CStringArray& lines) {
    lines.RemoveAll();
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
    CString line;
    while (file.ReadString(line)) {
        // A template saved on Windows ends its lines with CR LF.
        if (line.Right(1) == "\r") line = line.Left(line.GetLength() - 1);
        lines.Add(line);
    }
    file.Close();
    return true;
}

bool IsVerdictLine(const CString& line) { return line.Find(kChineseMarker) >= 0 || line.Find(kEnglishMarker) >= 0; }

bool JudgeReportLine(CString& line, CString& verdict, const ReportDensities& d, int language) {
    if (!IsVerdictLine(line) || d.actualLux == 0 || (language != 0 && language != 1)) return false;
    const bool reached = !(d.actualLux < d.standardLux);
    const double limit = reached ? d.standardDensity : d.convertedDensity;
    const bool passed = d.density < limit;
    const bool english = language == 1;
    if (english) {
        line.Format(reached ? "If the luminance calculated out is larger than or equal to the standard luminance, "
                              "the standard power density %g (W/m2) will be adopted."
                            : "If the luminance calculated out is smaller than the standard luminance, the reduced "
                              "power density %g (W/m2) will be adopted.",
                    limit);
        const char* which = reached ? "standard" : "reduced";
        if (passed)
            verdict.Format("If the power density calculated out is smaller than the %s power density, the design will "
                           "be passed.",
                           which);
        else
            // Against the reduced limit the sentence names that limit, not the standard one.
            verdict.Format("If the power density calculated out is larger than or equal to the %s power density, the "
                           "design will be rejected, we recommend adjustment on the light source or lamps.",
                           which);
        return true;
    }
    line.Format(reached ? "计算照度大于等于标准照度,采用标准功率密度%g(W/m2)" : "计算照度小于标准照度,采用折算功率密度%g(W/m2)",
                limit);
    const char* which = reached ? "标准" : "折算";
    if (passed) verdict.Format("计算功率密度小于%s功率密度,通过!", which);
    else verdict.Format("计算功率密度大于等于%s功率密度,不通过!建议调整光源或灯具", which);
    return true;
}
