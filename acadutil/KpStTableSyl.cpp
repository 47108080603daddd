// The table style record and its section of a style file.
#include "KpStTableSyl.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <climits>
#include <cmath>

#include "AcEdCommandLine.h"
#include "KPCommon.h"
#include "KpIniFile.h"
#include "acadutil_tables.h"
#include "KPStr.h"
#include "winbase.h"

namespace {

// What a value may hold and still be read back whole.
const int kLongestValue = 254;

const char* const kName = "材料表样式的名称";
const char* const kForm = "材料表样式的形式";
const char* const kHeadName = "表头名称";
const char* const kUse = "表格用途";
const char* const kTableWidth = "表宽";
const char* const kHeadRow = "表头行高";
const char* const kColumnRow = "栏目行高";
const char* const kTextHeight = "字体高度";
const char* const kTextWidth = "字体宽度";
const char* const kBodyRow = "正文行高";
const char* const kPageRows = "单页行数";
const char* const kDirection = "方向";
const char* const kLanguage = "语言";
const char* const kColumns = "栏目";
const char* const kWidths = "宽度";
const char* const kShowWidths = "显示宽度";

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

CString read(const CString& file, const CString& section, const char* key) {
    char buffer[kLongestValue + 1] = {};
    GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file);
    return buffer;
}

// The pieces of a "$" list, its trailing "$" removed first.
void pieces(CStringArray& out, CString value) {
    while (!value.IsEmpty() && value[value.GetLength() - 1] == '$') value = value.Left(value.GetLength() - 1);
    out.RemoveAll();
    if (!value.IsEmpty()) KPStr::SplitStrBySymbol(out, value, "$");
}

// A size of the style as the file holds it. One no table can be drawn
// with - not a finite number, taller than the longest sheet, or above 0
// and below least - is said once and read as fallback; 0 and less stay,
// for the drawing's own check of them.
double sizeOf(const CString& file, const CString& section, const char* key, double least, double fallback) {
    const CString text = read(file, section, key);
    if (text.IsEmpty()) return 0.0;
    const double value = KpIniFile::RealOf(text);
    if (value <= 0.0 || (value >= least && value <= acadutil::kMostTableSize)) return value;
    CString range, taken;
    range.Format("%g～%g", least, acadutil::kMostTableSize);
    taken.Format("%g", fallback);
    KpIniFile::ReportBadValue(file, section, key, text, range, taken);
    return fallback;
}

