// The lumen dialog's Word report (出计算书) and its template (编辑模板): the
// template of the report language filled line by line from the dialog's
// fields, the power-density verdict put in place of the marker line, the
// document saved where the engineer chooses and shown in Word.
#include <windows.h>
#include <shellapi.h>

#include <afxdlgs.h>

#include "COrlumDlg.h"
#include "KpStr.h"
#include "KpWord.h"
#include "LumenReport.h"
#include "file_checks.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "suite_caption.h"

namespace {

CString number(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

CString number(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

CString templateOf(int language) { return LuxGlobals().txtPath + (language == 1 ? "EngReport.txt" : "report.txt"); }


// A report that another program holds open, or that may not be written,
// cannot be replaced: asked before anything is written.
bool fileWritable(const CString& path) {
    CFile existing;
    if (!existing.Open(path, CFile::modeWrite | CFile::shareExclusive)) return false;
    existing.Close();
    return true;
}

}  // namespace

double COrlumDlg::CalcRoomIndex() {
    LumenFields f = Fields();
    const double index = ::CalcRoomIndex(f);
    m_dArea = f.area;
    m_dPerimeter = f.perimeter;
    m_dWallArea = f.wallArea;
    return index;
}

void COrlumDlg::WriteWordReport() {
    const bool english = m_nReportLanguage == 1;
    // The document is an Office Open XML one, and its name says so. It is
    // proposed beside the drawing it reports on, as the point method's
    // report is, not among the install tree's files.
    const CString proposed = english ? "照度计算书(英文).docx" : "照度计算书.docx";
    CStringArray templateLines;
    ReadReportTemplate(templateOf(m_nReportLanguage), templateLines);

    const CString root = LuxGlobals().rootPath;
    if (KpStr::IsPath(root) && !baseutil::FileExists(root + "setup.ini")) {
        MessageBox("配置文件 setup.ini 丢失! 程序无法继续!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const CString company = ReadCompanyName(root), user = ReadUserName(root);
    const CString now = CTime::GetCurrentTime().Format(english ? "%H:%M:%S %d/%m/%Y" : "%Y年%m月%d日 %H时%M分%S秒");
    CString luminaire = m_sLuminaire;
    if (english) TranslateToEnglish(luminaire, m_namePairs);
    const CString model1 = SelectedText(m_cmbModel1);
    const CString model2 = m_cmbModel2.IsWindowEnabled() ? SelectedText(m_cmbModel2) : CString();

    // Each line is filled in the order of the placeholders; the room index
    // recomputes the areas, so a line's area is the one the line before left.
    auto valueOf = [&](int placeholder) -> CString {
        switch (placeholder) {
        case 0: return ReadProjectInfo(root);
        case 1: return ReadProjectInfo(root);
        case 2: return company;
        case 3: return user;
        case 4: return now;
        case 5: return number("%.0f", m_dStandardLux);
        case 6: return number("%.1f", m_dArea);
        case 7: return number("%.0f", m_dWindowRatio);
        case 8: return number("%.0f", m_dCeilingReflectance);
        case 9: return number("%.0f", m_dWallReflectance);
        case 10: return number("%.2f", CalcRoomIndex());
        case 11: return luminaire;
        case 12: return number("%.2f", m_dHeight);
        case 13: return number("%.2f", m_dMaintenance);
        case 14: return number(m_nLamps1);
        case 15: return number(m_nLamps2);
        case 16: return m_sPower1;
        case 17: return m_sPower2;
        case 18: return m_sBallast1;
        case 19: return m_sBallast2;
        case 20: return number(m_nFlux1);
        case 21: return number(m_nFlux2);
        case 22: return number("%.4f", m_dCU);
        case 23: return number(m_nLuminaires);
        case 24: return number("%.1f", m_dActualLux);
        case 25: return number("%.2f", m_dPowerDensity);
        case 26: return number("%.2f", m_dConvertedDensity);
        case 27: return number("%.2f", m_dSpacingRatio);
        case 28: return number("%.2f", m_dWallArea);
        case 29: return model1;
        case 30: return model2;
        default: return number("%.0f", m_dStandardDensity);
        }
    };
    CStringArray document;
    for (int i = 0; i < (int)templateLines.GetSize(); ++i) {
        CString line = templateLines[i];
        for (int p = 0; p < kReportPlaceholderCount; ++p) {
            // The value is taken for every line, as the room index must run.
            const CString value = valueOf(p);
            line.Replace(kReportPlaceholders[p], value);
        }
        ReportDensities d;
        d.actualLux = m_dActualLux;
        d.standardLux = m_dStandardLux;
        d.density = m_dPowerDensity;
        d.standardDensity = m_dStandardDensity;
        d.convertedDensity = m_dConvertedDensity;
        CString verdict;
        const bool judged = JudgeReportLine(line, verdict, d, m_nReportLanguage);
        document.Add(line);
        // Only the verdict line is followed by a line of its own; the others
        // stand as the template has them, blank lines included.
        if (judged) document.Add(verdict);
    }

    CFileDialog save(FALSE, "docx", proposed, OFN_HIDEREADONLY, "Microsoft Word 文档 (*.docx)|*.docx||", nullptr);
    const CString folder = DrawingFolder();
    if (!folder.IsEmpty()) save.m_ofn.lpstrInitialDir = folder;
    if (save.DoModal() != IDOK) return;
    const CString path = save.GetPathName();
    // The question is about the file the save writes (the path names it as
    // every file call does). The old report is not deleted first: the save
    // replaces it whole once the new one is written, so a save that fails
    // leaves it as it was.
    if (baseutil::FileExists(path)) {
        if (MessageBox("该计算书已存在,是否覆盖?", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        if (!fileWritable(path)) {
            MessageBox("无法覆盖" + path + ":共享冲突.\n源文件或目标文件可能正在使用!", kVaelmorCaption, MB_OK | MB_ICONERROR);
            return;
        }
    }
    KpWord word(0);
    word.NewFile();
    word.WriteContent(document, 1, 10, "宋体", 0, 0, 0);
    if (!word.SaveAsFile(path)) return;
    word.SetAppVisible(1);
}

void COrlumDlg::EditReportTemplate() {
    const CString path = LuxGlobals().txtPath + (m_nReportLanguage != 0 ? "EngReport.txt" : "report.txt");
    if (baseutil::FileExists(path)) {
        ::ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    MessageBox("模板文件" + path + "不存在!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
}
