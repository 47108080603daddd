// A luminaire of the point method as the dialogs, the calculations and the
// report hold it: where it hangs, how it is turned and tilted, which
// intensity curve it has and which two lamp groups it carries. The flux
// belongs to the luminaire, not to a lamp group. CurvePoint is one point of
// an intensity curve as the curve graphs show it.
//
// Units: the mounting height is held in drawing units (the block's XData
// gives metres; z = metres x 1000 / condition-drawing scale), the rotation
// and the tilts in degrees.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "GePoint3d.h"
#include "DbObjectId.h"

class LampGroup {
public:
    LampGroup() = default;
    LampGroup(const LampGroup& other) = default;
    LampGroup& operator=(const LampGroup& other) = default;
    virtual ~LampGroup() = default;

    CString lampName;       // 光源名称, the key of the lamp table 光源
    CString lampModel;      // 光源型号
    int power = 0;          // 功率 of one lamp, W
    int ballastPower = 0;   // 镇流器功率, W
    int count = 1;          // 数量 of lamps of this group in the luminaire
};

class LuminaireRecord {
public:
    LuminaireRecord() = default;
    LuminaireRecord(const LuminaireRecord& other) = default;
    LuminaireRecord& operator=(const LuminaireRecord& other) = default;
    virtual ~LuminaireRecord() = default;

    OdGePoint3d position;   // x, y: the block's insertion point; z: the mounting height, drawing units
    CString curveTable;     // 配光曲线表: the curve table in "OrlumDot.mdb"
    OdDbObjectId blockId;   // the luminaire's block reference
    int flux = 0;           // 总光通量 of the whole luminaire, lm
    double tiltX = 0.0;     // tilt about the luminaire's own X, degrees
    double tiltY = 0.0;     // tilt about its own Y, degrees
    double rotationZ = 0.0; // rotation about Z, degrees; turns its X and Y with it
    double viewTiltX = 0.0; // a tilt about world X after its own, degrees, in the sense of tiltX: the
                            // vertical-plane calculation's turn of the room onto its plane (0 elsewhere)
    CString name;           // 灯具名称
    CString model;          // 灯具型号
    LampGroup lamp1;        // the first lamp group
    LampGroup lamp2;        // the second lamp group
};

typedef CArray<LuminaireRecord, LuminaireRecord&> LuminaireArray;

class CurvePoint {
public:
    // Both values stay unset, as the curve readers fill them at once.
    CurvePoint() {}
    CurvePoint(double angleDegrees, double intensityValue) : angle(angleDegrees), intensity(intensityValue) {}
    CurvePoint(const CurvePoint& other) = default;
    CurvePoint& operator=(const CurvePoint& other) = default;
    virtual ~CurvePoint() = default;

    double angle;           // 角度, degrees from the downward vertical
    double intensity;       // 光强A or 光强B, cd per 1000 lm
};

// The conversions every user of the record applies.
// Metres of the block's XData 设备高 to the drawing units of the record.
double MountingHeightToDrawing(double metres, double archScale);
// The height shown in the grids: z x scale x 0.001, "%.1f".
CString FormatMountingHeight(double z, double archScale);
// A block's rotation in radians to the record's degrees.
double RotationFromRadians(double radians);
// Angles (rotation, tilts) as the grids show them: "%.0f".
CString FormatRecordAngle(double degrees);
// The record as the luminaire grid shows it: the mounting height to the
// tenth of a metre, the rotation and the tilts in whole degrees. The point
// dialog keeps its records so, so that what the engineer reads in the grid
// is what is calculated.
LuminaireRecord AsShownInGrid(const LuminaireRecord& record, double archScale);
