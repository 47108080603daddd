// The drawing-information record as the drawing-scale dialog writes it:
// the XData "KP_DWGINFO" on the model-space block record, holding the
// condition-drawing scale and the plot scale exactly as the boxes show them
// (the list's "1 " keeps its blank), then three texts that the dialog
// carries over from the record it finds. Every module reads the two scales
// back through KpScale; this is the one writer of the record's text form.
#pragma once

#include <afx.h>

class OdDbObject;

namespace scalekit {

extern const char kDwgInfoApplication[];   // "KP_DWGINFO"

// The scales a drawing can have, N of 1:N: from 1:0.0001 (a detail ten
// thousand times enlarged) to 1:1000000 (a map of a region). Beyond them a
// scale is a typing error, and the sizes every module multiplies by it
// overflow the drawing.
extern const double kSmallestScale;       // 0.0001
extern const double kLargestScale;        // 1000000

// The record's five texts.
struct DwgInfoTexts {
    CString archScale;      // field 1: the condition-drawing scale, N of 1:N, as typed
    CString drawScale;      // field 2: the plot scale, as typed
    CString kept[3];        // fields 3 to 5: carried over as found, empty when absent
};

// The third to fifth fields of the object's record, each only when it is a
// 1000 group; empty texts when the object has no record.
void ReadKeptFields(const OdDbObject& modelSpace, CString kept[3]);

// Writes the record on the object (open for write): the two scale texts,
// then the kept fields of the record it replaces. XData of other
// applications stays. The application must be registered in the drawing
// already (the shell does it through the host). A text of 1024 bytes or
// more, which no XData value holds, makes it write nothing and return 0.
int WriteDwgInfoRecord(OdDbObject& modelSpace, const CString& archScale, const CString& drawScale);

// The status line: "条件图比例<1:" arch "> 出图比例<1:" draw "> ".
CString ScaleStatusText(const CString& archScale, const CString& drawScale);

// What the condition-scale box's check finds in its text.
enum class ConditionScaleCheck {
    Empty,          // nothing but blanks
    NotAScale,      // no decimal number, or one outside the scales a drawing can have
    Valid,          // a storable scale; the trimmed text goes to the plot box
};
ConditionScaleCheck CheckConditionScale(const CString& text, CString& trimmed);

// Whether a text typed into a scale box can be stored: a decimal number
// (blanks around it allowed, an exponent too) from kSmallestScale to
// kLargestScale. Letters, an empty box, 0 and a negative scale cannot
// (every reader of the record would take them for 1), nor "inf", "nan",
// "0x10" or a fraction, which the readers' atof takes for something else.
bool IsStorableScale(const CString& text);

}  // namespace scalekit
