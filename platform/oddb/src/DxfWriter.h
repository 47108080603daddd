// The DXF writer: a database as DXF release 2007 (AC1021, UTF-8).
#pragma once

#include <functional>
#include <string>

class OdDbDatabaseImpl;

namespace oddb {
// Writes the database, handing the text to the sink piece by piece (so
// that a large drawing is never held in memory as text).
void writeDxf(OdDbDatabaseImpl& db, int precision, const std::function<void(const char*, size_t)>& sink);
}
