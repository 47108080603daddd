// The enumerations of the drawing database (namespace OdDb): open modes,
// line weights, visibility, text alignment, intersection modes, save types
// and versions, duplicate handling of cloning and linetype loading.
#pragma once

#include "OdaCommon.h"

namespace OdDb {

enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum LineWeight {
    kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18,
    kLnWt020 = 20, kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50,
    kLnWt053 = 53, kLnWt060 = 60, kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100,
    kLnWt106 = 106, kLnWt120 = 120, kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200, kLnWt211 = 211,
    kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3
};

enum Visibility { kVisible = 0, kInvisible = 1 };

enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

// How intersectWith treats its operands: as drawn or extended.
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };

enum SaveType { kDwg = 0, kDxf = 1, kDxb = 2 };

// Drawing format versions as the suite passes them (23 is release 2000).
enum DwgVersion {
    vAC12 = 16, vAC13 = 19, vAC14 = 21, vAC15 = 23, vAC18 = 25, vAC21 = 27, vAC24 = 29, vAC27 = 31,
    kDHL_1015 = vAC15, kDHL_1018 = vAC18, kDHL_1021 = vAC21, kDHL_CURRENT = vAC21,
    kDHL_Unknown = 32766
};

enum MaintReleaseVer { kMRelease0 = 0, kMReleaseCurrent = 0 };

// What cloning does when the target already has a record of the name.
enum DuplicateRecordCloning {
    kDrcNotApplicable = 0, kDrcIgnore = 1, kDrcReplace = 2, kDrcXrefMangleName = 3,
    kDrcMangleName = 4, kDrcUnmangleName = 5
};

// What linetype loading does with a linetype the drawing already has.
enum DuplicateLinetypeLoading { kDltNotApplicable = 0, kDltIgnore = 1, kDltReplace = 2 };

enum MeasurementValue { kEnglish = 0, kMetric = 1 };

// Attachment point of a multiline text.
enum AttachmentPoint {
    kTopLeft = 1, kTopCenter = 2, kTopRight = 3, kMiddleLeft = 4, kMiddleCenter = 5,
    kMiddleRight = 6, kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
};

enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };

enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };

}  // namespace OdDb

namespace Oda {
// Sharing and access modes of files opened by the library.
enum FileShareMode { kShareDenyReadWrite = 0x10, kShareDenyWrite = 0x20, kShareDenyRead = 0x30,
                     kShareDenyNo = 0x40 };
enum FileAccessMode { kFileRead = 0x80000000, kFileWrite = 0x40000000 };
enum FileCreationDisposition { kCreateNew = 1, kCreateAlways = 2, kOpenExisting = 3, kOpenAlways = 4,
                               kTruncateExisting = 5 };
}  // namespace Oda
