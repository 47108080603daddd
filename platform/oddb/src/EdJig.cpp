// Drags: the jig asks the host's user-interface object for its inputs.
#include "EdJig.h"

namespace {
// The fallback for a jig without an m_ui of its own, shared by the whole process. Nothing here
// deletes it, so the host must keep the object alive until it sets another one or null.
OdEdUIBase* g_currentUI = nullptr;
}

OdEdUIBase* odedCurrentUI() { return g_currentUI; }
void odedSetCurrentUI(OdEdUIBase* ui) { g_currentUI = ui; }

// Null when neither the jig nor the host has set an interface; the callers below turn that into
// kCancel.
OdEdUIBase* OdEdJig::uiOrCurrent() const { return m_ui ? m_ui : g_currentUI; }

OdEdJig::DragStatus OdEdJig::drag() {
    OdEdUIBase* ui = uiOrCurrent();
    return ui ? ui->runJig(*this) : kCancel;
}

// The null base point marks the form without one; the overload below passes the address of the
// caller's point, which need only live for the call.
OdEdJig::DragStatus OdEdJig::acquirePoint(OdGePoint3d& point) {
    OdEdUIBase* ui = uiOrCurrent();
    return ui ? ui->jigAcquirePoint(*this, point, nullptr) : kCancel;
}

OdEdJig::DragStatus OdEdJig::acquirePoint(OdGePoint3d& point, const OdGePoint3d& basePoint) {
    OdEdUIBase* ui = uiOrCurrent();
    return ui ? ui->jigAcquirePoint(*this, point, &basePoint) : kCancel;
}

OdEdJig::DragStatus OdEdJig::acquireDist(double& distance) {
    OdEdUIBase* ui = uiOrCurrent();
    return ui ? ui->jigAcquireDist(*this, distance, nullptr) : kCancel;
}

OdEdJig::DragStatus OdEdJig::acquireDist(double& distance, const OdGePoint3d& basePoint) {
    OdEdUIBase* ui = uiOrCurrent();
    return ui ? ui->jigAcquireDist(*this, distance, &basePoint) : kCancel;
}

OdEdJig::DragStatus OdEdJig::acquireAngle(double& angle) {
    OdEdUIBase* ui = uiOrCurrent();
    return ui ? ui->jigAcquireAngle(*this, angle, nullptr) : kCancel;
}

OdEdJig::DragStatus OdEdJig::acquireAngle(double& angle, const OdGePoint3d& basePoint) {
    OdEdUIBase* ui = uiOrCurrent();
    return ui ? ui->jigAcquireAngle(*this, angle, &basePoint) : kCancel;
}

OdEdJig::DragStatus OdEdJig::acquireString(OdString& text) {
    OdEdUIBase* ui = uiOrCurrent();
    return ui ? ui->jigAcquireString(*this, text) : kCancel;
}
