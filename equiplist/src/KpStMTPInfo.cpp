// A marker point of a template block; see KpStMTPInfo.h.
#include "equiplist/KpStMTPInfo.h"

#include "DbPoint.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "ResBuf.h"

namespace {

const char* const kStartRowTitle = "@起始行";
const char* const kPageBreakTitle = "@换页行";
// The two prefixes of the marker applications: a row marker's and a cell
// marker's. A point carrying both is a row marker.
const char* const kMarkerPrefixes[] = {"图戳行", "图戳"};

// A real of the one-value rule: the first item of the application's XData,
// or the item after it when that is the application name, and only a real.
bool readReal(double& value, const OdDbObject* object, const CString& application) {
    OdResBufPtr item = object->xData(KpGlb::TransToOdStr(application));
    if (item.isNull()) return false;
    if (item->restype() == OdResBuf::kDxfRegAppName) item = item->next();
    if (item.isNull() || item->restype() != OdResBuf::kDxfXdReal) return false;
    value = item->getDouble();
    return true;
}

}  // namespace

KpStMTPInfo::KpStMTPInfo() = default;
KpStMTPInfo::KpStMTPInfo(const KpStMTPInfo& other) = default;
KpStMTPInfo& KpStMTPInfo::operator=(const KpStMTPInfo& other) = default;
KpStMTPInfo::~KpStMTPInfo() = default;

void KpStMTPInfo::Reset() { *this = KpStMTPInfo(); }

int KpStMTPInfo::SetParam(CString title, OdGePoint3d leftTop, double width, double height) {
    m_title = title;
    m_leftTop = leftTop;
    m_width = width;
    m_height = height;
    return IsValid();
}

int KpStMTPInfo::IsValid() const { return !m_title.IsEmpty() && m_width > 0.0 && m_height > 0.0 ? 1 : 0; }
int KpStMTPInfo::IsStartRowInfo() const { return m_title == kStartRowTitle ? 1 : 0; }
int KpStMTPInfo::IsNextPageRowInfo() const { return m_title == kPageBreakTitle ? 1 : 0; }

int KpStMTPInfo::IsDefineRowInfo() const {
    return !m_title.IsEmpty() && !IsStartRowInfo() && !IsNextPageRowInfo() ? 1 : 0;
}

int KpStMTPInfo::GetFromPointEnt(OdDbObjectId pointId) {
    if (pointId.isNull() || !pointId.isValid()) return 0;
    OdDbObjectPtr object = pointId.openObject();
    OdDbPointPtr point = OdDbPoint::cast(object);
    if (point.isNull()) return 0;
    CString title, prefix;
    for (const char* candidate : kMarkerPrefixes) {
        if (KpXData::GetEntXData(title, point.get(), CString(candidate) + "定义") != eOk) continue;
        prefix = candidate;
        break;
    }
    if (prefix.IsEmpty()) return 0;
    double width = 0.0, height = 0.0;
    if (!readReal(width, point.get(), prefix + "单元宽") || !readReal(height, point.get(), prefix + "单元高")) return 0;
    return SetParam(title, point->position(), width, height);
}
