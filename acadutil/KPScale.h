// KPScale: the scales a drawing of the other CAD host carries in its
// drawing-information record (the condition-drawing scale JZ and the plot
// scale HT, each the denominator: 100 is 1:100), the ratios drawn from
// them, and the suite's user-wide settings in the registry. Every call
// reads anew: of the current drawing, of a drawing by file name, or of a
// database. Registry setters answer the registry's status (0 for success).
#pragma once

#include <afx.h>

#include "AcDbFacade.h"

#include "acadutil_export.h"

class ACADUTIL_API KPScale {
public:
    KPScale() = default;
    virtual ~KPScale();

    // Always 1; a drawing without the record gives 1 and 1.
    static int GetHTAndJZScale(double& ht, double& jz);
    static int GetHTAndJZScale(double& ht, double& jz, CString fileName);
    static int GetHTAndJZScale(double& ht, double& jz, AcDbDatabase* db);
    // 1 when the record was written into the drawing, 0 when nothing changed
    // or nothing was written. A scale of 1e-7 or less keeps the stored one.
    static int SetHTAndJZScale(double ht, double jz);
    static int SetHTAndJZScale(double ht, double jz, CString fileName);
    static int SetHTAndJZScale(double ht, double jz, AcDbDatabase* db);
    static double GetHTScale();
    static double GetHTScale(CString fileName);
    static double GetHTScale(AcDbDatabase* db);
    static int SetHTScale(double ht);
    static int SetHTScale(double ht, CString fileName);
    static int SetHTScale(double ht, AcDbDatabase* db);
    static double GetJZScale();
    static double GetJZScale(CString fileName);
    static double GetJZScale(AcDbDatabase* db);
    static int SetJZScale(double jz);
    static int SetJZScale(double jz, CString fileName);
    static int SetJZScale(double jz, AcDbDatabase* db);

    // HT / JZ.
    static double GetPlotScale();
    static double KpRegGetPlotScale(CString fileName);
    static double KpRegGetPlotScale(AcDbDatabase* db);
    // 1 / JZ.
    static double KpRegGetOne2ArchScale();
    static double KpRegGetOne2ArchScale(CString fileName);
    static double KpRegGetOne2ArchScale(AcDbDatabase* db);
    // JZ.
    static double KpRegLineLengthScale();
    static double KpRegLineLengthScale(CString fileName);
    static double KpRegLineLengthScale(AcDbDatabase* db);
    // BlockScale / JZ.
    static double GetPlaceSWBlockScale();
    static double KpRegPlanBlockSizeScale(CString fileName);
    static double KpRegPlanBlockSizeScale(AcDbDatabase* db);
    // BlockScale × HT / JZ.
    static double GetPlaceFHBlockScale();
    static double KpRegMarkBlockSizeScale(CString fileName);
    static double KpRegMarkBlockSizeScale(AcDbDatabase* db);

    // The registry values and their defaults: BlockScale "1", BlockAngle
    // "0", Tffq_Zg "3.5", Tffq_Kgb "0.75", Height "2.8", WidBiHei "0.75",
    // Style "Stantard", RowHei "5", Base "0", czFile (sub key WBBJ) the
    // caller's text, Element_libName "partlib".
    static double GetBlockWTXS();
    static int SetBlockWTXS(double scale);
    static double GetBlockAngle();
    static long SetBlockAngle(double angle);
    static double KpRegGetTffqZg();
    static long KpRegSetTffqZg(double height);
    static double KpRegGetTffqKgb();
    static long KpRegSetTffqKgb(double ratio);
    static double KpRegGetTextHeight();
    static long KpRegSetTextHeight(double height);
    static double KpRegGetTextW2H();
    static long KpRegSetTextW2H(double ratio);
    static CString KpRegGetTextStyle();
    static long KpRegSetTextStyle(CString style);
    static double KpRegGetTextRowHei();
    static long KpRegSetTextRowHei(double height);
    static int KpRegGetTextBase();
    static long KpRegSetTextBase(int base);
    static CString KpRegGetTextCzFile(CString defaultFile);
    static long KpRegSetTextCzFile(CString file);
    static CString KpRegGetElementLibName();
    static long KpRegSetElementLibName(CString name);
};
