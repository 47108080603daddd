// The style file "KpMtbStyle.ini": saving, reading, listing and deleting
// the styles of a class, and the field lists of its section "字段值".
// Keys are read and written one at a time through the profile functions,
// so that an engineer's edit of one key survives a save of another; a save
// writes its keys inside one batch of the file, so that the style is on
// disk whole or not at all.
#include <afx.h>

#include <climits>

#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpIniFileBatch.h"
#include "KpMTbEnv.h"
#include "KpStr.h"
#include "StyleLimits.h"
#include "drawing_files.h"
#include "equiplist/KpStMTb.h"
#include "equiplist_shared/StyleFileLists.h"
#include "equiplist_shared/TableTexts.h"
#include "sds.h"

namespace {

using stylefile::CombinedKey;
using stylefile::JoinWithDollars;
using stylefile::Section;
using stylefile::SplitList;
using stylefile::kTableUseKey;

// The library's messages about the style file go to the command line.
void say(const CString& text) { sds_printf("\n%s\n", text.GetString()); }

// A stored alignment as one of the three the table builder knows.
CString normalisedAlignment(const CString& stored) {
    if (stored.Find("左") >= 0) return "左对齐";
    if (stored.Find("中") >= 0) return "中对齐";
    if (stored.Find("右") >= 0) return "右对齐";
    return stored;
}

}  // namespace

int KpStMTb::WriteStyleDataToFile(CString file, CString styleClass) {
    if (file.IsEmpty() || styleClass.IsEmpty()) {
        sds_printf("\n样式文件,或样式类型为空.\n");
        return 0;
    }
    if (m_styleName.IsEmpty()) {
        sds_printf("\n样式名称为空.\n");
        return 0;
    }
    // The style is written as one replacement of the file: all of it, or
    // the old file as it was.
    KpIniFileBatch batch(file);
    CStringArray names;
    stylefile::ListName(names, file, styleClass, m_styleName, say);

    const CString section = Section(styleClass, m_styleName);
    KpIniFile::WriteKey(section, "材料表样式的名称", m_styleName, file);
    KpIniFile::WriteKey(section, "图块名称", m_blockInfo.GetTempletBlockName(), file);
    KpIniFile::WriteKey(section, kTableUseKey, m_tableUse, file);
    KpIniFile::WriteKey(section, "字体高度", m_textHeight, file);
    KpIniFile::WriteKey(section, "字体宽度", m_textWidth, file);
    KpIniFile::WriteKey(section, "英文字高", m_textHeightE, file);
    KpIniFile::WriteKey(section, "正文行高", m_rowHeight, file);
    KpIniFile::WriteKey(section, "换页行号", m_pageBreakRow, file);
    KpIniFile::WriteKey(section, "单页行数", m_rowsPerPage, file);
    KpIniFile::WriteKey(section, "表行加粗", m_thickLine, file);
    KpIniFile::WriteKey(section, "语言", m_language, file);
    KpIniFile::WriteKey(section, "栏目", JoinWithDollars(m_colNames), file);
    KpIniFile::WriteKey(section, "对齐方式", JoinWithDollars(m_alignments), file);
    KpIniFile::WriteKey(section, "文字样式", m_textStyle, file);
    KpIniFile::WriteKey(section, "字体名", m_font, file);
    KpIniFile::WriteKey(section, "大字体", m_bigFont, file);
    KpIniFile::WriteKey(section, "WinCharID", m_charSet, file);
    KpIniFile::WriteKey(section, "WinPitchFamailyID", m_pitchFamily, file);
    KpIniFile::WriteKey(section, "文字图层", m_textLayer, file);
    KpIniFile::WriteKey(section, "表格图层", m_lineLayer, file);
    KpIniFile::WriteKey(section, "文字颜色", m_textColor, file);
    KpIniFile::WriteKey(section, "表格颜色", m_lineColor, file);
    stylefile::WriteCombinedColumns(file, section, m_tecParams);
    return stylefile::CommitStyle(batch, file, m_styleName, say);
}

