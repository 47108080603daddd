// Linetype files and symbol names: the two checks KpLayerSetup makes before
// it changes a drawing.
#include "linetype_file.h"

#include <vector>

#include <sds.h>

#include "text_file.h"

namespace strata {

int LinetypeInFile(const CString& lineType, const CString& fileName, CString* foundPath) {
    if (lineType.IsEmpty()) return 0;
    char found[MAX_PATH] = "";
    if (sds_findfile(fileName, found) != RTNORM) return 0;
    if (foundPath) *foundPath = found;
    std::vector<CString> lines;
    if (!readTextLines(found, lines)) return 0;
    for (CString line : lines) {
        line.TrimLeft();
        if (line.IsEmpty() || line.GetAt(0) != '*') continue;
        // "*X,..." names nothing: a name has at least two characters.
        int comma = line.Find(',');
        if (comma < 3) continue;
        CString name = line.Mid(1, comma - 1);
        if (name.Trim().CompareNoCase(lineType) == 0) return 1;
    }
    return 0;
}

int IsValidSymbolName(const CString& name) {
    return !name.IsEmpty() && name.FindOneOf("<>/\\\"':?*,=") < 0;
}

}  // namespace strata
