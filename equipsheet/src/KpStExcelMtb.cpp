// The Excel table style and its style file "equipsheet.ini"; see
// KpStExcelMtb.h. The lists, the deletion and the field lists are those
// of the material tables' style file (StyleFileLists.h); the messages go
// to message boxes.
#include "equipsheet/KpStExcelMtb.h"

#include "KpExcelMTbEnv.h"
#include "KpIniFile.h"
#include "KpIniFileBatch.h"
#include "KpStr.h"
#include "SheetMessages.h"
#include "equiplist_shared/StyleFileLists.h"

namespace {

using stylefile::CombinedKey;
using stylefile::JoinWithDollars;
using stylefile::Section;

// Handed to the stylefile functions as their way to report, which keeps message boxes out of the
// shared code.
void say(const CString& text) { equipsheet::ShowMessage(text, equipsheet::kExclamation); }

}  // namespace

// A new style has no titles yet and so no combined columns. It also has no name, so IsValid gives
// 0 until one is set.
KpStExcelMtb::KpStExcelMtb() {
    m_pageBreakRows = 2;
    SetDefault(1, 1, 1);
}

KpStExcelMtb::KpStExcelMtb(const KpStExcelMtb& other) { *this = other; }

KpStExcelMtb& KpStExcelMtb::operator=(const KpStExcelMtb& other) {
    // Without this test a self-assignment would empty the arrays before copying from them.
    if (this == &other) return *this;
    m_styleName = other.m_styleName;
    m_tableUse = other.m_tableUse;
    m_startRow = other.m_startRow;
    m_rowsPerPage = other.m_rowsPerPage;
    m_pageBreakRows = other.m_pageBreakRows;
    m_excelFile = other.m_excelFile;
    m_sheet = other.m_sheet;
    m_titles.RemoveAll();
    m_titles.Append(other.m_titles);
    m_letters.RemoveAll();
    m_letters.Append(other.m_letters);
    m_tecParams.RemoveAll();
    // Copies the pairs of each column too, through the array's own assignment, so the two styles
    // share nothing afterwards.
    m_tecParams.Append(other.m_tecParams);
    return *this;
}

KpStExcelMtb::~KpStExcelMtb() = default;

int KpStExcelMtb::GetColName(CStringArray& titles) const {
    titles.RemoveAll();
    titles.Append(m_titles);
    return (int)titles.GetSize();
}

int KpStExcelMtb::SetColName(CStringArray& titles) {
    m_titles.RemoveAll();
    m_titles.Append(titles);
    return (int)m_titles.GetSize();
}

int KpStExcelMtb::GetColNo(CStringArray& letters) const {
    letters.RemoveAll();
    letters.Append(m_letters);
    return (int)letters.GetSize();
}

int KpStExcelMtb::SetColNo(CStringArray& letters) {
    m_letters.RemoveAll();
    m_letters.Append(letters);
    return (int)m_letters.GetSize();
}

int KpStExcelMtb::GetTecParam(KpStExcelMTCmbParamColumns& params) const {
    params.RemoveAll();
    params.Append(m_tecParams);
    return (int)params.GetSize();
}

// Sets the combined fields alone. The caller keeps their number in step with the titles and
// letters, as the three belong together by index.
int KpStExcelMtb::SetTecParam(KpStExcelMTCmbParamColumns& params) {
    m_tecParams.RemoveAll();
    m_tecParams.Append(params);
    return (int)m_tecParams.GetSize();
}

void KpStExcelMtb::SetDefault(int use, int, int) {
    m_styleName.Empty();
    m_tableUse = use;
    m_startRow = 8;
    m_rowsPerPage = 30;
    m_pageBreakRows = 30;
    m_excelFile.Empty();
    m_sheet = "Sheet1";
    KpStExcelMTCmbParamArray templet;
    TheExcelMTbEnv().GetTecParamTemplet(templet);
    // Only this local copy loses its fields; the shared template keeps them.
    templet.ResetValue();
    m_tecParams.RemoveAll();
    // One list per existing title, so a style with five titles gets five lists, each naming every
    // type of the template with no fields.
    for (INT_PTR i = 0; i < m_titles.GetSize(); ++i) m_tecParams.Add(templet);
}

int KpStExcelMtb::IsValid() {
    if (m_styleName.IsEmpty() || m_tableUse < 0 || m_tableUse > 2 || m_startRow < 1 || m_rowsPerPage < 1) return 0;
    // Reached only when the checks above have passed; a style refused there keeps its negative
    // value.
    if (m_pageBreakRows < 0) m_pageBreakRows = 0;
    return m_sheet.IsEmpty() ? 0 : 1;
}

