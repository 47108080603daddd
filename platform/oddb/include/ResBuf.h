// OdResBuf: one link of a result-buffer list, a group code with a value.
// XData travels as such lists: a 1001 group naming the registered
// application, then that application's values (1000 text, 1040 real, 1070
// and 1071 integers, 1010 points, ...). The value kind follows the code.
#pragma once

#include "DbObjectId.h"
#include "GePoint3d.h"
#include "RxObject.h"

class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;
typedef OdArray<OdUInt8> OdBinaryData;

class OdResBuf : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdResBuf);

public:
    enum ValueType {
        kRtNone = 5000, kRtDouble = 5001, kRtPoint2d = 5002, kRtInt16 = 5003, kRtAngle = 5004,
        kRtString = 5005, kRtEntName = 5006, kRtPickSet = 5007, kRtOrient = 5008, kRtPoint3d = 5009,
        kRtInt32 = 5010, kRtColor = 5011, kRtVoid = 5014, kRtListBeg = 5016, kRtListEnd = 5017,
        kRtDote = 5018, kRtNil = 5019, kRtDxf0 = 5020, kRtT = 5021, kRtResBuf = 5023,
        kDxfXdAsciiString = 1000, kDxfRegAppName = 1001, kDxfXdControlString = 1002,
        kDxfXdLayerName = 1003, kDxfXdBinaryChunk = 1004, kDxfXdHandle = 1005,
        kDxfXdXCoord = 1010, kDxfXdWorldXCoord = 1011, kDxfXdWorldXDisp = 1012,
        kDxfXdWorldXDir = 1013, kDxfXdReal = 1040, kDxfXdDist = 1041, kDxfXdScale = 1042,
        kDxfXdInteger16 = 1070, kDxfXdInteger32 = 1071
    };
    // The kind of value a group code carries.
    enum DataType { kNone, kString, kDouble, kPoint2d, kPoint3d, kInt8, kInt16, kInt32, kInt64, kBool,
                    kHandle, kBinary };
    static DataType dataType(int restype);

    OdResBuf() = default;
    static OdResBufPtr newRb(int restype = kRtNone);
    static OdResBufPtr newRb(int restype, const OdString& value);
    static OdResBufPtr newRb(int restype, const OdChar* value);
    static OdResBufPtr newRb(int restype, double value);
    static OdResBufPtr newRb(int restype, OdInt16 value);
    static OdResBufPtr newRb(int restype, OdInt32 value);
    static OdResBufPtr newRb(int restype, const OdGePoint3d& value);
    static OdResBufPtr newRb(int restype, const OdGePoint2d& value);

    int restype() const { return m_restype; }
    void setRestype(int restype) { m_restype = restype; }

    OdResBufPtr next() const { return m_next; }
    // Makes rb the next link (what followed this one is dropped); returns rb.
    OdResBuf* setNext(OdResBuf* rb);
    // Links rb in after this one, before what followed; returns rb.
    OdResBuf* insert(OdResBuf* rb);
    // The last link of the list that starts here.
    OdResBufPtr last() const;

    const OdString& getString() const { return m_string; }
    void setString(const OdString& value) { m_string = value; }
    double getDouble() const { return m_value[0]; }
    void setDouble(double value) { m_value[0] = value; }
    OdInt8 getInt8() const { return (OdInt8)m_integer; }
    void setInt8(OdInt8 value) { m_integer = value; }
    OdInt16 getInt16() const { return (OdInt16)m_integer; }
    void setInt16(OdInt16 value) { m_integer = value; }
    OdInt32 getInt32() const { return (OdInt32)m_integer; }
    void setInt32(OdInt32 value) { m_integer = value; }
    OdInt64 getInt64() const { return m_integer; }
    void setInt64(OdInt64 value) { m_integer = value; }
    bool getBool() const { return m_integer != 0; }
    void setBool(bool value) { m_integer = value ? 1 : 0; }
    OdGePoint3d getPoint3d() const { return OdGePoint3d(m_value[0], m_value[1], m_value[2]); }
    void setPoint3d(const OdGePoint3d& p) { m_value[0] = p.x; m_value[1] = p.y; m_value[2] = p.z; }
    OdGePoint2d getPoint2d() const { return OdGePoint2d(m_value[0], m_value[1]); }
    void setPoint2d(const OdGePoint2d& p) { m_value[0] = p.x; m_value[1] = p.y; m_value[2] = 0.0; }
    OdDbHandle getHandle() const { return OdDbHandle((OdUInt64)m_integer); }
    void setHandle(const OdDbHandle& h) { m_integer = (OdInt64)(OdUInt64)h; }
    // The id of the object whose handle the buffer holds, in the database.
    OdDbObjectId getObjectId(OdDbDatabase* db) const;
    void setObjectId(const OdDbObjectId& id) { setHandle(id.getHandle()); }
    const OdBinaryData& getBinaryChunk() const { return m_binary; }
    void setBinaryChunk(const OdBinaryData& data) { m_binary = data; }

    void copyFrom(const OdRxObject* source) override;

private:
    int m_restype = kRtNone;
    OdString m_string;               // text values
    double m_value[3] = {0, 0, 0};   // reals and points
    OdInt64 m_integer = 0;           // integers, booleans, handles
    OdBinaryData m_binary;           // binary chunks
    OdResBufPtr m_next;              // the next link
};
