// Result buffers.
#include "ResBuf.h"

#include "DbDatabase.h"
#include "RxInit.h"

ODRX_DEFINE_BUILTIN(OdResBuf, OdRxObject)

OdResBuf::DataType OdResBuf::dataType(int c) {
    if (c >= 5000) {
        switch (c) {
            case kRtDouble: case kRtAngle: case kRtOrient: return kDouble;
            case kRtPoint2d: return kPoint2d;
            case kRtPoint3d: return kPoint3d;
            case kRtInt16: case kRtColor: return kInt16;
            case kRtInt32: return kInt32;
            case kRtString: return kString;
            case kRtEntName: case kRtPickSet: return kHandle;
            case kRtDxf0: return kString;
            default: return kNone;
        }
    }
    if (c < 0) return kNone;
    if (c <= 9) return kString;
    if (c <= 19) return kPoint3d;
    if (c <= 59) return kDouble;
    if (c <= 79) return kInt16;
    if (c <= 99) return kInt32;
    if (c == 100 || c == 101 || c == 102) return kString;
    if (c == 105) return kHandle;
    if (c >= 110 && c <= 112) return kPoint3d;
    if (c >= 110 && c <= 149) return kDouble;
    if (c >= 160 && c <= 169) return kInt64;
    if (c >= 170 && c <= 179) return kInt16;
    if (c >= 210 && c <= 219) return kPoint3d;
    if (c >= 210 && c <= 239) return kDouble;
    if (c >= 270 && c <= 289) return kInt16;
    if (c >= 290 && c <= 299) return kBool;
    if (c >= 300 && c <= 309) return kString;
    if (c >= 310 && c <= 319) return kBinary;
    if (c >= 320 && c <= 369) return kHandle;
    if (c >= 370 && c <= 389) return kInt16;
    if (c >= 390 && c <= 399) return kHandle;
    if (c >= 400 && c <= 409) return kInt16;
    if (c >= 410 && c <= 419) return kString;
    if (c >= 420 && c <= 429) return kInt32;
    if (c >= 430 && c <= 439) return kString;
    if (c >= 440 && c <= 459) return kInt32;
    if (c >= 460 && c <= 469) return kDouble;
    if (c >= 470 && c <= 479) return kString;
    if (c >= 480 && c <= 481) return kHandle;
    if (c == 999) return kString;
    if (c >= 1000 && c <= 1003) return kString;
    if (c == 1004) return kBinary;
    if (c == 1005) return kHandle;
    if (c >= 1010 && c <= 1013) return kPoint3d;
    if (c >= 1010 && c <= 1059) return kDouble;
    if (c >= 1060 && c <= 1070) return kInt16;
    if (c == 1071) return kInt32;
    return kNone;
}

OdResBufPtr OdResBuf::newRb(int restype) {
    OdResBufPtr rb(new OdResBuf);
    rb->m_restype = restype;
    return rb;
}
OdResBufPtr OdResBuf::newRb(int restype, const OdString& value) {
    OdResBufPtr rb = newRb(restype);
    rb->m_string = value;
    return rb;
}
OdResBufPtr OdResBuf::newRb(int restype, const OdChar* value) { return newRb(restype, OdString(value)); }
OdResBufPtr OdResBuf::newRb(int restype, double value) {
    OdResBufPtr rb = newRb(restype);
    rb->m_value[0] = value;
    return rb;
}
OdResBufPtr OdResBuf::newRb(int restype, OdInt16 value) {
    OdResBufPtr rb = newRb(restype);
    rb->m_integer = value;
    return rb;
}
OdResBufPtr OdResBuf::newRb(int restype, OdInt32 value) {
    OdResBufPtr rb = newRb(restype);
    rb->m_integer = value;
    return rb;
}
OdResBufPtr OdResBuf::newRb(int restype, const OdGePoint3d& value) {
    OdResBufPtr rb = newRb(restype);
    rb->setPoint3d(value);
    return rb;
}
OdResBufPtr OdResBuf::newRb(int restype, const OdGePoint2d& value) {
    OdResBufPtr rb = newRb(restype);
    rb->setPoint2d(value);
    return rb;
}

OdResBuf* OdResBuf::setNext(OdResBuf* rb) {
    m_next = rb;
    return rb;
}

OdResBuf* OdResBuf::insert(OdResBuf* rb) {
    if (!rb) return rb;
    OdResBufPtr rest = m_next;
    m_next = rb;
    OdResBuf* last = rb;
    while (!last->m_next.isNull()) last = last->m_next.get();
    last->m_next = rest;
    return rb;
}

OdResBufPtr OdResBuf::last() const {
    const OdResBuf* p = this;
    while (!p->m_next.isNull()) p = p->m_next.get();
    return OdResBufPtr(p);
}

OdDbObjectId OdResBuf::getObjectId(OdDbDatabase* db) const {
    return db ? db->getOdDbObjectId(getHandle()) : OdDbObjectId();
}

void OdResBuf::copyFrom(const OdRxObject* source) {
    const OdResBuf* s = OdResBuf::cast(source).get();
    if (!s) return;
    m_restype = s->m_restype;
    m_string = s->m_string;
    for (int i = 0; i < 3; ++i) m_value[i] = s->m_value[i];
    m_integer = s->m_integer;
    m_binary = s->m_binary;
}
