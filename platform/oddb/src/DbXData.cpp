// XData of objects, kept packed in one byte string per object (most
// drawings carry XData on most entities, and a list of result buffers per
// object would cost an allocation per group). The packing: for each group,
// its code (2 bytes) and its value: text as a 4-byte length and UTF-8
// bytes, binary chunks likewise, handles as 8 bytes, points as 3 doubles,
// reals as a double, 1070 as 2 bytes, 1071 as 4 bytes.
#include "DbXData.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <unordered_map>

#include "CodePages.h"
#include "DbImpl.h"

namespace oddb {

void XDataWriter::code(int c) {
    OdInt16 v = (OdInt16)c;
    m_out.append((const char*)&v, 2);
}
void XDataWriter::text(int c, std::string_view utf8) {
    // The code, the length and (a short text) the bytes in one piece.
    OdInt16 v = (OdInt16)c;
    OdUInt32 n = (OdUInt32)utf8.size();
    char item[64];
    std::memcpy(item, &v, 2);
    std::memcpy(item + 2, &n, 4);
    if (utf8.size() <= sizeof item - 6) {
        std::memcpy(item + 6, utf8.data(), utf8.size());
        m_out.append(item, 6 + utf8.size());
        return;
    }
    m_out.append(item, 6);
    m_out.append(utf8.data(), utf8.size());
}
void XDataWriter::binary(std::string_view bytes) { text(1004, bytes); }
void XDataWriter::handle(OdUInt64 h) {
    code(1005);
    m_out.append((const char*)&h, 8);
}
void XDataWriter::point(int c, double x, double y, double z) {
    code(c);
    double v[3] = {x, y, z};
    m_out.append((const char*)v, 24);
}
void XDataWriter::real(int c, double v) {
    code(c);
    m_out.append((const char*)&v, 8);
}
void XDataWriter::int16(OdInt16 v) {
    code(1070);
    m_out.append((const char*)&v, 2);
}
void XDataWriter::int32(OdInt32 v) {
    code(1071);
    m_out.append((const char*)&v, 4);
}

std::vector<XDataApp> splitByApplication(std::string_view packed) {
    std::vector<XDataApp> apps;
    XDataReader r(packed);
    XDataItem item;
    size_t start = 0;
    while (true) {
        size_t before = r.position();
        if (!r.next(item)) break;
        if (item.code == 1001) {
            if (!apps.empty()) apps.back().packed = packed.substr(start, before - start);
            apps.push_back(XDataApp{OdString::fromUtf8(item.text), std::string_view()});
            start = before;
        }
    }
    if (!apps.empty()) apps.back().packed = packed.substr(start, r.position() - start);
    return apps;
}

}  // namespace oddb

using namespace oddb;

namespace {

// One result buffer of an unpacked group.
OdResBufPtr toResBuf(const XDataItem& item) {
    OdResBufPtr rb = OdResBuf::newRb(item.code);
    switch (xdataKind(item.code)) {
        case XDataKind::kText: rb->setString(OdString::fromUtf8(item.text)); break;
        case XDataKind::kBinary: {
            OdBinaryData data;
            for (char c : item.text) data.append((OdUInt8)c);
            rb->setBinaryChunk(data);
            break;
        }
        case XDataKind::kHandle: rb->setHandle(OdDbHandle(item.handle)); break;
        case XDataKind::kPoint: rb->setPoint3d(OdGePoint3d(item.value[0], item.value[1], item.value[2])); break;
        case XDataKind::kReal: rb->setDouble(item.value[0]); break;
        case XDataKind::kInt16: rb->setInt16((OdInt16)item.integer); break;
        case XDataKind::kInt32: rb->setInt32((OdInt32)item.integer); break;
        case XDataKind::kInvalid: break;
    }
    return rb;
}

// The XData code a group of a result-buffer list is kept under: XData
// codes as they are, the host's result types as the XData kind of the
// same value. 0 when XData cannot hold the group.
int xdataCodeOf(int restype) {
    if (xdataKind(restype) != XDataKind::kInvalid) return restype;
    switch (restype) {
        case OdResBuf::kRtDouble:
        case OdResBuf::kRtAngle: return 1040;
        case OdResBuf::kRtInt16: return 1070;
        case OdResBuf::kRtInt32: return 1071;
        case OdResBuf::kRtString: return 1000;
        case OdResBuf::kRtPoint2d:
        case OdResBuf::kRtPoint3d: return 1010;
        default: return 0;
    }
}

void packResBuf(XDataWriter& w, const OdResBuf* rb, int code) {
    switch (xdataKind(code)) {
        case XDataKind::kText: w.text(code, rb->getString().toUtf8()); break;
        case XDataKind::kBinary: {
            const OdBinaryData& d = rb->getBinaryChunk();
            w.binary(std::string_view((const char*)d.asArrayPtr(), d.size()));
            break;
        }
        case XDataKind::kHandle: w.handle((OdUInt64)rb->getHandle()); break;
        case XDataKind::kPoint: {
            OdGePoint3d p = rb->getPoint3d();
            if (rb->restype() == OdResBuf::kRtPoint2d) p.z = 0.0;
            w.point(code, p.x, p.y, p.z);
            break;
        }
        case XDataKind::kReal: w.real(code, rb->getDouble()); break;
        case XDataKind::kInt16: w.int16(rb->getInt16()); break;
        case XDataKind::kInt32: w.int32(rb->getInt32()); break;
        case XDataKind::kInvalid: break;
    }
}

}  // namespace

