// A module of the host's own tests: a few commands that exercise typed
// input, cancelling, requests and a move drag the way the suite's modules
// do. Loaded by cadhost with --load in the end-to-end tests, and into the
// tests' own sessions.
#include <cstdio>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "EdJig.h"
#include "GeMatrix3d.h"
#include "OdError.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/hostui.h"

// The preview of a move drag: the entities moved from the base point to
// the cursor, drawn in their own colours.
class HtMovePreview : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(HtMovePreview);

public:
    HtMovePreview() { odreRegisterDynamicObject(this, 1); }

    OdGeMatrix3d transform() const { return OdGeMatrix3d::translation(current - base); }

    bool worldDraw(OdGiWorldDraw* wd) const override {
        for (const auto& id : ids) {
            OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
            OdDbEntityPtr copy;
            if (e.isNull() || e->getTransformedCopy(transform(), copy) != eOk) return false;
            wd->subEntityTraits().setColor(copy->colorIndex());
            copy->worldDraw(wd);
        }
        return true;
    }

    OdDbObjectIdArray ids;      // the entities drawn
    OdGePoint3d base;           // where the drag starts
    OdGePoint3d current;        // the cursor
};

ODRX_DEFINE_MEMBERS(HtMovePreview, OdDbEntity, 0, 0, 0, "HtMovePreview", "HtMovePreview")

namespace {

const char* const kGroup = "HOSTTEST";

const char* resultName(int r) {
    switch (r) {
    case RTNORM: return "RTNORM";
    case RTNONE: return "RTNONE";
    case RTCAN: return "RTCAN";
    case RTKWORD: return "RTKWORD";
    default: return "other";
    }
}

// Shared by every drag, as the suite's move drags share theirs: a first
// sample at the point where the last drag ended is no change.
OdGePoint3d previousPoint;

class HtMoveJig : public OdEdJig {
public:
    HtMoveJig(const OdDbObjectIdArray& ids, const OdGePoint3d& base) : OdEdJig(odreGetUiBase()) {
        preview_ = HtMovePreview::cast(HtMovePreview::desc()->create().get());
        preview_->setDatabaseDefaults(odreGetDatabase());
        preview_->ids = ids;
        preview_->base = preview_->current = current = base;
    }

    DragStatus sampler() override {
        setUserInputControls(0x83);
        setSpecialCursorType(5);
        DragStatus status = acquirePoint(current);
        if (current.isEqualTo(previousPoint)) return status != kNormal ? status : kNoChange;
        previousPoint = current;
        return status;
    }
    bool update() override {
        preview_->current = current;
        return true;
    }
    OdDbEntity* entity() const override { return preview_.get(); }
    const HtMovePreview& preview() const { return *preview_; }

    OdGePoint3d current;

private:
    OdSmartPtr<HtMovePreview> preview_;
};

}  // namespace