int KpStExcelMtb::WriteStyleDataToFile(CString file, CString styleClass) {
    if (file.IsEmpty() || styleClass.IsEmpty()) {
        say("样式文件,或样式类型为空.");
        return 0;
    }
    if (m_styleName.IsEmpty()) {
        say("样式名称为空.");
        return 0;
    }
    // The style is written as one replacement of the file: all of it, or
    // the old file as it was.
    KpIniFileBatch batch(file);
    CStringArray names;
    stylefile::ListName(names, file, styleClass, m_styleName, say);
    const CString section = Section(styleClass, m_styleName);
    // ReadStyleDataFromFile looks up the same key names from the table use on. A key renamed on
    // one side alone would be read back as its default without any message.
    KpIniFile::WriteKey(section, "材料表样式的名称", m_styleName, file);
    KpIniFile::WriteKey(section, stylefile::kTableUseKey, m_tableUse, file);
    KpIniFile::WriteKey(section, "起始行", m_startRow, file);
    KpIniFile::WriteKey(section, "换页行", m_pageBreakRows, file);
    KpIniFile::WriteKey(section, "单页行数", m_rowsPerPage, file);
    // The reader splits titles and letters at "$", so a title holding one would come back as two,
    // and the counts would no longer match the letters.
    KpIniFile::WriteKey(section, "栏目", JoinWithDollars(m_titles), file);
    KpIniFile::WriteKey(section, "列号", JoinWithDollars(m_letters), file);
    KpIniFile::WriteKey(section, "Excel文件", m_excelFile, file);
    KpIniFile::WriteKey(section, "Sheet页", m_sheet, file);
    stylefile::WriteCombinedColumns(file, section, m_tecParams);
    // The result is that of the commit, so 1 stands for the file having been replaced, not just
    // for the keys having been set.
    return stylefile::CommitStyle(batch, file, m_styleName, say);
}

int KpStExcelMtb::ReadStyleDataFromFile(CString file, CString styleClass, CString styleName) {
    if (file.IsEmpty() || styleName.IsEmpty()) return 0;
    CStringArray names;
    ReadSytleNameFromFile(names, file, styleClass);
    // The name as listed, letter case counted.
    if (KpStr::FindStrInStrArr(names, styleName, 1) < 0) return 0;
    // From here on the object changes even if the call ends with 0, so a caller should not use the
    // style after a failure.
    m_styleName = styleName;
    const CString section = Section(styleClass, styleName);
    // A missing key falls back to the default given here, which is not always that of SetDefault.
    // A section with only titles and letters reads as use 0, start row 8, 2 free rows, 30 rows a
    // page and "Sheet1", whereas SetDefault sets 30 free rows.
    m_tableUse = KpIniFile::ReadKey(section, stylefile::kTableUseKey, 0, file);
    m_startRow = KpIniFile::ReadKey(section, "起始行", 8, file);
    m_pageBreakRows = KpIniFile::ReadKey(section, "换页行", 2, file);
    m_rowsPerPage = KpIniFile::ReadKey(section, "单页行数", 30, file);
    m_excelFile = KpIniFile::ReadKey(section, "Excel文件", CString(), file);
    m_sheet = KpIniFile::ReadKey(section, "Sheet页", CString("Sheet1"), file);
    // Held in local arrays until the counts agree, so a mismatch leaves the old titles, letters
    // and combined fields together.
    CStringArray titles, letters;
    KpStr::SplitStrBySymbol(titles, KpIniFile::ReadKey(section, "栏目", CString(), file), "$");
    KpStr::SplitStrBySymbol(letters, KpIniFile::ReadKey(section, "列号", CString(), file), "$");
    if (titles.GetSize() == 0 || letters.GetSize() == 0 || titles.GetSize() != letters.GetSize()) return 0;
    SetColName(titles);
    SetColNo(letters);
    KpStExcelMTCmbParamArray templet;
    TheExcelMTbEnv().GetTecParamTemplet(templet);
    templet.ResetValue();
    m_tecParams.RemoveAll();
    // The keys of the combined columns count from 1, the array from 0.
    for (int i = 1; i <= (int)titles.GetSize(); ++i) {
        KpStExcelMTCmbParamArray column;
        column.SetCmbParam(KpIniFile::ReadKey(section, CombinedKey(i), CString(), file));
        // The stored pairs come first, then the template's types the column lacks, with empty
        // fields. With a template of 灯具 and 开关, a stored "灯具-编号#名称" gives 灯具 with its two fields
        // and 开关 with none. A missing key gives the template's types alone.
        column.AppendNewType(templet);
        m_tecParams.Add(column);
    }
    return 1;
}

int KpStExcelMtb::DeleteStyleDataFromFile(CString file, CString styleClass, CString styleName) {
    return stylefile::DeleteStyle(file, styleClass, styleName, say);
}

int KpStExcelMtb::ReadSytleNameFromFile(CStringArray& names, CString file, CString styleClass) {
    return stylefile::ReadNames(names, file, styleClass, say);
}

// Sorts the names by table use in one call, where the overload with use gives a single group.
int KpStExcelMtb::ReadSytleNameFromFile(CStringArray& all, CStringArray& equipment, CStringArray& material,
                                        CStringArray& cable, CString file, CString styleClass) {
    return stylefile::ReadNamesByUse(all, equipment, material, cable, file, styleClass, say);
}

int KpStExcelMtb::ReadSytleNameFromFile(CStringArray& names, CString file, CString styleClass, int use) {
    return stylefile::ReadNamesOfUse(names, file, styleClass, use, say);
}

// This and the next two readers hand down no message function, unlike the style lists above.
int KpStExcelMtb::ReadSegsNameForClass(CStringArray& names, CString file, CString keyWord) {
    return stylefile::ReadClassFields(names, file, keyWord);
}

int KpStExcelMtb::ReadSegsNameForAddStatic(CStringArray& texts, CString file, CString keyWord) {
    return stylefile::ReadFixedTexts(texts, file, keyWord);
}

int KpStExcelMtb::ReadSegsNameForPurpose(CStringArray& names, CString file, CString keyWord, int use) {
    return stylefile::ReadPurposeFields(names, file, keyWord, use);
}
