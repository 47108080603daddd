// KpLXPDrawDll: the result drawer through which luxplan draws illuminance
// and glare results into the current drawing. luxplan hands it the
// settings, the result points (the value in z) and the room outline, then
// runs DRAW_LIGHT, whose handler calls DrawLight: the colour effect is
// resolved, a scale of 99 levels and 99 colours built, point display,
// layers and text style prepared, and the results drawn as values,
// isolines or coloured cells on the horizontal grid, on a vertical plane,
// or as glare values. The drawer also runs the effect dialog and lists the
// effects or tones for luxplan's choice box.
//
// The object owns copies of everything it is given; the settings stay
// between runs, and every run builds its scale anew.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <functional>
#include <vector>

#include "CmColor.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"
#include "SmartPtr.h"
#include "luxpaint/KpStEffect.h"
#include "luxpaint/KpStSetLight.h"
#include "luxpaint/luxpaint_export.h"

class OdDbDatabase;
class OdDbPolyline;

class LUXPAINT_API KpLXPDrawDll {
public:
    KpLXPDrawDll();
    virtual ~KpLXPDrawDll();

    void SetCalType(unsigned int type);         // 0 horizontal grid, 1 vertical plane, 2 glare
    void SetDrawMode(int mode);                 // 0 values, 1 isolines, 2 coloured cells
    void SetDim(int annotate);                  // non-zero: write the values as texts
    void SetEffectType(int type);               // 0 a tone over the results' range, 1 an effect
    void SetEffectName(CString name);           // the tone or effect
    void SetCalCount(int countX, int countY);   // grid cells across the room outline
    void SetLayer(CString pointsLayer, CString textLayer);  // layer meanings
    void SetStandUGR(int limit);                // glare above it is drawn red
    void SetCalValue(OdArray<OdGePoint3d>& points, double maximum, double minimum);
    // The room outline; a closed polyline gives the cell sizes (after SetCalCount).
    void SetWallId(OdDbObjectId& id);

    // 1 when a drawing routine ran, 0 when nothing could be drawn.
    int DrawLight();
    // Runs the effect dialog on the effect name; 1 and the chosen name on OK.
    int LoadDlgSetEffect(CString& name);
    // Reloads the colour settings and appends the tone names (effect type
    // 0) or the effect names (1) to the list; 0 when there is no effect.
    int GetCurEffects(CStringArray& list);

private:
    friend class KpLXPDrawDllTestAccess;   // the tests read the scale and call the routines

    void GetDimTextParam();
    // The band of a point's value; -1 at or above the last level.
    int ptinLayer(const OdGePoint3d& point) const;
    void HorDraw();
    void VerDraw();
    void UGRDraw();
    void DrawDot();
    // The result points with their value texts (with m_dim), each point in
    // its level's colour, as DrawDot and UGRDraw draw them. The glare's
    // points above the standard UGR are red and its texts have one
    // decimal; the illuminance's texts are luxpaint::valueText, and a
    // point the drawing did not take is tried again at the next level.
    void DrawValuePoints(bool glare);
    void DrawSurface();
    void DrawLine();
    // The result points grouped by level and each group drawn as isolines
    // in its level's colour, every point put where place says (the plan
    // keeps it, a vertical plane turns it into its frame); the ids of what
    // was made.
    OdArray<OdDbObjectId> DrawIsolineGroups(const std::function<OdGePoint3d(const OdGePoint3d&)>& place);
    // Draws one group's points as isolines; the ids of what was made.
    OdArray<OdDbObjectId> DrawISO(OdArray<OdGePoint3d> points, OdCmColor color, double value);
    void DrawDotH();
    void DrawLineH();
    void DrawSurfaceH();

    // Resolves the current effect, its tone and the range; false (after
    // the message) when the effect or tone is unknown.
    bool ResolveEffect(KpStColor& tone, double& minimum, double& maximum);
    void PreparePointDisplay(OdDbDatabase* db);
    void PrepareLayersAndStyle(OdDbDatabase* db);
    // Whether a value is drawn at a level: below it, or at the last level
    // whatever it is, so that values at or above the last level (the
    // maximum among them) take the last colour instead of being lost.
    bool DrawnAtLevel(double value, int level) const;
    // The loop of the coloured modes over a working list of the result
    // points: the levels from the lowest, at each the points left from the
    // last, one progress unit a visit. A point drawn at its level leaves
    // the list when draw returns true (it was drawn). Nothing happens when
    // there are no points or no levels.
    void VisitByLevel(const std::function<bool(int pointIndex, int level)>& draw);
    // The vertical plane: its corners B (the reference, drawn at the
    // origin) and C, found among the result points, and the frame in
    // which the plane is drawn turned by 180 degrees.
    struct VerticalFrame {
        OdGePoint3d b{999999, 99999, 0};
        OdGePoint3d c{999999, -99999, 0};
        OdGePoint3d map(const OdGePoint3d& p) const { return OdGePoint3d(b.x - p.x, b.y - p.y, p.z - b.z); }
        // The plane's height in drawing units: the distance of B and C in plan.
        double height() const;
    };
    VerticalFrame FindVerticalFrame() const;
    // The end of every vertical run: the height scale in metres, then the
    // drag that places copies of everything drawn as one group.
    void FinishVertical(const VerticalFrame& frame, OdArray<OdDbObjectId>& drawn, double textHeight,
                        double widthFactor);
    // A cell of the colour field centred on a point: a segment of one cell
    // width, as wide as a cell is high.
    OdSmartPtr<OdDbPolyline> NewCell(const OdGePoint3d& centre) const;
    void GroupAndClear(OdArray<OdDbObjectId>& ids);

    KpStSetLight m_store;                       // effects, scenes and tones as last loaded
    KpStEffect m_curEffect;                     // resolved by the last DrawLight
    OdArray<OdCmColor> m_colors;                // the colour of each level
    OdArray<double> m_levels;                   // the level values
    OdDbObjectId m_wallId;                      // the room outline
    double m_textHeight;                        // of the value texts
    double m_widthFactor;                       // of the value texts
    OdArray<OdDbObjectId> m_pointIds;           // this run's entities, grouped at its end
    OdArray<OdDbObjectId> m_textIds;            // this run's value texts, grouped at its end
    double m_cellWidth;                         // grid cell along X
    double m_cellHeight;                        // grid cell along Y
    int m_standUGR;                             // glare limit
    OdArray<OdArray<double>> m_valueArrays;     // per result point, for the XData 计算值; nothing fills it
    unsigned int m_calType;
    int m_drawMode;
    int m_dim;
    int m_effectType;
    CString m_effectName;
    int m_countX;
    int m_countY;
    OdArray<OdGePoint3d> m_points;              // x and y of each point, its value in z
    double m_maximum;
    double m_minimum;
    CString m_pointsLayer;                      // layer meaning of points, lines and cells
    CString m_textLayer;                        // layer meaning of the texts
};