int KpStMTb::ReadStyleDataFromFile(OdDbDatabase* templateDb, CString file, CString styleClass, CString styleName) {
    if (file.IsEmpty() || styleName.IsEmpty() || !templateDb) return 0;
    CStringArray names;
    ReadSytleNameFromFile(names, file, styleClass);
    // A style is read by its name exactly as the list spells it.
    if (KpStr::FindStrInStrArr(names, styleName, 1) < 0) return 0;
    KpMTbEnv& env = TheMTbEnv();
    env.LoadBlockClasses(KpGlb::TransToCStr(templateDb->getFilename()), 0);

    m_styleName = styleName;
    const CString section = Section(styleClass, m_styleName);
    m_tableUse = KpIniFile::ReadKey(section, kTableUseKey, 0, file);
    // Sizes and the page size are believed within what a table can be
    // drawn with; another value is said and the default stands.
    using stylelimits::kLeastSize;
    using stylelimits::kMostSize;
    m_textHeight = KpIniFile::ReadKeyInRange(section, "字体高度", 4.0, kLeastSize, kMostSize, file);
    m_textWidth = KpIniFile::ReadKeyInRange(section, "字体宽度", 3.0, kLeastSize, kMostSize, file);
    m_textHeightE = KpIniFile::ReadKeyInRange(section, "英文字高", 2.5, kLeastSize, kMostSize, file);
    m_rowHeight = KpIniFile::ReadKeyInRange(section, "正文行高", 8.0, kLeastSize, kMostSize, file);
    m_pageBreakRow = KpIniFile::ReadKey(section, "换页行号", 32, file);
    // A page size of 0 or less stays for the rules below (a whole-table
    // block takes its form's rows; another style is not valid).
    m_rowsPerPage =
        (int)KpIniFile::ReadKeyInRange(section, "单页行数", 20L, (long)INT_MIN, (long)stylelimits::kMostRowsPerPage, file);
    m_thickLine = KpIniFile::ReadKey(section, "表行加粗", 1, file);
    m_language = KpIniFile::ReadKey(section, "语言", 1, file);
    const CString storedNames = KpIniFile::ReadKey(section, "栏目", CString(), file);
    const CString storedAlignments = KpIniFile::ReadKey(section, "对齐方式", CString(), file);
    m_textStyle = KpIniFile::ReadKey(section, "文字样式", CString("Standard"), file);
    m_font = KpIniFile::ReadKey(section, "字体名", CString("txt.shx"), file);
    m_bigFont = KpIniFile::ReadKey(section, "大字体", CString("hzdx.shx"), file);
    m_charSet = KpIniFile::ReadKey(section, "WinCharID", 134, file);
    m_pitchFamily = KpIniFile::ReadKey(section, "WinPitchFamailyID", 100, file);
    m_textLayer = KpIniFile::ReadKey(section, "文字图层", CString("0"), file);
    m_lineLayer = KpIniFile::ReadKey(section, "表格图层", CString("0"), file);
    m_textColor = KpIniFile::ReadKey(section, "文字颜色", 7, file);
    m_lineColor = KpIniFile::ReadKey(section, "表格颜色", 3, file);
    const CString blockName = KpIniFile::ReadKey(section, "图块名称", CString("BTET1"), file);

    const int analysed = m_blockInfo.ReadBlockHeadInfo(templateDb, blockName);
    const bool wholeTable = KpStMTBInfo::GetBlockTempletStyle(blockName) == kWholeTableBlock;

    // The template block decides the number of columns.
    CStringArray storedColumnNames, alignments;
    SplitList(storedColumnNames, storedNames);
    SplitList(alignments, storedAlignments);
    if (wholeTable && storedColumnNames.GetSize() == 0) m_blockInfo.GetColName(storedColumnNames);
    for (INT_PTR i = 0; i < alignments.GetSize(); ++i) alignments[i] = normalisedAlignment(alignments[i]);
    KpStMTCmbParamColumns params;
    KpStMTCmbParamArray templet;
    env.GetTecParamTemplet(templet);
    templet.ResetValue();
    KpDoubleArray widths;
    const int columns = m_blockInfo.GetColWidth(widths);
    for (int i = 1; i <= columns; ++i) {
        KpStMTCmbParamArray column;
        column.SetCmbParam(KpIniFile::ReadKey(section, CombinedKey(i), CString(), file));
        column.AppendNewType(templet);
        params.Add(column);
    }
    fitColumns(storedColumnNames, alignments, params);

    // The page breaks where the page ends: the stored break row is not used.
    m_pageBreakRow = m_rowsPerPage;
    if (wholeTable) {
        if (m_rowsPerPage <= 0 || m_rowsPerPage > m_blockInfo.GetMaxRowNoA4()) m_rowsPerPage = m_blockInfo.GetMaxRowNoA4();
        m_pageBreakRow = m_rowsPerPage;
        m_rowHeight = m_blockInfo.GetTxtRowHA4();
    }
    return analysed;
}

int KpStMTb::ReadStyleDataFromFile(CString file, CString styleClass, CString styleName) {
    const CString templateFile = TheMTbEnv().GetTempletFilePath(file);
    if (templateFile.IsEmpty()) {
        sds_printf("\n%s\n", "模板不能为空!");
        return 0;
    }
    CFileFind finder;
    if (!finder.FindFile(templateFile)) {
        CString missing;
        missing.Format("模板库文件:%s不存在!", templateFile.GetString());
        sds_printf("\n%s\n", missing.GetString());
        return 0;
    }
    OdDbDatabasePtr templateDb = cadutil::ReadDwgFile(templateFile);
    return ReadStyleDataFromFile(templateDb.get(), file, styleClass, styleName);
}

int KpStMTb::ReadSytleNameFromFile(CStringArray& names, CString file, CString styleClass) {
    return stylefile::ReadNames(names, file, styleClass, say);
}

int KpStMTb::ReadSytleNameFromFile(CStringArray& all, CStringArray& equipment, CStringArray& material,
                                   CStringArray& cable, CString file, CString styleClass) {
    return stylefile::ReadNamesByUse(all, equipment, material, cable, file, styleClass, say);
}

int KpStMTb::ReadSytleNameFromFile(CStringArray& names, CString file, CString styleClass, int use) {
    return stylefile::ReadNamesOfUse(names, file, styleClass, use, say);
}

int KpStMTb::DeleteStyleDataFromFile(CString file, CString styleClass, CString styleName) {
    return stylefile::DeleteStyle(file, styleClass, styleName, say);
}

int KpStMTb::ReadSegsNameForClass(CStringArray& names, CString file, CString keyWord) {
    return stylefile::ReadClassFields(names, file, keyWord);
}

int KpStMTb::ReadSegsNameForAddStatic(CStringArray& texts, CString file, CString keyWord) {
    return stylefile::ReadFixedTexts(texts, file, keyWord);
}

int KpStMTb::ReadSegsNameForPurpose(CStringArray& names, CString file, CString keyWord, int use) {
    return stylefile::ReadPurposeFields(names, file, keyWord, use);
}
