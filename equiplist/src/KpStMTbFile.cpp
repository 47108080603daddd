// The style file "KpMtbStyle.ini": saving, reading, listing and deleting
// the styles of a class, and the field lists of its section "字段值".
// Keys are read and written one at a time through the profile functions,
// so that an engineer's edit of one key survives a save of another.
#include <afx.h>

#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpMTbEnv.h"
#include "KpStr.h"
#include "drawing_files.h"
#include "equiplist/KpStMTb.h"
#include "equiplist/TableTexts.h"
#include "sds.h"

namespace {

const char* const kListKey = "材料表样式";
const char* const kFieldSection = "字段值";
const char* const kCombinedKey = "组合字段";
const char* const kTecParamCount = "技术参数";
const char* const kTableUseKey = "表格用途";

// The field lists offered for each table use, and their defaults.
struct PurposeList {
    const char* key;
    const char* defaults;
};
const PurposeList kEquipmentFields = {"设备表", "序号$名称$编号$符号$型号$规格$数量$单位$单重$总重$备注$"};
const PurposeList kMaterialFields = {"材料表", "序号$名称$符号$型号$规格$材料$数量$单位$单重$总重$备注$"};
const PurposeList kCableFields = {"电缆导线表",
                                  "电缆编号$电缆型号$电缆规格$始端设备名称$终端设备名称$安装单位$备用芯数$芯数x截面$"
                                  "回路编号$材料$长度$单位$单重$总重$"};
const char* const kDefaultFixedTexts = ",$;$+$-$_$($)$[$]${$}$";

CString styleSection(const CString& styleClass, const CString& styleName) { return styleClass + "_" + styleName; }

CString combinedKey(int column) {
    CString key;
    key.Format("%s%d", kCombinedKey, column);
    return key;
}

bool fileExists(const CString& file) {
    CFileFind finder;
    return !file.IsEmpty() && finder.FindFile(file);
}

CString joinWithDollars(const CStringArray& items) {
    CString text;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) text += items[i] + "$";
    return text;
}

// The index of the name in the list, letter case not counted: the profile
// functions find sections that way, so names differing in case are one.
int findName(const CStringArray& names, const CString& name) { return KpStr::FindStrInStrArr(names, name, 0); }

void printFormatted(const char* format, const CString& first, const CString& second) {
    CString message;
    message.Format(format, first.GetString(), second.GetString());
    sds_printf("%s", message.GetString());
}

// A stored alignment as one of the three the table builder knows.
CString normalisedAlignment(const CString& stored) {
    if (stored.Find("左") >= 0) return "左对齐";
    if (stored.Find("中") >= 0) return "中对齐";
    if (stored.Find("右") >= 0) return "右对齐";
    return stored;
}

int splitList(CStringArray& out, CString text) {
    text.Trim();
    out.RemoveAll();
    if (text.IsEmpty()) return 0;
    return KpStr::SplitStrBySymbol(out, text, "$");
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
    CStringArray names;
    ReadSytleNameFromFile(names, file, styleClass);
    if (findName(names, m_styleName) < 0) names.InsertAt(0, m_styleName);
    KpIniFile::WriteKey(styleClass, kListKey, joinWithDollars(names), file);

    const CString section = styleSection(styleClass, m_styleName);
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
    KpIniFile::WriteKey(section, "栏目", joinWithDollars(m_colNames), file);
    KpIniFile::WriteKey(section, "对齐方式", joinWithDollars(m_alignments), file);
    KpIniFile::WriteKey(section, "文字样式", m_textStyle, file);
    KpIniFile::WriteKey(section, "字体名", m_font, file);
    KpIniFile::WriteKey(section, "大字体", m_bigFont, file);
    KpIniFile::WriteKey(section, "WinCharID", m_charSet, file);
    KpIniFile::WriteKey(section, "WinPitchFamailyID", m_pitchFamily, file);
    KpIniFile::WriteKey(section, "文字图层", m_textLayer, file);
    KpIniFile::WriteKey(section, "表格图层", m_lineLayer, file);
    KpIniFile::WriteKey(section, "文字颜色", m_textColor, file);
    KpIniFile::WriteKey(section, "表格颜色", m_lineColor, file);
    // The columns of an earlier save are emptied, so that a style with
    // fewer columns leaves no old fields behind to be read.
    const int oldCount = KpIniFile::ReadKey(section, kTecParamCount, 0, file);
    for (int i = 1; i <= oldCount; ++i) KpIniFile::WriteKey(section, combinedKey(i), CString(), file);
    KpIniFile::WriteKey(section, kTecParamCount, (int)m_tecParams.GetSize(), file);
    for (INT_PTR i = 0; i < m_tecParams.GetSize(); ++i)
        KpIniFile::WriteKey(section, combinedKey((int)i + 1), m_tecParams[i].GetCmbParam(1), file);
    return 1;
}

