// Result-buffer lists: sds_newrb, sds_relrb and sds_buildlist, and the copies
// the host makes of them. Strings and binary chunks are owned by their
// buffer and allocated with malloc, because modules free lists they got
// from the host with sds_relrb and may build buffers of their own the same way.
#include "resbuf.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace vaelmor::host {

ValueKind valueKind(int t) {
    switch (t) {
    case RTREAL: case RTANG: case RTORINT: return ValueKind::Real;
    case RTPOINT: case RT3DPOINT: return ValueKind::Point;
    case RTSHORT: return ValueKind::Short;
    case RTLONG: return ValueKind::Long;
    case RTSTR: case RTDXF0: return ValueKind::String;
    case RTENAME: case RTPICKS: return ValueKind::Name;
    case RTNONE: case RTVOID: case RTLB: case RTLE: case RTDOTE: case RTNIL: case RTT:
    case RTRESBUF: case RTNORM:
        return ValueKind::None;
    default: break;
    }
    // DXF group codes, as entity lists, filters and XData use them.
    if (t == -1 || t == -2) return ValueKind::Name;
    if (t == -3) return ValueKind::None;
    if (t == -4) return ValueKind::String;
    if (t >= 0 && t <= 9) return ValueKind::String;
    if (t >= 10 && t <= 37) return ValueKind::Point;
    if (t >= 38 && t <= 59) return ValueKind::Real;
    if (t >= 60 && t <= 79) return ValueKind::Short;
    if (t >= 90 && t <= 99) return ValueKind::Long;
    if (t >= 100 && t <= 109) return ValueKind::String;
    if (t >= 110 && t <= 139) return ValueKind::Point;
    if (t >= 140 && t <= 149) return ValueKind::Real;
    if (t >= 170 && t <= 179) return ValueKind::Short;
    if (t >= 210 && t <= 239) return ValueKind::Point;
    if (t >= 270 && t <= 299) return ValueKind::Short;
    if (t >= 300 && t <= 309) return ValueKind::String;
    if (t >= 310 && t <= 319) return ValueKind::Binary;
    if (t >= 320 && t <= 329) return ValueKind::String;
    if (t >= 330 && t <= 369) return ValueKind::Name;
    if (t >= 370 && t <= 389) return ValueKind::Short;
    if (t >= 390 && t <= 399) return ValueKind::String;
    if (t >= 400 && t <= 409) return ValueKind::Short;
    if (t >= 410 && t <= 419) return ValueKind::String;
    if (t >= 420 && t <= 429) return ValueKind::Long;
    if (t >= 430 && t <= 439) return ValueKind::String;
    if (t >= 440 && t <= 459) return ValueKind::Long;
    if (t >= 460 && t <= 469) return ValueKind::Real;
    if (t >= 470 && t <= 479) return ValueKind::String;
    if (t == 999) return ValueKind::String;
    if (t == 1004) return ValueKind::Binary;
    if (t >= 1000 && t <= 1009) return ValueKind::String;
    if (t >= 1010 && t <= 1039) return ValueKind::Point;
    if (t >= 1040 && t <= 1059) return ValueKind::Real;
    if (t >= 1060 && t <= 1070) return ValueKind::Short;
    if (t == 1071) return ValueKind::Long;
    return ValueKind::None;
}

sds_resbuf* newBuffer(int restype) {
    auto* rb = static_cast<sds_resbuf*>(std::calloc(1, sizeof(sds_resbuf)));
    if (rb) rb->restype = (short)restype;
    return rb;
}

static char* copyText(const char* text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text);
    char* s = static_cast<char*>(std::malloc(n + 1));
    if (s) std::memcpy(s, text, n + 1);
    return s;
}

sds_resbuf* newString(int restype, const std::string& text) {
    sds_resbuf* rb = newBuffer(restype);
    if (rb) rb->resval.rstring = copyText(text.c_str());
    return rb;
}

sds_resbuf* newPoint(int restype, double x, double y, double z) {
    sds_resbuf* rb = newBuffer(restype);
    if (rb) {
        rb->resval.rpoint[0] = x;
        rb->resval.rpoint[1] = y;
        rb->resval.rpoint[2] = z;
    }
    return rb;
}

sds_resbuf* newShort(int restype, int value) {
    sds_resbuf* rb = newBuffer(restype);
    if (rb) rb->resval.rint = (short)value;
    return rb;
}

sds_resbuf* newReal(int restype, double value) {
    sds_resbuf* rb = newBuffer(restype);
    if (rb) rb->resval.rreal = value;
    return rb;
}

sds_resbuf* newName(int restype, const long name[2]) {
    sds_resbuf* rb = newBuffer(restype);
    if (rb) {
        rb->resval.rlname[0] = name[0];
        rb->resval.rlname[1] = name[1];
    }
    return rb;
}

