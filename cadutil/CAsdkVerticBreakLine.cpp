// CAsdkVerticBreakLine: the class record and the initial state of the
// break-line preview.
#include "CAsdkVerticBreakLine.h"

#include "odre.h"

ODRX_DEFINE_MEMBERS(CAsdkVerticBreakLine, OdDbEntity, 23, 0, 1023, OdString("CAsdkVerticBreakLine"),
                    OdString("CAsdkVerticBreakLine"))

CAsdkVerticBreakLine::CAsdkVerticBreakLine() { odreRegisterDynamicObject(this, 1); }

CAsdkVerticBreakLine::~CAsdkVerticBreakLine() = default;
