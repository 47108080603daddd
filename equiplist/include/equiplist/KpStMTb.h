// KpStMTb: one material-table style - which template block of "Table.dwg"
// the table is built from, how many rows a page holds, the text sizes,
// font, layers and colours, and per column its title, its alignment and
// the technical-parameter fields combined into it.
//
// Styles live in the style file "KpMtbStyle.ini", grouped by a style class
// that the calling module chooses: the class's section lists its style
// names (key "材料表样式", each name followed by "$", the newest first),
// and a section named class + "_" + style name holds each style. The
// section "字段值" holds the field names the style dialogs offer.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbDatabase.h"
#include "equiplist/KpStMTBInfo.h"
#include "equiplist/KpStMTCmbParamArray.h"
#include "equiplist/equiplist_export.h"

class EQUIPLIST_API KpStMTb {
public:
    KpStMTb();
    KpStMTb(const KpStMTb& other);
    KpStMTb& operator=(const KpStMTb& other);
    virtual ~KpStMTb();

    CString GetStyleName() const { return m_styleName; }
    void SetStyleName(CString name) { m_styleName = name; }
    int GetTableUse() const { return m_tableUse; }
    void SetTableUse(int use) { m_tableUse = use; }
    int GetLanguage() const { return m_language; }
    void SetLanguage(int language) { m_language = language; }
    KpStMTBInfo GetMTBInfo() const { return m_blockInfo; }
    void SetMTBInfo(KpStMTBInfo& info) { m_blockInfo = info; }
    int GetMaxRowNo() const { return m_rowsPerPage; }
    void SetMaxRowNo(int rows) { m_rowsPerPage = rows; }
    int GetEndRowNo() const { return m_pageBreakRow; }
    void SetEndRowNo(int row) { m_pageBreakRow = row; }
    int GetThickLine() const { return m_thickLine; }
    void SetThickLine(int thick) { m_thickLine = thick; }
    double GetTxtRowH() const { return m_rowHeight; }
    void SetTxtRowH(double height) { m_rowHeight = height; }
    double GetTxtHeight() const { return m_textHeight; }
    void SetTxtHeight(double height) { m_textHeight = height; }
    double GetTxtWidth() const { return m_textWidth; }
    void SetTxtWidth(double width) { m_textWidth = width; }
    double GetTxtHeightE() const { return m_textHeightE; }
    void SetTxtHeightE(double height) { m_textHeightE = height; }
    CString GetTxtStyle() const { return m_textStyle; }
    void SetTxtStyle(CString style) { m_textStyle = style; }
    CString GetFont() const { return m_font; }
    void SetFont(CString font) { m_font = font; }
    CString GetBigFont() const { return m_bigFont; }
    void SetBigFont(CString font) { m_bigFont = font; }
    int GetCharSet() const { return m_charSet; }
    void SetCharSet(int charSet) { m_charSet = charSet; }
    int GetPitchFamily() const { return m_pitchFamily; }
    void SetPitchFamily(int pitchFamily) { m_pitchFamily = pitchFamily; }
    CString GetLineLayer() const { return m_lineLayer; }
    void SetLineLayer(CString layer) { m_lineLayer = layer; }
    int GetGridColor() const { return m_lineColor; }
    void SetGridColor(int color) { m_lineColor = color; }
    CString GetTxtLayer() const { return m_textLayer; }
    void SetTxtLayer(CString layer) { m_textLayer = layer; }
    int GetTxtColor() const { return m_textColor; }
    void SetTxtColor(int color) { m_textColor = color; }

    // Copies out or in; the number of elements afterwards.
    int GetColName(CStringArray& names) const;
    int SetColName(CStringArray& names);
    int GetAligMode(CStringArray& alignments) const;
    int SetAligMode(CStringArray& alignments);
    int GetTecParam(KpStMTCmbParamColumns& params) const;
    int SetTecParam(KpStMTCmbParamColumns& params);

    // A new style of the use, style type and fill direction: the template
    // block the registry names for them and its columns.
    void SetDefault(int use, int styleType, int direction);
    // 1 when a table can be drawn: a name, uses and sizes in range, a valid
    // template block and as many names, alignments and technical parameters
    // as the template has columns.
    int IsValid() const;
    // New template block information, the columns fitted to it.
    int UpdateByMTBInfo(KpStMTBInfo& info);

    // Saves the style under its class: 1, or 0 with a message when the
    // file, the class or the name is empty.
    int WriteStyleDataToFile(CString file, CString styleClass);
    // Reads a listed style and analyses its template block in the drawing:
    // nonzero when both succeeded.
    int ReadStyleDataFromFile(OdDbDatabase* templateDb, CString file, CString styleClass, CString styleName);
    // The same with the template drawing of the suite that holds the file.
    int ReadStyleDataFromFile(CString file, CString styleClass, CString styleName);

    // The style names of a class, in the file's order; the count.
    static int ReadSytleNameFromFile(CStringArray& names, CString file, CString styleClass);
    // The same, also split by table use (0, 1, 2); the count of all.
    static int ReadSytleNameFromFile(CStringArray& all, CStringArray& equipment, CStringArray& material,
                                     CStringArray& cable, CString file, CString styleClass);
    // Only the names of one table use.
    static int ReadSytleNameFromFile(CStringArray& names, CString file, CString styleClass, int use);
    // Removes a style from its class's list and its section: 1, or 0 with a
    // message. The file is rewritten whole or left as it was.
    static int DeleteStyleDataFromFile(CString file, CString styleClass, CString styleName);

    // The field lists of the section "字段值": the names a key word adds,
    // the fixed texts that may go between fields, and the names offered
    // for a table use with the key word's names after them.
    static int ReadSegsNameForClass(CStringArray& names, CString file, CString keyWord);
    static int ReadSegsNameForAddStatic(CStringArray& texts, CString file, CString keyWord);
    static int ReadSegsNameForPurpose(CStringArray& names, CString file, CString keyWord, int use);

private:
    void fitColumns(const CStringArray& names, const CStringArray& alignments,
                    const KpStMTCmbParamColumns& params);

    CString m_styleName;                // name of the style inside its class
    int m_tableUse = 1;                 // 0 equipment, 1 material, 2 cable and wire table
    int m_language = 1;                 // 0 English, 1 Chinese, 2 both
    KpStMTBInfo m_blockInfo;            // the template block and its analysis
    int m_rowsPerPage = 30;             // "单页行数"
    int m_pageBreakRow = 30;            // "换页行号"
    int m_thickLine = 1;                // "表行加粗"
    double m_rowHeight = 8.0;           // "正文行高"
    double m_textHeight = 4.0;          // "字体高度"
    double m_textWidth = 3.0;           // "字体宽度"
    double m_textHeightE = 2.5;         // "英文字高"
    CString m_textStyle;                // "文字样式"
    CString m_font;                     // "字体名", an SHX file
    CString m_bigFont;                  // "大字体"
    int m_charSet = 134;                // "WinCharID"
    int m_pitchFamily = 100;            // "WinPitchFamailyID"
    CStringArray m_colNames;            // "栏目": title of each column
    CStringArray m_alignments;          // "对齐方式": "左对齐", "中对齐" or "右对齐" per column
    KpStMTCmbParamColumns m_tecParams;  // "组合字段" N: the combined fields per column
    CString m_lineLayer;                // "表格图层"
    int m_lineColor = 3;                // "表格颜色"
    CString m_textLayer;                // "文字图层"
    int m_textColor = 7;                // "文字颜色"
};