sds_resbuf* copyBuffer(const sds_resbuf* from) {
    if (!from) return nullptr;
    sds_resbuf* rb = newBuffer(from->restype);
    if (!rb) return nullptr;
    rb->resval = from->resval;
    switch (valueKind(from->restype)) {
    case ValueKind::String:
        rb->resval.rstring = copyText(from->resval.rstring);
        break;
    case ValueKind::Binary:
        rb->resval.rbinary.buf = nullptr;
        if (from->resval.rbinary.buf && from->resval.rbinary.clen > 0) {
            rb->resval.rbinary.buf = static_cast<char*>(std::malloc((size_t)from->resval.rbinary.clen));
            if (rb->resval.rbinary.buf)
                std::memcpy(rb->resval.rbinary.buf, from->resval.rbinary.buf,
                            (size_t)from->resval.rbinary.clen);
        }
        break;
    default:
        break;
    }
    return rb;
}

sds_resbuf* copyList(const sds_resbuf* list) {
    ListBuilder out;
    for (const sds_resbuf* rb = list; rb; rb = rb->rbnext) out.add(copyBuffer(rb));
    return out.release();
}

void releaseList(sds_resbuf* list) {
    while (list) {
        sds_resbuf* next = list->rbnext;
        ValueKind kind = valueKind(list->restype);
        if (kind == ValueKind::String) std::free(list->resval.rstring);
        if (kind == ValueKind::Binary) std::free(list->resval.rbinary.buf);
        std::free(list);
        list = next;
    }
}

void ListBuilder::add(sds_resbuf* rb) {
    if (!rb) return;
    rb->rbnext = nullptr;
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
}

sds_resbuf* ListBuilder::release() {
    sds_resbuf* h = head;
    head = tail = nullptr;
    return h;
}

ListBuilder::~ListBuilder() { releaseList(head); }

}  // namespace vaelmor::host

using namespace vaelmor::host;

extern "C" {

sds_resbuf* sds_newrb(int type) { return newBuffer(type); }

int sds_relrb(sds_resbuf* list) {
    releaseList(list);
    return RTNORM;
}

// Pairs of a type and its value, ended by 0 or RTNONE. The value's C type
// follows the type: a double for reals, a pointer to three doubles for
// points, an int for shorts, a long for longs, a char* for texts, an
// sds_name for names; the list markers (RTLB, RTLE, RTDOTE, RTNIL, RTT, -3)
// take none.
sds_resbuf* sds_buildlist(int type, ...) {
    va_list ap;
    va_start(ap, type);
    sds_resbuf* list = buildListV(type, ap);
    va_end(ap);
    return list;
}

}  // extern "C"

namespace vaelmor::host {

sds_resbuf* buildListV(int type, va_list ap) {
    ListBuilder out;
    bool bad = false;
    for (int t = type; t != 0 && t != RTNONE; t = va_arg(ap, int)) {
        sds_resbuf* rb = newBuffer(t);
        if (!rb) { bad = true; break; }
        switch (valueKind(t)) {
        case ValueKind::Real: rb->resval.rreal = va_arg(ap, double); break;
        case ValueKind::Point: {
            const double* p = va_arg(ap, const double*);
            if (p) {
                rb->resval.rpoint[0] = p[0];
                rb->resval.rpoint[1] = p[1];
                rb->resval.rpoint[2] = (t == RTPOINT) ? 0.0 : p[2];
            }
            break;
        }
        case ValueKind::Short: rb->resval.rint = (short)va_arg(ap, int); break;
        case ValueKind::Long: rb->resval.rlong = va_arg(ap, long); break;
        case ValueKind::String: rb->resval.rstring = copyText(va_arg(ap, const char*)); break;
        case ValueKind::Name: {
            const long* n = va_arg(ap, const long*);
            if (n) {
                rb->resval.rlname[0] = n[0];
                rb->resval.rlname[1] = n[1];
            }
            break;
        }
        case ValueKind::Binary: {
            const sds_binary* b = va_arg(ap, const sds_binary*);
            if (b && b->buf && b->clen > 0) {
                rb->resval.rbinary.buf = static_cast<char*>(std::malloc((size_t)b->clen));
                if (rb->resval.rbinary.buf) {
                    std::memcpy(rb->resval.rbinary.buf, b->buf, (size_t)b->clen);
                    rb->resval.rbinary.clen = b->clen;
                }
            }
            break;
        }
        case ValueKind::None: break;
        }
        out.add(rb);
    }
    if (bad) return nullptr;
    return out.release();
}

}  // namespace vaelmor::host
