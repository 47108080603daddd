// The DXF writer: a database as DXF release 2007 (AC1021, UTF-8).
#pragma once

#include <string>

class OdDbDatabaseImpl;

namespace oddb {
std::string writeDxf(OdDbDatabaseImpl& db, int precision);
}
