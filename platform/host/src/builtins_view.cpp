// The built-in commands on the drawing and its view. ZOOM and the view's
// variables stand now; OPEN, NEW, SAVE, SAVEAS, PNG, REDRAW and EXPLODE join
// with the drawing side of the host.
#include <cstring>

#include "answer_parse.h"
#include "builtins.h"
#include "session.h"

namespace vaelmor::host {

namespace {

// What ZOOM E fits; answered by the drawing side when there is a drawing.
bool noExtents(double*, double*, double*, double*) { return false; }

void zoom(Session& s) {
    sds_initget(RSG_OTHER, "Window Extents Center");
    sds_point p1;
    int r = sds_getpoint(nullptr, "\nSpecify corner of window, enter a scale factor (nX), or [Extents/Center/Window]: ", p1);
    if (r == RTCAN || r == RTNONE) return;
    VirtualView& v = s.view;
    if (r == RTKWORD && s.lastInput == "Extents") {
        double x0, y0, x1, y1;
        if (!noExtents(&x0, &y0, &x1, &y1) || !v.zoomExtents(x0, y0, x1, y1)) s.print("\nThe drawing is empty.");
        return;
    }
    if (r == RTKWORD && s.lastInput == "Center") {
        sds_point c;
        if (sds_getpoint(nullptr, "\nSpecify center point: ", c) != RTNORM) return;
        sds_real h = v.height;
        int hr = sds_getdist(c, ("\nEnter magnification or height <" + std::to_string(v.height) + ">: ").c_str(), &h);
        if (hr == RTCAN) return;
        if (!v.zoomCenter(c[0], c[1], h)) s.fail("Requires a positive height.");
        return;
    }
    if (r == RTKWORD && s.lastInput == "Window") {
        if (sds_getpoint(nullptr, "\nSpecify first corner: ", p1) != RTNORM) return;
        r = RTNORM;
    }
    if (r == RTNORM) {
        sds_point p2;
        if (sds_getcorner(p1, "\nSpecify opposite corner: ", p2) != RTNORM) return;
        if (!v.zoomWindow(p1[0], p1[1], p2[0], p2[1])) s.fail("The window has no area.");
        return;
    }
    // A scale factor: "2" or "2x" (relative to the current view alike here).
    std::string t = s.lastInput;
    if (!t.empty() && (t.back() == 'x' || t.back() == 'X')) t.pop_back();
    double factor = 0;
    if (!parseReal(t, factor) || !v.zoomScale(factor)) s.fail("Requires a point, a positive scale factor or a keyword.");
}

}  // namespace

void registerDrawingCommands(Session& s) {
    s.vars.define("VIEWSIZE", [&s] { return VarValue::ofReal(s.view.height); }, nullptr);
    s.vars.define("VIEWCTR", [&s] { return VarValue::ofPoint(s.view.centerX, s.view.centerY, 0.0); }, nullptr);
    Command c;
    c.name = "ZOOM";
    c.group = "CADHOST";
    c.function = [&s] { zoom(s); };
    s.commands.mount(std::move(c));
}

bool openStartingDrawing(Session& s, const std::string& name) {
    s.view = VirtualView();
    if (name.empty()) return true;
    s.fail("Cannot open " + name + ": this host has no drawing library yet.");
    return false;
}

}  // namespace vaelmor::host
