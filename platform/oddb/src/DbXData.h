// The packed XData of objects (see DbXData.cpp): how the library's sources
// read and write it without going through result buffers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "OdString.h"

namespace oddb {

enum class XDataKind { kText, kBinary, kHandle, kPoint, kReal, kInt16, kInt32, kInvalid };
XDataKind xdataKind(int code);

struct XDataItem {
    int code = 0;
    std::string_view text;      // text (UTF-8) and binary values
    OdUInt64 handle = 0;
    double value[3] = {0, 0, 0};
    OdInt64 integer = 0;
};

class XDataWriter {
public:
    explicit XDataWriter(std::string& out) : m_out(out) {}
    void text(int code, std::string_view utf8);
    void binary(std::string_view bytes);
    void handle(OdUInt64 h);
    void point(int code, double x, double y, double z);
    void real(int code, double v);
    void int16(OdInt16 v);
    void int32(OdInt32 v);

private:
    void code(int c);
    std::string& m_out;
};

class XDataReader {
public:
    explicit XDataReader(std::string_view data) : m_data(data) {}
    bool next(XDataItem& item);
    size_t position() const { return m_pos; }

private:
    std::string_view m_data;
    size_t m_pos = 0;
};

// The packed XData of each application, its 1001 group first.
struct XDataApp {
    OdString name;
    std::string_view packed;
};
std::vector<XDataApp> splitByApplication(std::string_view packed);

}  // namespace oddb
