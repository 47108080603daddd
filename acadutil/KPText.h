// KPText: single-line texts - one placed at a point, one or two fitted
// into a table cell (shrunk until they fit, and for English and bilingual
// tables translated through the suite's word list), and whether a text
// holds Chinese. The table builder writes every cell through
// CreateTextInGrid.
//
// The fitting is this library's own rule (a height capped by the cell, the
// width factor down to 0.5 by tenths, then the height by tenths to 2.5),
// not cadutil's: the two tables are different designs.
#pragma once

#include <afx.h>

#include "AcadAll.h"

#include "acadutil_export.h"

class ACADUTIL_API KPText {
public:
    KPText() = default;
    virtual ~KPText();

    // One text at the point (the alignment point for every mode but left)
    // in the layer and, when the drawing has it, the text style; appended to
    // the owner, or to model space when there is none. 3 for an empty
    // text, a height below 1 or a width factor below 0.1.
    static Acad::ErrorStatus DisplayTextMid(AcDbObjectId& id, CString text, AcDb::TextHorzMode mode,
                                            AcGePoint3d point, double height, double widthFactor,
                                            AcDbBlockTableRecord* owner, CString layer, CString styleName);
    // The text fitted into the cell on the layer "文字层" in the style "HZ".
    // language 1 or 12001 Chinese only, 0 or 12002 English only (a Chinese
    // text through the word list), 2 or 12003 Chinese with the English
    // below; align 0 left, 1 centre, 2 right; the rotation in radians (a
    // quarter turn fits along the cell's height); the sixth argument is not
    // used. id receives the first text's id. 30 for a cell of no extent; 0
    // with nothing drawn for another language.
    static Acad::ErrorStatus CreateTextInGrid(AcDbObjectId& id, AcDbExtents cell, CString text, double height,
                                              double widthFactor, int language, int unused, int align,
                                              double rotation, AcDbBlockTableRecord* owner);
    // 1 when a byte of the text lies outside 0 to 127.
    static int IfHasChinese(CString text);
};