// The section's lines as they stand ("key=value"), in order.
std::vector<std::pair<std::string, std::string>> sectionOf(const CString& file, const CString& section) {
    std::vector<char> buffer(32768);
    for (;;) {
        DWORD got = GetPrivateProfileSectionA(section, buffer.data(), (DWORD)buffer.size(), file);
        if (got + 2 < buffer.size()) {
            std::vector<std::pair<std::string, std::string>> lines;
            for (const char* p = buffer.data(); *p; p += std::strlen(p) + 1) {
                std::string line(p);
                const size_t equals = line.find('=');
                if (equals == std::string::npos) lines.emplace_back(line, std::string());
                else lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
            }
            return lines;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

KpStTableSyl::KpStTableSyl()
    : m_nForm(0), m_nUse(0), m_nLanguage(0), m_nDirection(1), m_dHeadRowHeight(15.0), m_dColumnRowHeight(10.0),
      m_dBodyRowHeight(8.0), m_dTextWidth(4.0), m_dTextHeight(6.0), m_nPageRows(100), m_dTableWidth(0.0) {
    m_arrColumns.SetSize(0, 12);
    m_arrWidths.SetSize(0, 12);
    m_arrShowWidths.SetSize(0, 12);
}

KpStTableSyl::KpStTableSyl(const KpStTableSyl& other) : KpStTableSyl() { *this = other; }

KpStTableSyl& KpStTableSyl::operator=(const KpStTableSyl& other) {
    if (this == &other) return *this;
    m_nForm = other.m_nForm;
    m_nUse = other.m_nUse;
    m_nLanguage = other.m_nLanguage;
    m_nDirection = other.m_nDirection;
    m_strName = other.m_strName;
    m_dHeadRowHeight = other.m_dHeadRowHeight;
    m_dColumnRowHeight = other.m_dColumnRowHeight;
    m_dBodyRowHeight = other.m_dBodyRowHeight;
    m_dTextWidth = other.m_dTextWidth;
    m_dTextHeight = other.m_dTextHeight;
    m_nPageRows = other.m_nPageRows;
    m_arrColumns.RemoveAll();
    m_arrColumns.Append(other.m_arrColumns);
    m_arrWidths.RemoveAll();
    m_arrWidths.Append(other.m_arrWidths);
    m_arrShowWidths.RemoveAll();
    m_arrShowWidths.Append(other.m_arrShowWidths);
    m_strHeadName = other.m_strHeadName;
    m_dTableWidth = other.m_dTableWidth;
    return *this;
}

KpStTableSyl::~KpStTableSyl() = default;

int KpStTableSyl::writeDataToFile(CString file) {
    CString columns, widths, showWidths;
    for (INT_PTR i = 0; i < m_arrColumns.GetSize(); ++i) columns += m_arrColumns[i] + "$";
    for (INT_PTR i = 0; i < m_arrWidths.GetSize(); ++i) widths += number("%f", m_arrWidths[i]) + "$";
    for (INT_PTR i = 0; i < m_arrShowWidths.GetSize(); ++i) showWidths += number(m_arrShowWidths[i]) + "$";
    const std::pair<const char*, CString> values[] = {
        {kName, m_strName},
        {kForm, number(m_nForm)},
        {kHeadName, m_strHeadName},
        {kUse, number(m_nUse)},
        {kTableWidth, number("%f", m_dTableWidth)},
        {kHeadRow, number("%f", m_dHeadRowHeight)},
        {kColumnRow, number("%f", m_dColumnRowHeight)},
        {kTextHeight, number("%f", m_dTextHeight)},
        {kTextWidth, number("%f", m_dTextWidth)},
        {kBodyRow, number("%f", m_dBodyRowHeight)},
        {kPageRows, number(m_nPageRows)},
        {kDirection, number(m_nDirection)},
        {kLanguage, number(m_nLanguage)},
        {kColumns, columns},
        {kWidths, widths},
        {kShowWidths, showWidths},
    };
    for (const auto& [key, value] : values) {
        if (value.GetLength() > kLongestValue) {
            acutPrintf("\n表格样式“%s”的%s超过%d个字符，样式没有保存。", (const char*)m_strName, key, kLongestValue);
            return 0;
        }
    }
    // The keys replace those of the same name where they stand, the others
    // follow in the writer's order, and the section goes in at once.
    std::vector<std::pair<std::string, std::string>> lines = sectionOf(file, m_strName);
    for (const auto& [key, value] : values) {
        bool replaced = false;
        for (auto& line : lines) {
            if (line.first == key) {
                line.second = (const char*)value;
                replaced = true;
                break;
            }
        }
        if (!replaced) lines.emplace_back(key, (const char*)value);
    }
    std::string section;
    for (const auto& line : lines) {
        section += line.first + "=" + line.second;
        section.push_back('\0');
    }
    section.push_back('\0');
    return WritePrivateProfileSectionA(m_strName, section.data(), file) ? 1 : 0;
}

int KpStTableSyl::readDataFromFile(CString file, CString name) {
    m_strName = read(file, name, kName);
    m_nForm = (int)GetPrivateProfileIntA(name, kForm, 1, file);
    m_strHeadName = read(file, name, kHeadName);
    m_nUse = std::atoi(read(file, name, kUse));
    m_dTableWidth = std::atof(read(file, name, kTableWidth));
    // The sizes and the page size are believed as far as a table can be
    // drawn with them: a body row below 1 would put more rows on a sheet
    // than a page can count.
    m_dHeadRowHeight = sizeOf(file, name, kHeadRow, acadutil::kLeastTableSize, 15.0);
    m_dColumnRowHeight = sizeOf(file, name, kColumnRow, acadutil::kLeastTableSize, 10.0);
    m_dTextHeight = sizeOf(file, name, kTextHeight, acadutil::kLeastTableSize, 6.0);
    m_dTextWidth = sizeOf(file, name, kTextWidth, acadutil::kLeastTableSize, 4.0);
    m_dBodyRowHeight = sizeOf(file, name, kBodyRow, acadutil::kLeastBodyRowHeight, 8.0);
    // A page size of 1 or less stays for the ordinary table's own check.
    m_nPageRows = (int)KpIniFile::ReadKeyInRange(name, kPageRows, 20L, (long)INT_MIN, (long)acadutil::kMostPageRows, file);
    m_nDirection = std::atoi(read(file, name, kDirection));
    m_nLanguage = std::atoi(read(file, name, kLanguage));
    pieces(m_arrColumns, read(file, name, kColumns));
    CStringArray list;
    pieces(list, read(file, name, kWidths));
    m_arrWidths.RemoveAll();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) m_arrWidths.Add(std::atof(list[i]));
    pieces(list, read(file, name, kShowWidths));
    m_arrShowWidths.RemoveAll();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) m_arrShowWidths.Add(std::atoi(list[i]));
    return 1;
}

int KpStTableSyl::deleteDataFromFile(CString file, CString name) { return KPCommon::DeleteSegFromFile(file, name); }
