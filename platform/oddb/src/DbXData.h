// The packed XData of objects (see DbXData.cpp): how the library's sources
// read and write it without going through result buffers.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "OdString.h"

namespace oddb {

// Packed XData is a plain run of items, each a 16-bit group code followed by a payload whose
// layout follows from that code alone. xdataKind is the table that decides the layout, and
// XDataReader::next steps through the bytes with it, filling one XDataItem per call. Nothing in
// the bytes marks where an item starts, so a walk has to begin at an item's first byte and take
// the items in order.
enum class XDataKind { kText, kBinary, kHandle, kPoint, kReal, kInt16, kInt32, kInvalid };
inline XDataKind xdataKind(int code) {
    switch (code) {
        case 1000: case 1001: case 1002: case 1003: return XDataKind::kText;
        case 1004: return XDataKind::kBinary;
        case 1005: return XDataKind::kHandle;
        case 1010: case 1011: case 1012: case 1013: return XDataKind::kPoint;
        case 1040: case 1041: case 1042: return XDataKind::kReal;
        case 1070: return XDataKind::kInt16;
        case 1071: return XDataKind::kInt32;
        default: return XDataKind::kInvalid;
    }
}

struct XDataItem {
    int code = 0;
    // Points into the buffer the reader was given, so it is valid only as long as those bytes are.
    std::string_view text;      // text (UTF-8) and binary values
    OdUInt64 handle = 0;
    double value[3] = {0, 0, 0};
    OdInt64 integer = 0;
};

class XDataWriter {
public:
    // Keeps a reference to the string, which must outlive the writer.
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
    // Offset just past what has been read, so taking it before and after next() gives an item's
    // extent.
    size_t position() const { return m_pos; }

private:
    std::string_view m_data;
    size_t m_pos = 0;
};

// Here, so that the writer's walks over the XData of every object inline it.
inline bool XDataReader::next(XDataItem& item) {
    if (m_pos + 2 > m_data.size()) return false;
    OdInt16 c;
    // Items are packed without padding, so a value may lie at any address; memcpy reads it where a
    // cast pointer could be misaligned.
    std::memcpy(&c, m_data.data() + m_pos, 2);
    m_pos += 2;
    // Clears what the previous item left, since each case below sets only its own field.
    item = XDataItem();
    item.code = c;
    switch (xdataKind(c)) {
        case XDataKind::kText:
        case XDataKind::kBinary: {
            // The length counts the payload bytes alone: a text of 4 bytes takes 2 + 4 + 4 = 10 in
            // all.
            OdUInt32 n;
            std::memcpy(&n, m_data.data() + m_pos, 4);
            m_pos += 4;
            item.text = std::string_view(m_data.data() + m_pos, n);
            m_pos += n;
            break;
        }
        case XDataKind::kHandle:
            std::memcpy(&item.handle, m_data.data() + m_pos, 8);
            m_pos += 8;
            break;
        case XDataKind::kPoint:
            std::memcpy(item.value, m_data.data() + m_pos, 24);
            m_pos += 24;
            break;
        case XDataKind::kReal:
            std::memcpy(item.value, m_data.data() + m_pos, 8);
            m_pos += 8;
            break;
        case XDataKind::kInt16: {
            OdInt16 v;
            std::memcpy(&v, m_data.data() + m_pos, 2);
            m_pos += 2;
            item.integer = v;
            break;
        }
        case XDataKind::kInt32: {
            OdInt32 v;
            std::memcpy(&v, m_data.data() + m_pos, 4);
            m_pos += 4;
            item.integer = v;
            break;
        }
        case XDataKind::kInvalid:
            // The length of an unknown item can't be told, so the walk ends here, with the code
            // left in item.code.
            return false;
    }
    return true;
}

// The packed XData of each application, its 1001 group first.
struct XDataApp {
    OdString name;
    std::string_view packed;
};
std::vector<XDataApp> splitByApplication(std::string_view packed);

}  // namespace oddb
