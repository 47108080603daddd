// What the host's sources share about result-buffer lists: which member of
// the value a type uses, and copies and releases that own their strings.
#pragma once

#include <cstdarg>
#include <string>

#include "sds.h"

namespace vaelmor::host {

enum class ValueKind { None, Real, Point, Short, Long, String, Name, Binary };

// The member of sds_u_val that a result type or DXF group code uses.
ValueKind valueKind(int restype);

// A new buffer of that type with a zero value (strings null).
sds_resbuf* newBuffer(int restype);
sds_resbuf* newString(int restype, const std::string& text);
sds_resbuf* newPoint(int restype, double x, double y, double z);
sds_resbuf* newShort(int restype, int value);
sds_resbuf* newReal(int restype, double value);
sds_resbuf* newName(int restype, const long name[2]);

// A deep copy of one buffer (its next pointer null) or of a whole list.
sds_resbuf* copyBuffer(const sds_resbuf* buffer);
sds_resbuf* copyList(const sds_resbuf* list);

// Frees a list and the strings and binary chunks it owns.
void releaseList(sds_resbuf* list);

// sds_buildlist over a va_list (sds_command builds its list the same way).
sds_resbuf* buildListV(int type, va_list args);

// Appends to a list kept as head and tail.
struct ListBuilder {
    sds_resbuf* head = nullptr;
    sds_resbuf* tail = nullptr;
    void add(sds_resbuf* buffer);
    sds_resbuf* release();
    ~ListBuilder();
};

}  // namespace vaelmor::host
