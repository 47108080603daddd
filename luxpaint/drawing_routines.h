// The small drawing routines the result drawer shares between its modes:
// text styles, appending to a block through the host, lines, texts and
// points of the scale, the layers of a meaning, the value texts and the
// progress of a drawing loop on the host's bar.
#pragma once

#include <afx.h>

#include "CmColor.h"
#include "DbDatabase.h"
#include "DbEntity.h"
#include "DbObjectId.h"
#include "DbText.h"
#include "GePoint3d.h"

namespace luxpaint {

// The id of the text style of that name when it exists and is no shape
// file; the null id otherwise.
OdDbObjectId findTextStyle(OdDbDatabase* db, const CString& name);

// Gives an existing text style the big-font file and the fixed text size
// 2.5 × plot scale / condition-drawing scale; 1 when done, 0 when the
// style is missing or erased.
int prepareTextStyle(OdDbDatabase* db, const CString& name, const CString& bigFont);

// Appends a new entity to the named block record and hands it to the host.
// A drawing-library error on the way is reported on the command line as
// "Error Code" with its description; the id the append gave still comes
// back. The null id for a null entity, name or database.
OdDbObjectId appendToBlock(OdDbDatabase* db, const CString& blockName, OdDbEntity* entity);

// A line, appended as above.
OdDbObjectId addLine(OdDbDatabase* db, const OdGePoint3d& from, const OdGePoint3d& to, const CString& blockName);

// The layer of a meaning as the layer standard gives it (created in the
// drawing from its record when missing there); the null id when the
// standard has no record of it.
OdDbObjectId layerOfMeaning(OdDbDatabase* db, const CString& meaning);
// The same, and a plain layer named after the meaning, of that colour,
// when the standard has none.
OdDbObjectId ensureLayerOfMeaning(OdDbDatabase* db, const CString& meaning, unsigned short colourIndex);
// Puts a new entity on the layer: by id when there is one, else on the
// drawing's layer named after the meaning, when there is one.
void putOnLayer(OdDbEntity* entity, OdDbDatabase* db, OdDbObjectId layerId, const CString& meaning);

// A single-line text of the given look (the drawing's default style when
// the style id is null).
OdDbTextPtr newText(const CString& text, const OdGePoint3d& position, double height, double widthFactor,
                    OdDbObjectId styleId);

// A value as the drawings write it: whole numbers above 50, one decimal
// at 50 and below.
CString valueText(double value);

// Gives the host's main window the keyboard, for a pick or a drag that
// follows a dialog.
void focusHost();

// A drawing loop's units on the host's progress bar: with fewer than 100
// units each reports 100 / units; with more, the shares add up and each
// whole one is reported as 1.
class ProgressMeter {
public:
    explicit ProgressMeter(long units);
    ~ProgressMeter();
    void step();
    void stop();

private:
    long units_;
    double sum_ = 0.0;
    bool running_ = false;
};

}  // namespace luxpaint
