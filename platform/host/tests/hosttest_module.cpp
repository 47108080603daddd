// A module of the host's own tests: a few commands that exercise typed
// input, cancelling and requests the way the suite's modules do. Loaded by
// cadhost with --load in the end-to-end tests.
#include <cstdio>

#include "odre.h"
#include "sds.h"
#include "vaelmor/hostui.h"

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

}  // namespace

extern "C" {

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

void ExModuleLoad() {
    sds_printf("\nhosttest loaded");
    odreMountCommand("HT_SEND", kGroup, "HtSend", 0, 0, 0, 0);
    odreMountCommand("HT_SUB", kGroup, "HtSub", 0, 0, 0, 0);
    odreMountCommand("ht_wait", kGroup, "HtWait", 0, 0, 0, 0);
    odreMountCommand("HT_KEYWORD", kGroup, "HtKeyword", 0, 0, 0, 0);
    odreMountCommand("HT_MISSING", kGroup, "NoSuchHandler", 0, 0, 0, 0);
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
    vaelmor::host::unregisterUiAction("press");
    sds_printf("\nhosttest unloaded");
}

}  // extern "C"