OdResBufPtr OdDbObject::xData(const OdString& regappName) const {
    if (m_xdata.empty()) return OdResBufPtr();
    OdResBufPtr head, tail;
    std::vector<XDataApp> apps = splitByApplication(m_xdata.view());
    for (const XDataApp& app : apps) {
        if (!regappName.isEmpty() && app.name.iCompare(regappName) != 0) continue;
        XDataReader r(app.packed);
        XDataItem item;
        while (r.next(item)) {
            OdResBufPtr rb = toResBuf(item);
            if (head.isNull()) head = rb;
            else tail->setNext(rb);
            tail = rb;
        }
        if (!regappName.isEmpty()) break;
    }
    return head;
}

bool OdDbObject::hasXData(const OdString& regappName) const {
    if (m_xdata.empty()) return false;
    if (regappName.isEmpty()) return true;
    for (const XDataApp& app : splitByApplication(m_xdata.view()))
        if (app.name.iCompare(regappName) == 0) return true;
    return false;
}

void OdDbObject::xDataApplications(std::vector<OdString>& names) const {
    names.clear();
    for (const XDataApp& app : splitByApplication(m_xdata.view())) names.push_back(app.name);
}

namespace {

// An application name as the names compare (OdString::iCompare: each
// character upper-cased), for finding names by hash: an object may carry
// thousands of applications (a diagram's bus holds a whole distribution
// box), and a list set on it may hold as many.
std::wstring applicationKey(const OdString& name) {
    std::wstring key(name.c_str());
    for (wchar_t& c : key) c = (wchar_t)std::towupper((wint_t)c);
    return key;
}

}  // namespace

void OdDbObject::setXData(const OdResBuf* xdata) {
    // Pack the given list per application first, so that a list XData
    // cannot hold changes nothing.
    struct NewApp {
        std::string packed;
        bool hasData = false;
        bool superseded = false;  // a later list of the same application wins
    };
    std::vector<NewApp> given;
    std::unordered_map<std::wstring, size_t> givenAt;
    for (const OdResBuf* rb = xdata; rb; rb = rb->next().get()) {
        int code = xdataCodeOf(rb->restype());
        if (code == 0) throw OdError(eInvalidInput, OdString().format(L"XData cannot hold group code %d", rb->restype()));
        if (code == 1001) {
            OdString name = rb->getString();
            if (name.isEmpty()) throw OdError(eInvalidInput, OdString(L"XData with an empty application name"));
            auto [at, fresh] = givenAt.try_emplace(applicationKey(name), given.size());
            if (!fresh) {
                given[at->second].superseded = true;
                at->second = given.size();
            }
            given.push_back(NewApp{});
            XDataWriter w(given.back().packed);
            w.text(1001, name.toUtf8());
            continue;
        }
        if (given.empty()) throw OdError(eInvalidInput, OdString(L"XData must start with an application name (1001)"));
        XDataWriter w(given.back().packed);
        packResBuf(w, rb, code);
        given.back().hasData = true;
    }
    assertWriteEnabled();

    // The applications the object has keep their places, those given
    // taking their new lists there; the others given follow in order.
    std::string result;
    std::vector<bool> used(given.size(), false);
    for (const XDataApp& app : splitByApplication(m_xdata.view())) {
        auto found = givenAt.find(applicationKey(app.name));
        if (found == givenAt.end() || used[found->second]) {
            result.append(app.packed);
            continue;
        }
        used[found->second] = true;
        if (given[found->second].hasData) result.append(given[found->second].packed);
    }
    for (size_t i = 0; i < given.size(); ++i)
        if (!used[i] && !given[i].superseded && given[i].hasData) result.append(given[i].packed);
    m_xdata.assign(result);
}
