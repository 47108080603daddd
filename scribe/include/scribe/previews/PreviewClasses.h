// The five preview entity classes of the text tools, registered when the
// module loads and removed when it unloads: "text" (the placement of new
// texts), "KpEntFindText" (the increment copy), "pick" (the pick of a
// text), "xtlmove" (the copy with a drag) and "findtext" (the find's mark).
// A preview draws the would-be result inside a drag and is never stored in
// a drawing; its class name serves as DXF and application name.
#pragma once

namespace preview {

// The registration names, in the order of mounting.
extern const char* const kPreviewClassNames[5];

// odreMountClass for each, then their class records; a class that is
// registered already (by an earlier load that never unloaded) stays as it
// is and the others go on.
void RegisterPreviewClasses();
// Deletes the class records, in the order of registration; a record that
// is missing is passed over.
void UnregisterPreviewClasses();

}  // namespace preview
