// The conversions of the luminaire record; see LuminaireRecord.h.
#include "luxplan/core/LuminaireRecord.h"

#include "luxplan/core/RoundedAsShown.h"

// Converts mounting heights between metres and drawing units, which are millimetres divided by the
// scale, and formats or rounds heights and angles to the grid's precision.
double MountingHeightToDrawing(double metres, double archScale) { return metres * 1000.0 / archScale; }

CString FormatMountingHeight(double z, double archScale) {
    CString text;
    text.Format("%.1f", z * archScale * 0.001);
    return text;
}

double RotationFromRadians(double radians) { return radians * 57.29577951308232; }

CString FormatRecordAngle(double degrees) {
    CString text;
    text.Format("%.0f", degrees);
    return text;
}

LuminaireRecord AsShownInGrid(const LuminaireRecord& record, double archScale) {
    LuminaireRecord shown = record;
    // Rounding works on metres, so z is converted there and back: at scale 100, z 27.46 is 2.746
    // m, rounds to 2.7 and returns as 27.0.
    shown.position.z = MountingHeightToDrawing(RoundedAsShown(record.position.z * archScale * 0.001, 1), archScale);
    shown.rotationZ = RoundedAsShown(record.rotationZ, 0);
    shown.tiltX = RoundedAsShown(record.tiltX, 0);
    shown.tiltY = RoundedAsShown(record.tiltY, 0);
    return shown;
}
