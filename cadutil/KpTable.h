// KpTable: the symbol tables of a drawing - layers (find or create, their
// properties, their names), text styles (create, find, list, make current,
// big font, measure a text), linetypes (find, load from a linetype file)
// and dimension styles. The suite's default text style is made through it,
// and the table and illuminance libraries create their layers with it.
//
// Names the drawing refuses are refused, never altered: a layer or
// dimension-style name holding one of < > / \ " ' : ? * , = gives 91 (or
// the null id). The test walks whole GBK characters, so the trail byte of
// a double-byte character ("乗" is 0x81 0x5C) is never taken for "\".
//
// A layer's colour is a colour index of its own, 1 to 255: by block (0) and
// by layer (256) mean nothing for a layer, so a colour outside that range
// is brought to its nearer end.
//
// Results are OdResult codes: 0 done, 5 bad input, 14 a linetype that
// cannot be found or loaded, 66 no database, 89 a text-style operation
// that failed, 91 a refused layer name or a layer the host did not take.
// An id of the wrong kind of record raises the drawing library's
// OdError_NotThatKindOfClass, which passes to the caller.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GiTextStyle.h"
#include "OdDbDefs.h"

#include "cadutil_export.h"

class CADUTIL_API KpTable {
public:
    KpTable() = default;
    virtual ~KpTable();

    // Finds the layer of that name or creates it with the colour, the
    // linetype (when the id is good) and the weight (0: the library's
    // default). An existing layer is returned unchanged.
    static OdResult CreateLayer(OdDbObjectId& id, const char* name, OdDbDatabase* db, unsigned short colorIndex,
                                OdDb::LineWeight weight, OdDbObjectId linetypeId);
    // The same with a linetype by name, loaded from the linetype file when
    // the drawing lacks it (14 when it is still missing).
    static OdResult CreateLayer(OdDbObjectId& id, const char* name, CString linetypeName, CString linetypeFile,
                                OdDbDatabase* db, unsigned short colorIndex, OdDb::LineWeight weight);
    // The layer of that name in the current drawing; with create non-zero a
    // missing one is made with the library's defaults. Null when missing,
    // refused or not taken by the host.
    static OdDbObjectId GetLayerId(const char* name, int create);

    // Sets what is given (a null pointer leaves that property alone): on
    // (0 turns the layer off), locked, frozen, colour and weight. The colour
    // brought into 1..255 is written back into the caller's variable.
    // 1 done, 0 for an id that is no layer of its drawing.
    static int SetLayerProperty(OdDbObjectId layerId, int* on, int* locked, int* frozen,
                                unsigned short* colorIndex, OdDb::LineWeight* weight);
    static int SetLayerProperty(const char* layerName, int* on, int* locked, int* frozen,
                                unsigned short* colorIndex, OdDb::LineWeight* weight);
    static CString GetLayerName(OdDbObjectId layerId);
    // The names of the layers in table order; the number of names.
    static int GetAllLayerName(CStringArray& names, OdDbDatabase* db);

    // Finds the text style of that name (unchanged) or creates it.
    static OdResult CreateTextStyle(OdDbObjectId& id, const char* name, double height, double widthFactor,
                                    const char* fontFile, const char* bigFontFile, double obliqueAngle,
                                    bool vertical, OdDbDatabase* db);
    // Makes the style current in the host (TEXTSTYLE); with create non-zero
    // a missing style is made first (2.5 high, "txt.shx" and "hzdx.shx").
    static int SetCurTextStyle(const char* name, int create);
    static OdResult SetBigFont(CString styleName, const char* bigFontFile, OdDbDatabase* db);
    // The style of that name; shape-file records are not text styles.
    static OdDbObjectId GetTextStyleId(const char* name, OdDbDatabase* db);
    static CString GetTextStyleName(OdDbObjectId styleId);
    // Every record of the current drawing's text-style table, shape files included.
    static int GetTextStyles(CStringArray& names);
    // The width of the text in the style, by the library's metric model.
    static double GetTextWidth(CString text, OdGiTextStyle& style);

    static OdDbObjectId GetLinetypeId(CString name, OdDbDatabase* db);
    // Loads the linetype into the current drawing unless it is there already.
    static OdResult LoadLineType(CString linetypeName, CString linetypeFile);

    // Creates (or overwrites) a dimension style: DIMSCALE |scale|, DIMLFAC,
    // DIMTXT, the arrow block DIMBLK, decimal units, arrow size 3 and no
    // decimal places. The fourth number and the second text are taken and
    // not applied. The null id on failure.
    static OdDbObjectId CreateDimStyle(const char* name, double scale, double linearFactor, double textHeight,
                                       double fourth, CString arrowBlock, CString second);
};
