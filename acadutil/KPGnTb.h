// KPGnTb: general tables (equipment, material, cable and wire tables) from
// a table style (KpStTableSyl) and data rows, the cells of a row joined by
// "$". A table is first built as one block definition of the current
// drawing, then placed at a point or dragged into place, exploded into
// loose lines, texts and symbol references, and its definition deleted.
//
// Two layouts, by the style's form: the ordinary table (form 1), pages of
// m_nPageRows body rows side by side, growing up or down from the corner;
// and the A4 table (any other form), each page a drawing sheet of the
// paper size with its margins and bands, the header and bottom bands taken
// from the blocks "BT<style>" and "BD<style>" of the template drawing that
// the registry value KPLIBTABLE names (default "C:\Table.dwg") when it has
// them. A cell "@name" shows the block name of the drawing, at 1 / plot
// scale or smaller when it does not fit.
//
// A style whose text height or body row height is not above 0 is refused
// by every operation that builds a table: it would give texts of no size
// and pages of endless rows. A sheet too small for one body row is refused
// the same way.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "AcadAll.h"
#include "EdJig.h"
#include "KpStTableSyl.h"

#include "acadutil_export.h"

class ACADUTIL_API KPGnTb {
public:
    KPGnTb();
    virtual ~KPGnTb();

    // The table block blockName (one of that name is erased first) with
    // the table's top-left corner at basePoint. blockId receives the new
    // record's id as soon as it is in the drawing and keeps it when a later
    // step fails. 1 when the block is complete, else 0 with a message on
    // the command line or in a box. paper (A4 form only): 0 A0, 1 A1, 2 A2,
    // 3 A3, 4 and any other A4, 5 176 x 250, 6 184 x 260; the direction 1
    // gives the A sizes landscape.
    static int CreatTbBlock(AcDbObjectId& blockId, CString blockName, AcGePoint3d basePoint, KpStTableSyl& style,
                            const CStringArray& rows, int paper);
    // The style read from the file first.
    static int CreatTbBlock(AcDbObjectId& blockId, CString blockName, AcGePoint3d basePoint, CString styleFile,
                            CString styleName, const CStringArray& rows, int paper);

    // The table placed with its top-left corner at point (useJig 0) or
    // dragged there (useJig non-zero), scaled by scale, and exploded; no
    // table block stays. 0 when the style is refused or, without the drag,
    // the table cannot be built; else 1, also for a cancelled drag.
    static int DrawGnTb(CString styleFile, CString styleName, CStringArray& rows, int useJig, AcGePoint3d point,
                        int paper, double scale);
    static int DrawGnTb(KpStTableSyl& style, CStringArray& rows, int useJig, AcGePoint3d point, int paper,
                        double scale);
    // Always dragged, an A4 table on A0 sheets. 0 when the style is
    // refused, else 1.
    static int DrawGnTbS(CString styleFile, CString styleName, CStringArray& rows, double scale);
    static int DrawGnTbS(KpStTableSyl& style, CStringArray& rows, double scale);

    // The table style dialog on the style file, modal, without a parent;
    // on OK the style name and the style record take the dialog's, else
    // both stay as they were.
    static void DlgDefineTableStyle(KpStTableSyl& style, CString& styleName, CString styleFile);
    // The table edit dialog, modeless on the host's main window, on the
    // style, the rows and the scale of the drawing it will draw. 1 when it
    // opened; 0 when the style is refused or the host has no main window
    // ("Unable to locate AutoCAD parent window." on the command line).
    static int OpenEditTbDlg(CString styleFile, CString styleName, CStringArray& rows, double scale);
    static int OpenEditTbDlg(KpStTableSyl& style, CStringArray& rows, double scale);

    // The style names of a style file in file order: the lines that begin
    // with "[" and end with "]", as they stand (not trimmed). With use -1
    // all of them, else those whose style has that use. Their count; 0 for
    // an empty file name, -1 when the file cannot be opened.
    static int GetStyleName(CStringArray& names, CString styleFile, int use);
};

// What the table drag draws at the cursor: the table block in colour 2.
// Never added to a drawing.
class ACADUTIL_API KPTablePreviewEntity : public AcDbEntity {
public:
    KPTablePreviewEntity(AcDbObjectId blockId, double scale, AcGePoint3d base, AcGePoint3d position);
    ~KPTablePreviewEntity() override;

    void SetBasePoint(AcGePoint3d base) { m_ptBase = base; }
    void SetPosition(AcGePoint3d position) { m_ptPosition = position; }
    // The block at the position, scaled, in colour 2; true.
    bool worldDraw(AcGiWorldDraw* worldDraw) const override;

    AcGePoint3d m_ptBase;        // the drag's base point, not drawn
    AcGePoint3d m_ptPosition;    // where the block's origin is drawn
    double m_dScale;
    AcDbObjectId m_blockId;
};

// The drag of a table: builds the block "LDDrawSytyleTb", lets the user
// point at the top-left corner, places and explodes the table there and
// deletes the block again. A build that fails is not dragged: what it
// built is deleted. The sampler compares each point with one last
// point that every table drag of the process shares.
class ACADUTIL_API KPTablePlaceJig : public AcEdJig {
public:
    KPTablePlaceJig(KpStTableSyl style, const CStringArray& rows, int paper, double scale, AcGePoint3d base,
                    AcGePoint3d current);
    ~KPTablePlaceJig() override;

    void Run();
    // The built block's id; null, with the box "绘制表格失败!" and nothing
    // left, when the build fails.
    AcDbObjectId MakeBlock();
    AcDbObjectId Place();

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    int m_nPaper;
    CString m_strBlockName;
    CStringArray m_arrRows;
    KpStTableSyl m_style;
    OdSmartPtr<KPTablePreviewEntity> m_pEntity;   // none until the drag
    AcGePoint3d m_ptBase;
    AcGePoint3d m_ptCurrent;
    double m_dScale;
    AcDbObjectId m_blockId;
};
