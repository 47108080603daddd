// KpMTbStyle: the material-table library's operations for its callers -
// the style dialog that edits the styles of a style file, the composition
// of a table from their rows by a style, and the technical-parameter
// template that every style's columns start from.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbObjectId.h"
#include "GePoint3d.h"
#include "KpStTable.h"
#include "equiplist/KpStMTCmbParamArray.h"
#include "equiplist/KpStMTb.h"
#include "equiplist/equiplist_export.h"

class EQUIPLIST_API KpMTbStyle {
public:
    KpMTbStyle();
    KpMTbStyle(const KpMTbStyle& other);
    virtual ~KpMTbStyle();

    // Opens the style dialog on the style of the class in the style file
    // (over the host's main window, modally); afterwards style is the
    // style the dialog last showed. KpStMTb::IsValid of it. Paths that do
    // not do (the file's template drawing missing, a file name that is no
    // file name, an empty class) are said on the command line and the
    // dialog opens without them.
    static int DlgDefineTableStyle(KpStMTb& style, CString styleFile, CString styleClass, CString styleName);
    // 1 when the style can be read from the style file, else 0 after a
    // message box; no dialog opens, and rows, the ids and the scale are
    // not used.
    static int OpenEditTbDlg(CStringArray& rows, CString styleFile, CString styleClass, CString styleName,
                             OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale);
    // 1; nothing is done.
    static int OpenEditTbDlg(CStringArray& rows, KpStMTb& style, CString styleFile, CString styleClass,
                             OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale);
    // The names of the class's styles of a table use (0 equipment, 1
    // material, 2 cable); their number.
    static int GetStyleName(CStringArray& names, CString styleFile, CString styleClass, int use);

    // The cell texts of a table by a style, without drawing it: out gets
    // the style's column titles and one record per data row. rows are text
    // lines (line 0 the field names, "$"-joined) or a table whose label
    // names the fields. 1, or 0 with a message box for a template path that
    // is no file name or a style that cannot be drawn; text lines without
    // any line give 0 without a word.
    static int DrawGnTbToTable(KpStTable& out, KpStMTb& style, CString templateFile, CString styleClass,
                               CStringArray& rows);
    static int DrawGnTbToTable(KpStTable& out, KpStMTb& style, CString templateFile, CString styleClass,
                               KpStTable& data);
    // The same with the style read from the style file first.
    static int DrawGnTbToTable(KpStTable& out, CString styleFile, CString styleClass, CString styleName,
                               CStringArray& rows);
    static int DrawGnTbToTable(KpStTable& out, CString styleFile, CString styleClass, CString styleName,
                               KpStTable& data);

    // A material table as the block definition blockName of the current
    // drawing: the rows composed by the style, paged, and per page a copy
    // of the template block (a header with the grid lines of its rows, or
    // an A4 form exploded into the block) and the cell texts. basePoint is
    // the upper-left corner of a table filled downward, the lower-left one
    // of a table filled upward or of an A4 table. The layer ids, when
    // null or not valid, give way to the style's layers. 1 with blockId
    // set, or 0 with a message on the command line (blockId null, the
    // drawing without a half-built table). A block of that name that
    // references use keeps its record and shows the new table; another is
    // replaced.
    static int CreatTbBlock(OdDbObjectId& blockId, CString templateFile, CString blockName, OdGePoint3d basePoint,
                            KpStMTb& style, CString styleClass, const CStringArray& rows, OdDbObjectId lineLayerId,
                            OdDbObjectId textLayerId);
    static int CreatTbBlock(OdDbObjectId& blockId, CString templateFile, CString blockName, OdGePoint3d basePoint,
                            KpStMTb& style, CString styleClass, KpStTable& rows, OdDbObjectId lineLayerId,
                            OdDbObjectId textLayerId);
    // The same with the style read from the style file first (a message
    // box when it cannot be read).
    static int CreatTbBlock(OdDbObjectId& blockId, CString blockName, OdGePoint3d basePoint, CString styleFile,
                            CString styleClass, CString styleName, const CStringArray& rows,
                            OdDbObjectId lineLayerId, OdDbObjectId textLayerId);
    static int CreatTbBlock(OdDbObjectId& blockId, CString blockName, OdGePoint3d basePoint, CString styleFile,
                            CString styleClass, CString styleName, KpStTable& rows, OdDbObjectId lineLayerId,
                            OdDbObjectId textLayerId);

    // A material table placed in model space: built as the block
    // "LDDrawSytyleTb*", then, with useDrag, dragged into place with its
    // preview from the point (prompt "请输入材料表的左上角点<右键取消>:"),
    // else put at the point; inserted at the scale, exploded, the block
    // references of the table given their attributes and the block removed.
    // ids gets the placed entities. 1 when the table was placed; 0 after a
    // message box for a style that cannot be drawn or a table that cannot
    // be built, and 0 with nothing added when the drag is cancelled.
    static int DrawGnTb(OdDbObjectIdArray& ids, KpStMTb& style, CString templateFile, CString styleClass,
                        CStringArray& rows, int useDrag, OdGePoint3d point, OdDbObjectId lineLayerId,
                        OdDbObjectId textLayerId, double scale);
    static int DrawGnTb(OdDbObjectIdArray& ids, KpStMTb& style, CString templateFile, CString styleClass,
                        KpStTable& rows, int useDrag, OdGePoint3d point, OdDbObjectId lineLayerId,
                        OdDbObjectId textLayerId, double scale);
    // The same with the style read from the style file first.
    static int DrawGnTb(OdDbObjectIdArray& ids, CString styleFile, CString styleClass, CString styleName,
                        CStringArray& rows, int useDrag, OdGePoint3d point, OdDbObjectId lineLayerId,
                        OdDbObjectId textLayerId, double scale);
    static int DrawGnTb(OdDbObjectIdArray& ids, CString styleFile, CString styleClass, CString styleName,
                        KpStTable& rows, int useDrag, OdGePoint3d point, OdDbObjectId lineLayerId,
                        OdDbObjectId textLayerId, double scale);
    // DrawGnTb always with the drag, from the origin.
    static int DrawGnTbS(OdDbObjectIdArray& ids, KpStMTb& style, CString templateFile, CString styleClass,
                         CStringArray& rows, OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale);
    static int DrawGnTbS(OdDbObjectIdArray& ids, KpStMTb& style, CString templateFile, CString styleClass,
                         KpStTable& rows, OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale);
    static int DrawGnTbS(OdDbObjectIdArray& ids, CString styleFile, CString styleClass, CString styleName,
                         CStringArray& rows, OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale);
    static int DrawGnTbS(OdDbObjectIdArray& ids, CString styleFile, CString styleClass, CString styleName,
                         KpStTable& rows, OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale);

    // The equipment types of the technical-parameter template; the count.
    static int GetAllEquipTpye(CStringArray& types);
    // A copy of the technical-parameter template; the count.
    static int GetTecParamTemplet(KpStMTCmbParamArray& templet);
    // The built-in template with the given pairs merged in; the count.
    static int UpdateTecParamTemplet(KpStMTCmbParamArray& given);
};
