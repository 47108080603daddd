// The lumen method's Word report apart from the dialog: the project and
// installation details it names (from "setup.ini"), the placeholders of
// the report templates ("<%标准照度>" ...), the template's lines, and the
// verdict sentences on the power density that stand in for the template's
// marker line.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// The project and design stage: not kept anywhere yet, so empty.
CString ReadProjectInfo(CString folder);
// Keys "公司名称" and "用户名称" of section "安装信息" of folder + "setup.ini";
// empty when the folder is no full path, the file or the key is missing.
CString ReadCompanyName(CString folder);
CString ReadUserName(CString folder);

// The 32 placeholders, in the order in which a line is filled.
inline constexpr int kReportPlaceholderCount = 32;
extern const char* const kReportPlaceholders[kReportPlaceholderCount];

// The template's lines without their line ends; false (and no lines) when
// the file cannot be read.
bool ReadReportTemplate(const CString& path, CStringArray& lines);

// The marker sentences: a line holding either is the verdict line.
bool IsVerdictLine(const CString& line);

struct ReportDensities {
    double actualLux = 0;          // E
    double standardLux = 0;        // Es
    double density = 0;            // LPD
    double standardDensity = 0;    // LPDs
    double convertedDensity = 0;   // LPDc
};

// The verdict of the line: when it is the marker line, E is not 0 and the
// language is 0 (Chinese) or 1 (English), the line becomes the sentence of
// the limit that applies (the standard density once E reaches Es, else the
// converted one) and verdict the pass or fail sentence against it; true
// then. Otherwise nothing changes and verdict is left empty.
bool JudgeReportLine(CString& line, CString& verdict, const ReportDensities& d, int language);
