// What the tests of blocks, explode and drags share: a host that refuses
// hand-overs of chosen kinds, a selection that names an unreachable
// object, and a template drawing file of the kind the modules copy their
// symbols from.
#pragma once

#include <string>

#include "DbDatabase.h"
#include "DbObjectId.h"

namespace blocktest {

// While one lives, the host's odreCloseIt refuses the kinds whose bits are
// set (bit 0 new, bit 1 changed, bit 2 erase), after taking the first
// acceptFirst of them; the tests' own odreCloseIt stands in front of the
// host's.
class RefusingHost {
public:
    explicit RefusingHost(int kinds, int acceptFirst = 0);
    ~RefusingHost();
};

// An id that is not null and names nothing.
OdDbObjectId lostId();

// While one lives, the host's entity name of that id turns into an id that
// names nothing (non-null, not valid), as a selection of an object the
// drawing lost would.
class UnreachableSelection {
public:
    explicit UnreachableSelection(OdDbObjectId id);
    ~UnreachableSelection();
};

// The template drawing "灯具库": definition "灯具" (comments "吸顶灯",
// XData 照明系统 = "WL1" on the definition, a circle of radius 5 at the
// origin carrying 回路 = "N1", a line from (-5,0) to (5,0)), and
// definition "开关" (one line). Returns the Windows path of its file.
std::string writeTemplateDrawing();

// The drawing of a file, read with the library's default services.
OdDbDatabasePtr readDrawing(const std::string& windowsPath);

// The entities of a definition, in order.
OdDbObjectIdArray entitiesOf(OdDbObjectId blockId);

}  // namespace blocktest
