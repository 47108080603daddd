// The drawing's information record (KP_DWGINFO on model space) written as
// the drawing-scale command writes it, for the tests of both point-method
// programs that need a drawing at another scale. It is written by hand,
// not through KpScale, so that a test of what reads the scale does not
// lean on the code that sets it.
#pragma once

class OdDbDatabase;

// The plot scale, then the condition-drawing scale, both the given one;
// the three fields after them empty.
void WriteDrawingScales(OdDbDatabase* database, const char* scale);
