// What luxpaint's tests share: an install tree of their own (the shipped
// layer standard and colour file copied into a private root, to which the
// library is pointed), a host session on a new drawing, rooms and result
// fields as luxplan hands them over, and a look inside the drawer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DbDatabase.h"
#include "DbEntity.h"
#include "OdArray.h"
#include "luxpaint/KpLXPDrawDll.h"
#include "vaelmor/codepage.h"

namespace luxpainttest {

// A fresh root with KpTxt\KpgjSetLayer.txt and KpTxt\Tintset.syl as shipped
// (or the colour file given, GBK as the literals are); luxpaint is pointed
// at it. The Linux path, with a final "/".
std::string privateRoot(const std::string& colourFile = "");
// The colour file of the root luxpaint is pointed at, as it is on disk (GBK).
std::string colourFileText();

// The lattice luxplan lays over a room from (0, 0) to (width, depth):
// (countX + 1) × (countY + 1) points column by column, each with the value
// the function gives in z.
OdArray<OdGePoint3d> roomGrid(double width, double depth, int countX, int countY,
                              const std::function<double(double x, double y)>& value);
// Gives the drawing its condition-drawing and plot scales, as the
// drawing-scale command records them.
void setScales(OdDbDatabase* db, double archScale, double plotScale);
// A sample field: six luminaires 2.2 m above the working plane of a room
// in millimetres, values from about 100 to 600 lx.
double officeIlluminance(double x, double y, double width, double depth);

}  // namespace luxpainttest

// The drawer's own state, for the tests.
class KpLXPDrawDllTestAccess {
public:
    static const OdArray<double>& levels(const KpLXPDrawDll& d) { return d.m_levels; }
    static const OdArray<OdCmColor>& colours(const KpLXPDrawDll& d) { return d.m_colors; }
    static double textHeight(const KpLXPDrawDll& d) { return d.m_textHeight; }
    static double widthFactor(const KpLXPDrawDll& d) { return d.m_widthFactor; }
    static double cellWidth(const KpLXPDrawDll& d) { return d.m_cellWidth; }
    static double cellHeight(const KpLXPDrawDll& d) { return d.m_cellHeight; }
    static const KpStEffect& currentEffect(const KpLXPDrawDll& d) { return d.m_curEffect; }
    static KpStSetLight& store(KpLXPDrawDll& d) { return d.m_store; }
    static void setValueArrays(KpLXPDrawDll& d, const OdArray<OdArray<double>>& arrays) { d.m_valueArrays = arrays; }
    static int band(const KpLXPDrawDll& d, double value) { return d.ptinLayer(OdGePoint3d(0, 0, value)); }
};

// A host session on a new drawing with luxpaint pointed at a private root.
class DrawerSession : public ::testing::Test {
public:
    static bool printed(const std::string& gbk);

protected:
    void SetUp() override;
    void TearDown() override;

    // A closed rectangle from (0, 0) in model space: the room outline.
    OdDbObjectId addRoom(double width, double depth);
    // What model space holds, in drawing order, of a class (all for null).
    std::vector<OdDbEntityPtr> entities(OdRxClass* kind = nullptr);
    // Runs the drawer as DRAW_LIGHT does, with the script's further lines
    // (UTF-8) answering what it asks; its result.
    int drawLight(KpLXPDrawDll& drawer, const std::string& answers = "");

    std::string root;           // Linux path of the private root
    OdDbDatabase* db = nullptr;
};
