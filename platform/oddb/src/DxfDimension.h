// Which class a DIMENSION record of a DXF file is read into: one record
// type stands for every kind of dimension, told apart by group 70.
#pragma once

#include <vector>

#include "DxfIo.h"

class OdRxClass;

namespace oddb {
// The class of the kind of the record, or null for a kind the library does
// not keep (angular, radial, diametric and ordinate dimensions).
OdRxClass* dxfDimensionClass(const OdDxfIn& in, const std::vector<OdDxfGroup>& groups);
}
