// The Fields collection and the Field objects of a recordset. A Field is a
// view of one column: its value is that of the recordset's current row at
// the moment it is read, as in ADO.
#pragma once

#include "adodb.h"

namespace vaelmor::ado {

class RecordsetObject;

FieldsPtr makeFields(RecordsetObject* recordset);

}  // namespace vaelmor::ado
