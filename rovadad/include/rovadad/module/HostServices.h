// The small host-side services of the annotation module: its own way of
// cancelling the running command, the four user-wide text settings kept in
// the registry (shared with the text tools), the host's real-to-text
// conversion, and showing a changed entity.
#pragma once

#include <afx.h>

#include "DbEntity.h"

// Cancels the running host command as the palette does before the
// elevation and leader kinds: CMDECHO set to 0, one Esc typed through
// WM_COPYDATA to the host's main window (data 1, two bytes: 27 and 0), the
// main window activated. The CMDECHO of before is kept, and put back by
// RestoreCommandEcho when the command that follows ends.
void CancelCurrentCommand();
// Puts back the CMDECHO that CancelCurrentCommand found, once; nothing when
// nothing was cancelled since.
void RestoreCommandEcho();

// The registry values Height ("2.8"), EngHeight ("2.8"), WidBiHei ("0.75")
// and Base ("0") under HKEY_CURRENT_USER Software\Vaelmor\Common, read on
// every call; a missing or empty value is written with its default, and the
// built-in value serves when the key cannot be opened.
double GetTextHeight();
double GetEnglishTextHeight();
double GetTextWidthFactor();
int GetTextBase();

// The four together, as one read of the registry.
struct TextSettings {
    double textHeight = 2.8;         // Height: texts holding a character outside printable ASCII
    double englishTextHeight = 2.8;  // EngHeight: texts of printable ASCII only
    double widthFactor = 0.75;       // WidBiHei
    int base = 0;                    // Base: 0 left, 1 centre, 2 right
};
TextSettings ReadTextSettings();

// The value in the host's decimal notation (sds_rtos mode 2) with that
// many decimals: 3500 with 1 gives "3500.0". "" when its text is longer
// than the host writes (a value of some 46 digits or more).
CString FormatReal(double value, int decimals);

// The plot scale divided by the condition-drawing scale of the current
// drawing (1 without a drawing): the factor from sizes on paper to sizes
// in the drawing.
double CurrentScaleRatio();

// Lets go of the entity (it is closed) and, when its id is not null, not
// erased and valid, has the host update it and redraw it (mode 1): 1 then,
// else 0.
int RefreshEntity(OdDbEntityPtr& entity);
