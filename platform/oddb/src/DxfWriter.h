// The DXF writer: a database as DXF release 2007 (AC1021, UTF-8).
#pragma once

#include <functional>
#include <string>

class OdDbDatabaseImpl;

namespace oddb {
// Writes the database, handing the text to the sink piece by piece (so
// that a large drawing is never held in memory as text).
void writeDxf(OdDbDatabaseImpl& db, int precision, const std::function<void(const char*, size_t)>& sink);

// The text of a real as the writer writes it, without its line end: the
// shortest text that reads back as the same value (as std::to_chars writes
// it), with a decimal point when it has none ("3.0"); "0.0" for -0 and for
// values no reader could take (infinities, NaN). Writes at most
// kMaxRealText bytes and returns their end.
const size_t kMaxRealText = 40;
char* formatReal(char* out, double v);
}