extern "C" {

// Marks a square with temporary vectors, as the suite marks the devices of
// a circuit: they show until the next redraw.
void HtMark() {
    const sds_point corners[4] = {{100, 100, 0}, {120, 100, 0}, {120, 120, 0}, {100, 120, 0}};
    for (int i = 0; i < 4; ++i) sds_grdraw(corners[i], corners[(i + 1) % 4], 3, 0);
}

// Opens the null id as the suite's code would by mistake: the drawing
// library raises, and the host must end the command, not the session.
void HtFail() { OdDbObjectId().safeOpenObject(); }

// Drags every entity of the drawing from the origin and places moved
// copies where the drag ends, as the suite's move drag places a diagram.
void HtJigMove() {
    OdDbObjectIdArray ids;
    sds_name set;
    if (sds_ssget("X", nullptr, nullptr, nullptr, set) == RTNORM) {
        long n = 0;
        sds_sslength(set, &n);
        for (long i = 0; i < n; ++i) {
            sds_name e;
            OdDbObjectId id;
            if (sds_ssname(set, i, e) == RTNORM && odreGetObjectId(id, e) == RTNORM) ids.append(id);
        }
        sds_ssfree(set);
    }
    HtMoveJig jig(ids, OdGePoint3d(0, 0, 0));
    jig.setDispPrompt("\n选择放置点<右键取消>:");
    jig.setKeywordList("Base Copy");
    OdEdJig::DragStatus status = jig.drag();
    int placed = 0;
    if (status == OdEdJig::kNormal) {
        OdDbDatabase* db = odreGetDatabase();
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
        for (const auto& id : ids) {
            OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
            OdDbEntityPtr copy;
            if (e.isNull() || e->getTransformedCopy(jig.preview().transform(), copy) != eOk) continue;
            space->appendOdDbEntity(copy);
            if (odreCloseIt(0, db, space.get(), copy.get())) ++placed;
        }
    }
    sds_printf("\nHT_JIGMOVE status %d previews %d placed %d cursor %d", (int)status,
               (int)vaelmor::host::lastDragPreviews().size(), placed, vaelmor::host::lastDragCursor());
}

// Types a sub-command, as a palette button's command does, then goes on:
// the sub-command must run after this handler, not inside it.
void HtSend() {
    sds_printf("\nHT_SEND begins");
    sds_sendmessage("HT_SUB ");
    sds_printf("\nHT_SEND ends");
}

void HtSub() { sds_printf("\nHT_SUB ran"); }

// Asks for points until an answer is not one, and says how it ended.
void HtWait() {
    sds_point p;
    int r;
    while ((r = sds_getpoint(nullptr, "\nPoint: ", p)) == RTNORM) sds_printf("\nHT_WAIT point %g,%g", p[0], p[1]);
    sds_printf("\nHT_WAIT ended with %s", resultName(r));
}

void HtKeyword() {
    sds_initget(0, "Width Height");
    sds_point p;
    int r = sds_getpoint(nullptr, "\nPoint or [Width/Height]: ", p);
    char kw[512] = "";
    if (r == RTKWORD) sds_getinput(kw);
    sds_printf("\nHT_KEYWORD %s %s", resultName(r), kw);
}

// A long loop's progress, as the illuminance modules report it: the share
// of each step, four steps of 30% (the bar stops at full).
void HtProgress() {
    sds_progressstart();
    for (int i = 0; i < 4; ++i) sds_progresspercent(30);
    sds_progressstop();
    sds_printf("\nHT_PROGRESS done");
}

// Draws a line: the drawing then has unsaved changes.
void HtLine() {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr line = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
    space->appendOdDbEntity(line);
    sds_printf("\nHT_LINE drawn");
}

void ExModuleLoad() {
    sds_printf("\nhosttest loaded");
    odreMountCommand("HT_SEND", kGroup, "HtSend", 0, 0, 0, 0);
    odreMountCommand("HT_SUB", kGroup, "HtSub", 0, 0, 0, 0);
    odreMountCommand("ht_wait", kGroup, "HtWait", 0, 0, 0, 0);
    odreMountCommand("HT_KEYWORD", kGroup, "HtKeyword", 0, 0, 0, 0);
    odreMountCommand("HT_MISSING", kGroup, "NoSuchHandler", 0, 0, 0, 0);
    odreMountCommand("HT_JIGMOVE", kGroup, "HtJigMove", 0, 0, 0, 0);
    odreMountCommand("HT_MARK", kGroup, "HtMark", 0, 0, 0, 0);
    odreMountCommand("HT_FAIL", kGroup, "HtFail", 0, 0, 0, 0);
    odreMountCommand("HT_PROGRESS", kGroup, "HtProgress", 0, 0, 0, 0);
    odreMountCommand("HT_LINE", kGroup, "HtLine", 0, 0, 0, 0);
    HtMovePreview::rxInit();
    odreMountClass("HtMovePreview");
    previousPoint = OdGePoint3d(0, 0, 0);
    // A palette button: cancel the running command with WM_COPYDATA Esc Esc
    // to the main window, then type the sub-command.
    vaelmor::host::registerUiAction("press", [](const std::string& command) {
        static const char escEsc[3] = {0x1B, 0x1B, 0};
        vaelmor::host::deliverCopyData(1, escEsc, 3);
        sds_sendmessage((command + " ").c_str());
    });
}

void ExModuleUnload() {
    odreUnmountCmdGroup(kGroup);
    HtMovePreview::rxUninit();
    vaelmor::host::unregisterUiAction("press");
    sds_printf("\nhosttest unloaded");
}

}  // extern "C"
