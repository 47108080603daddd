// What the plan-tool tests share: a host session in the test process on a
// drawing saved in a folder of its own (its allocation lists lie beside it)
// and an install tree of its own (a copy of the built text folder), with
// the module globals pointed at that tree and the allocation commands
// mounted as the module mounts them, strict message boxes, and helpers
// that build small plans of device blocks and labels and read their tags.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "lightsys/plantools/KpDlgLumqEHlfp.h"

class PlanToolsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs command-line and "@" lines (GBK) in the session; false when a
    // command or an action failed.
    bool run(const std::string& gbkScript);
    // What the command line and the message boxes printed since the last
    // clearPrinted (GBK).
    std::string printed() const;
    bool shows(const std::string& gbk) const { return printed().find(gbk) != std::string::npos; }
    int timesShown(const std::string& gbk) const;
    void clearPrinted();

    // The palette opened in a mode, with one box holding circuits
    // (number, phase) entered through the palette; the first circuit is
    // current.
    void openPaletteWith(const char* box, std::initializer_list<std::pair<const char*, const char*>> circuits,
                         const char* command = "LUMQ_HLFP");
    KpDlgLumqEHlfp* palette() const { return KpDlgLumqEHlfp::Current(); }

    // A device block of the plan: a 1200 x 300 rectangle of the block at
    // the point, with the XData given (application, value) on the layer.
    OdDbObjectId addBlock(const char* blockName, OdGePoint3d at,
                          std::initializer_list<std::pair<const char*, const char*>> xdata, const char* layer = "0");
    // A plan luminaire: 名称, 型号, 功率, 安装 and 设备高 set.
    OdDbObjectId addLuminaire(OdGePoint3d at, const char* layer = "0");
    OdDbObjectId addLayer(const char* name, bool locked);
    // The drawing-information record with the condition-drawing and plot scales.
    void setScales(double condition, double plot);
    // A single-line text of model space.
    OdDbObjectId addText(OdGePoint3d at, double height, const char* text);
    void lockLayer(const char* name, bool locked);
    bool layerLocked(const char* name) const;
    OdDbObjectId layerOf(const OdDbObjectId& id) const;
    // The value of a one-string XData; "(none)" when the entity has none.
    std::string xdata(const OdDbObjectId& id, const char* application) const;
    std::string handleOf(const OdDbObjectId& id) const;
    OdDbObjectId byHandle(const std::string& handle) const;
    std::string textOf(const OdDbObjectId& text) const;
    // The model-space texts carrying "平面设备".
    OdDbObjectIdArray labels() const;

    // A window selection of the whole plan, as typed at a selection prompt.
    static std::string everything() { return "W -100000,-100000 100000,100000\n\n"; }
    // A crossing window round a point, as typed: it takes what lies in it
    // or what one of its edges crosses (a device is crossed at its outline).
    static std::string around(OdGePoint3d p, double half = 50);

    std::string root;       // the install tree (Linux, final "/")
    std::string txt;        // its text folder
    std::string drawingDir; // the drawing's folder (Linux, final "/")
    OdDbDatabase* db = nullptr;
};