int KpStMTb::ReadStyleDataFromFile(OdDbDatabase* templateDb, CString file, CString styleClass, CString styleName) {
    if (file.IsEmpty() || styleName.IsEmpty() || !templateDb) return 0;
    CStringArray names;
    ReadSytleNameFromFile(names, file, styleClass);
    const int listed = findName(names, styleName);
    if (listed < 0) return 0;
    KpMTbEnv& env = TheMTbEnv();
    env.LoadBlockClasses(KpGlb::TransToCStr(templateDb->getFilename()), 0);

    // The name as the list spells it: the one its section was made with.
    m_styleName = names[listed];
    const CString section = styleSection(styleClass, m_styleName);
    m_tableUse = KpIniFile::ReadKey(section, kTableUseKey, 0, file);
    m_textHeight = KpIniFile::ReadKey(section, "字体高度", 4.0, file);
    m_textWidth = KpIniFile::ReadKey(section, "字体宽度", 3.0, file);
    m_textHeightE = KpIniFile::ReadKey(section, "英文字高", 2.5, file);
    m_rowHeight = KpIniFile::ReadKey(section, "正文行高", 8.0, file);
    m_pageBreakRow = KpIniFile::ReadKey(section, "换页行号", 32, file);
    m_rowsPerPage = KpIniFile::ReadKey(section, "单页行数", 20, file);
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
    splitList(storedColumnNames, storedNames);
    splitList(alignments, storedAlignments);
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
        column.SetCmbParam(KpIniFile::ReadKey(section, combinedKey(i), CString(), file));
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
    names.RemoveAll();
    if (file.IsEmpty() || styleClass.IsEmpty()) return 0;
    if (!fileExists(file)) {
        CString missing;
        missing.Format("配置文件:%s不存在!", file.GetString());
        sds_printf("\n%s\n", missing.GetString());
        return 0;
    }
    CString list = KpIniFile::ReadKey(styleClass, kListKey, CString(), file);
    list.Trim();
    if (list.IsEmpty()) {
        sds_printf("\n样式名称为空.\n");
        return 0;
    }
    return splitList(names, list);
}

int KpStMTb::ReadSytleNameFromFile(CStringArray& all, CStringArray& equipment, CStringArray& material,
                                   CStringArray& cable, CString file, CString styleClass) {
    equipment.RemoveAll();
    material.RemoveAll();
    cable.RemoveAll();
    ReadSytleNameFromFile(all, file, styleClass);
    CStringArray* byUse[] = {&equipment, &material, &cable};
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        const int use = KpIniFile::ReadKey(styleSection(styleClass, all[i]), kTableUseKey, 0, file);
        if (use >= 0 && use <= 2) byUse[use]->Add(all[i]);
    }
    return (int)all.GetSize();
}

int KpStMTb::ReadSytleNameFromFile(CStringArray& names, CString file, CString styleClass, int use) {
    CStringArray all;
    ReadSytleNameFromFile(all, file, styleClass);
    names.RemoveAll();
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (KpIniFile::ReadKey(styleSection(styleClass, all[i]), kTableUseKey, 0, file) == use) names.Add(all[i]);
    return (int)names.GetSize();
}

int KpStMTb::DeleteStyleDataFromFile(CString file, CString styleClass, CString styleName) {
    if (styleClass.IsEmpty() || styleName.IsEmpty()) {
        sds_printf("\n样式文件,或样式名称为空.\n");
        return 0;
    }
    CStringArray names;
    if (ReadSytleNameFromFile(names, file, styleClass) == 0) {
        printFormatted("\n样式文件%s中没有%s类型的样式.\n", file, styleClass);
        return 0;
    }
    const int listed = findName(names, styleName);
    if (listed < 0) {
        printFormatted("\n样式文件%s中没有%s这个样式.\n", file, styleName);
        return 0;
    }
    // The section was made with the listed spelling.
    const CString section = styleSection(styleClass, names[listed]);
    names.RemoveAt(listed);
    const int written = KpIniFile::WriteKey(styleClass, kListKey, joinWithDollars(names), file);
    // Both writes replace the file whole; a list that could not be written
    // leaves the section too, so the file stays as it was.
    if (written) KpIniFile::DeleteSeg(file, section);
    return written;
}

int KpStMTb::ReadSegsNameForClass(CStringArray& names, CString file, CString keyWord) {
    names.RemoveAll();
    if (!fileExists(file)) return 0;
    return splitList(names, KpIniFile::ReadKey(kFieldSection, keyWord, CString(), file));
}

int KpStMTb::ReadSegsNameForAddStatic(CStringArray& texts, CString file, CString keyWord) {
    texts.RemoveAll();
    CString list;
    if (fileExists(file)) list = KpIniFile::ReadKey(kFieldSection, keyWord + "_固定字段", CString(kDefaultFixedTexts), file);
    list.Trim();
    if (list.IsEmpty()) list = kDefaultFixedTexts;
    return splitList(texts, list);
}

int KpStMTb::ReadSegsNameForPurpose(CStringArray& names, CString file, CString keyWord, int use) {
    names.RemoveAll();
    const PurposeList& purpose = use == 1 ? kMaterialFields : use == 2 ? kCableFields : kEquipmentFields;
    CString list;
    if (fileExists(file)) list = KpIniFile::ReadKey(kFieldSection, purpose.key, CString(), file);
    list.Trim();
    if (list.IsEmpty()) list = purpose.defaults;
    splitList(names, list);
    CStringArray extra;
    ReadSegsNameForClass(extra, file, keyWord);
    for (INT_PTR i = 0; i < extra.GetSize(); ++i)
        if (!extra[i].IsEmpty()) AddStrNoRepeat(names, extra[i]);
    return (int)names.GetSize();
}
