// The block insertion parameters' rules; see scalekit/BlockParameters.h.
#include "scalekit/BlockParameters.h"

#include <cstdlib>

namespace scalekit {

double SpinBlockAngle(double angle, int delta) {
    angle += delta > 0 ? -90.0 : 90.0;
    if (angle < 0) angle += 360.0;
    if (angle >= 360.0) angle -= 360.0;
    return angle;
}

double SpinBlockScale(double scale, int delta) {
    scale += delta > 0 ? -0.1 : 0.1;
    return scale < 0.1 ? 0.1 : scale;
}

bool AcceptBlockAngle(const CString& text, double& angle) {
    if (text.IsEmpty()) return false;
    double value = atof(text);
    if (!(value >= 0)) return false;
    angle = value;
    return true;
}

bool AcceptBlockScale(const CString& text, double& scale) {
    if (text.IsEmpty()) return false;
    double value = atof(text);
    if (!(value > 0)) return false;
    scale = value;
    return true;
}

CString RegistryText(double value) {
    CString text;
    text.Format("%f", value);
    return text;
}

}  // namespace scalekit
