// What the point dialog's tests share: a host session in the test process
// on a new drawing or on a copy of the sample office room, an install tree
// of its own (a copy of the built text folder: the shipped databases, the
// colour file, no luxplan.ini), luxplan's and luxpaint's folders pointed
// there, ORLUM_DOT and the dialog's sub-commands mounted as the module
// mounts them (each counted as it is typed; the vertical plane only
// counted), strict message boxes, and helpers that put the sample room's
// luminaires into the dialog as the room commands do.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CKPDrawIsolineDlg.h"
#include "DbDatabase.h"
#include "DbObjectId.h"

class PointDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The session on a new drawing (scales 1 and 1) or on a copy of the
    // sample room (condition scale 1, plot scale 100).
    void startOnNewDrawing();
    void startOnSampleRoom();
    void mountCommands();

    // Runs command-line and "@" lines (GBK); false when something failed.
    bool run(const std::string& gbkScript);
    // ORLUM_DOT and the dialog as the target of the next actions.
    bool open(const std::string& more = "");
    CKPDrawIsolineDlg* dialog() const { return CKPDrawIsolineDlg::Current(); }

    // The luminaires inside the sample room's outline as the dialog's
    // luminaires, collected as the room commands collect them; then the
    // grid is filled.
    void loadRoomLuminaires();
    // The luminaire records of the room, without putting them in.
    void roomLuminaires(LuminaireArray& lights) const;
    // The sample room's outline (the closed polyline on layer 房间轮廓).
    OdDbObjectId sampleRoomOutline() const;
    // A closed rectangle of model space, as a room command draws it.
    OdDbObjectId addOutline(double x0, double y0, double x1, double y1);
    // A reference of a block (defined as a 200 x 200 square about its base
    // point when the drawing has none of that name) with XData texts
    // (GBK application and value), appended to model space.
    OdDbObjectId addBlockReference(const char* blockName, const OdGePoint3d& at, double rotation,
                                   const std::vector<std::pair<std::string, std::string>>& xdata);

    // The block reference inserted at a place, null when none.
    OdDbObjectId blockAt(double x, double y) const;
    int colourOf(const OdDbObjectId& id) const;
    void setColour(const OdDbObjectId& id, int colour);
    // Whether the dialog lists the luminaire of a block.
    bool listed(const OdDbObjectId& id) const;

    // What was printed since the last clearPrinted (GBK).
    std::string printed() const;
    bool shows(const std::string& gbk) const { return printed().find(gbk) != std::string::npos; }
    void clearPrinted();
    // How often the dialog typed each sub-command, and whether the dialog
    // was visible when the command last began.
    int typed(const std::string& command) const;
    bool shownWhenTyped(const std::string& command) const;

    std::string xdata(const OdDbObjectId& id, const char* application) const;
    std::string cell(int row, int column) const;
    std::string controlText(int id) const;
    // A value of a settings file key, "" when missing.
    std::string setting(const char* section, const char* key) const;
    // The rows of a query on a database of the tree, values joined by "|".
    std::vector<std::string> rows(const char* database, const std::string& sql) const;
    bool execute(const char* database, const std::string& sql) const;

    std::string root;           // the install tree (Linux, final "/")
    std::string txt;            // its text folder
    std::string drawingDir;     // where the drawing is saved
    OdDbDatabase* db = nullptr;
    std::map<std::string, int> subCommands;
    std::map<std::string, bool> shownAtCommand;
    bool started = false;
};
