// KpScale: the drawing scales through KpDwgInfo, the block parameters
// through AccessCommonRegValue.
#include "KpScale.h"

#include <cstdlib>

#include "AccessCommonRegValue.h"
#include "KpDwgInfo.h"

namespace {

// Gives a drawing's two scales and the user's block scale and angle as numbers, and writes them
// back. Each scale call builds a KpDwgInfo from a database or a path and turns its texts into
// numbers with atof, so a text that does not start with a number gives 0. The block values pass
// through AccessCommonRegValue, called with 0 to read and 1 to write. No value is kept here
// between calls.
bool isEmptyPath(const char* path) { return !path || !*path; }

}  // namespace

KpScale::~KpScale() = default;

double KpScale::GetArchScale(OdDbDatabase* database) {
    if (!database) return 1.0;
    return atof(KpDwgInfo(database).m_strArchScale);
}

double KpScale::GetArchScale(const char* dwgPath) {
    if (isEmptyPath(dwgPath)) return 1.0;
    return atof(KpDwgInfo(CString(dwgPath)).m_strArchScale);
}

double KpScale::GetDrawScale(OdDbDatabase* database) {
    if (!database) return 1.0;
    return atof(KpDwgInfo(database).m_strDrawScale);
}

double KpScale::GetDrawScale(const char* dwgPath) {
    if (isEmptyPath(dwgPath)) return 1.0;
    return atof(KpDwgInfo(CString(dwgPath)).m_strDrawScale);
}

void KpScale::GetDrawArchScale(double& drawScale, double& archScale, OdDbDatabase* database) {
    KpDwgInfo info(database);
    drawScale = atof(info.m_strDrawScale);
    archScale = atof(info.m_strArchScale);
}

void KpScale::GetDrawArchScale(double& drawScale, double& archScale, const char* dwgPath) {
    // A null path becomes an empty text first, as a CString and not a null pointer is handed to
    // KpDwgInfo.
    KpDwgInfo info(CString(dwgPath ? dwgPath : ""));
    drawScale = atof(info.m_strDrawScale);
    archScale = atof(info.m_strArchScale);
}

double KpScale::GetBlockScaleModulus() {
    double scale = 1.0;
    AccessCommonRegValue(0, "", "BlockScale", "1", nullptr, nullptr, &scale);
    return scale;
}

double KpScale::GetBlockAngle() {
    double angle = 0.0;
    AccessCommonRegValue(0, "", "BlockAngle", "0", nullptr, nullptr, &angle);
    return angle;
}

int KpScale::SetBlockScaleModulus(double scale) {
    // The same pointer that receives the value in GetBlockScaleModulus carries the value to store
    // here; it points to this call's own copy.
    return AccessCommonRegValue(1, "", "BlockScale", "1", nullptr, nullptr, &scale);
}

long KpScale::SetBlockAngle(double angle) {
    return AccessCommonRegValue(1, "", "BlockAngle", "0", nullptr, nullptr, &angle);
}

int KpScale::SetDrawAndArchScale(double drawScale, double archScale, OdDbDatabase* database) {
    KpDwgInfo info(database);
    return info.Save(drawScale, archScale, database);
}

int KpScale::SetDrawAndArchScale(double drawScale, double archScale, const char* dwgPath) {
    KpDwgInfo info(CString(dwgPath ? dwgPath : ""));
    return info.Save(drawScale, archScale, nullptr);
}
