// The built-in command on the view, ZOOM, the view's variables, and the
// status line (MODEMACRO), which a console has no bar for: the host keeps
// it and prints it on the command line each time it changes.
#include <cstring>
#include <memory>

#include "answer_parse.h"
#include "builtins.h"
#include "drawing_queries.h"
#include "odre.h"
#include "session.h"

namespace vaelmor::host {

namespace {

// A scale factor typed at the first request: "2" or "2x" (relative to the
// current view alike here); 0 when the text is none.
double scaleFactor(std::string text) {
    if (!text.empty() && (text.back() == 'x' || text.back() == 'X')) text.pop_back();
    double factor = 0;
    return parseReal(text, factor) && factor > 0 ? factor : 0;
}

void zoom(Session& s) {
    VirtualView& v = s.view;
    sds_point p1;
    int r;
    // An answer that is no point, keyword or factor is asked again, as a
    // host does.
    for (;;) {
        sds_initget(RSG_OTHER, "Window Extents Center");
        r = sds_getpoint(nullptr, "\nSpecify corner of window, enter a scale factor (nX), or [Extents/Center/Window]: ", p1);
        if (r == RTCAN || r == RTNONE) return;
        if (r != RTKWORD || s.lastInput == "Window" || s.lastInput == "Extents" || s.lastInput == "Center") break;
        double factor = scaleFactor(s.lastInput);
        if (factor > 0 && v.zoomScale(factor)) return;
        s.print("\nRequires a point, a positive scale factor or a keyword.");
    }
    if (r == RTKWORD && s.lastInput == "Extents") {
        OdGeExtents3d box;
        if (!drawingExtents(odreGetDatabase(), box) ||
            !v.zoomExtents(box.minPoint().x, box.minPoint().y, box.maxPoint().x, box.maxPoint().y))
            s.print("\nThe drawing is empty.");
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
    }
    sds_point p2;
    if (sds_getcorner(p1, "\nSpecify opposite corner: ", p2) != RTNORM) return;
    if (!v.zoomWindow(p1[0], p1[1], p2[0], p2[1])) s.fail("The window has no area.");
}

}  // namespace

void registerViewCommands(Session& s) {
    s.vars.define("VIEWSIZE", [&s] { return VarValue::ofReal(s.view.height); }, nullptr);
    s.vars.define("VIEWCTR", [&s] { return VarValue::ofPoint(s.view.centerX, s.view.centerY, 0.0); }, nullptr);
    mountBuiltin(s, "ZOOM", [&s] { zoom(s); });
    auto statusLine = std::make_shared<std::string>();
    s.vars.define(
        "MODEMACRO", [statusLine] { return VarValue::ofText(*statusLine); },
        [&s, statusLine](const VarValue& v) {
            if (v.text == *statusLine) return true;
            *statusLine = v.text;
            s.print("\n[状态栏] " + v.text);
            return true;
        });
}

}  // namespace vaelmor::host
