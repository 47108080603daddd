// KpStMTBInfo: what a template block of "Table.dwg" says about the tables
// drawn from it - the header block and its columns, the fill direction and,
// for a whole-page form (an A4 table), its row height and how many rows one
// page holds. A style keeps one (KpStMTb); the analysis reads it from the
// block's lines and marker points.
//
// Two style types: the regular table (1), whose template is a header and
// whose rows the table builder draws, and the A4 table (0), whose template
// is a whole page form with a header reference inside it.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GeExtents3d.h"
#include "GePoint3d.h"
#include "equiplist/KpStLine.h"
#include "equiplist/KpStMTPInfo.h"
#include "equiplist/KpStText.h"
#include "equiplist/equiplist_export.h"

// The template style of a block, from the kind of its name.
enum MTbBlkTmpSty {
    kNotTempletBlock = 0,  // not a template block
    kWholeTableBlock = 1,  // a whole-page form (kinds 2, 5, 8)
    kTopHeaderBlock = 2,   // a header with its rows below, filled downward (kinds 0, 3, 6)
    kBottomHeaderBlock = 3 // a header with its rows above, filled upward (kinds 1, 4, 7)
};

typedef CArray<KpStMTPInfo, const KpStMTPInfo&> KpStMTPInfoArray;
typedef CArray<KpStLine, const KpStLine&> KpStLineArray;
typedef CArray<KpStText, const KpStText&> KpStTextArray;
typedef CArray<double, double> KpDoubleArray;

class EQUIPLIST_API KpStMTBInfo {
public:
    KpStMTBInfo();
    KpStMTBInfo(const KpStMTBInfo& other);
    KpStMTBInfo& operator=(const KpStMTBInfo& other);
    virtual ~KpStMTBInfo();

    // The defaults of a table use, style type and fill direction: the
    // template blocks of the environment's registry, six columns 序号 名称
    // 型号 单位 数量 备注 (25, 45, 50, 15, 25, 20 wide) and a 180 x 20 box.
    void SetDefault(int use, int styleType, int direction);
    // 1 when a table can be drawn from the record.
    int IsValid() const;
    static MTbBlkTmpSty GetBlockTempletStyle(CString blockName);
    // The block a table is built from: the header for the regular style
    // type, the whole-table block otherwise.
    CString GetTempletBlockName() const;

    CString GetBlockName() const { return m_blockName; }
    void SetBlockName(CString name) { m_blockName = name; }
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    int GetStyleType() const { return m_styleType; }
    void SetStyleType(int styleType) { m_styleType = styleType; }
    CString GetBlockNameA4() const { return m_blockNameA4; }
    double GetTxtRowHA4() const { return m_rowHeightA4; }
    void SetTxtRowHA4(double height) { m_rowHeightA4 = height; }
    int GetStartRowNoA4() const { return m_startRowA4; }
    void SetStartRowNoA4(int row) { m_startRowA4 = row; }
    int GetEndRowNoA4() const { return m_endRowA4; }
    void SetEndRowNoA4(int row) { m_endRowA4 = row; }
    int GetMaxRowNoA4() const { return m_maxRowsA4; }
    void SetMaxRowNoA4(int rows) { m_maxRowsA4 = rows; }
    double GetBlockWidth() const { return m_blockWidth; }
    void SetBlockWidth(double width) { m_blockWidth = width; }
    double GetBlockHeight() const { return m_blockHeight; }
    void SetBlockHeight(double height) { m_blockHeight = height; }
    double GetSRowHeight() const { return m_startRowHeight; }
    void SetSRowHeight(double height) { m_startRowHeight = height; }
    OdGeExtents3d GetExtBlock() const { return m_blockExtents; }
    void SetExtBlock(OdGeExtents3d& extents) { m_blockExtents = extents; }

    // The arrays are emptied, then receive a copy of the field.
    int GetColName(CStringArray& names) const;
    int GetColWidth(KpDoubleArray& widths) const;
    void SetColName(CStringArray& names);
    void SetColWidth(KpDoubleArray& widths);

    // Collects the geometry and the markers of one block definition; all
    // arguments but the record are outputs. 1 when the block has at least
    // two vertical and two horizontal lines and an outline.
    static int ReadBlockInfo(OdGePoint3d& origin, KpStMTPInfoArray& cellMarkers, KpStMTPInfo& startMarker,
                             KpStMTPInfo& pageBreakMarker, KpStLineArray& horizontalLines,
                             KpStLineArray& verticalLines, KpStTextArray& texts, OdGeExtents3d& extents,
                             OdDbObjectId& headerReference, OdGeExtents3d& headerExtents,
                             OdGePoint3d& headerPosition, OdDbBlockTableRecord* record);

    // The record analysed from a template block: its columns from the
    // vertical lines of the header, for a whole-page form its rows and
    // markers too. 1, or 0 with a message on the command line.
    int ReadBlockHeadInfo(OdDbBlockTableRecord* record);
    int ReadBlockHeadInfo(OdDbDatabase* templateDb, CString blockName);
    int ReadBlockHeadInfo(CString templateFile, CString blockName);

private:
    int readHeaderBlock(OdDbBlockTableRecord* record, const CString& name, MTbBlkTmpSty style);
    int readWholeTableBlock(OdDbBlockTableRecord* record, const CString& name);

    CString m_blockName;              // the header block (for an A4 style the one the form refers to)
    int m_direction = 0;              // 1 rows filled downward (header on top), 0 upward
    CStringArray m_colNames;          // title of each column, left to right
    KpDoubleArray m_colWidths;        // width of each column, left to right
    OdGeExtents3d m_blockExtents;     // box of the header (of the header reference in an A4 form)
    double m_blockWidth = 0.0;        // width of the header block
    double m_blockHeight = 0.0;       // height of the header block
    double m_startRowHeight = 0.0;    // y of the line at which the rows start, in block coordinates
    int m_styleType = 1;              // 1 regular table, 0 A4 table
    CString m_blockNameA4;            // the whole-table block of an A4 style
    double m_rowHeightA4 = 8.0;       // row height of the whole-table block
    int m_startRowA4 = 0;             // index of the first data row among the form's row lines
    int m_endRowA4 = 20;              // data rows of one page of the form
    int m_maxRowsA4 = 20;             // rows the form holds
};
