// The host commands of the lumen method: KPOrlum_LYXS, which the engineer
// types, opens the lumen-method dialog or brings it back to the front;
// KPOrlum_LYXS_RECT and KPOrlum_LYXS_POLYGON, which the dialog's two room
// buttons type, pick a new room outline in the drawing with the dialog
// hidden (the old outline erased first) and have the dialog measure it.
// Handlers take nothing and return nothing; the host finds them by their
// export names.
#pragma once

#define LUX_COMMAND_EXPORT __attribute__((visibility("default")))

class COrlumDlg;

extern "C" {
LUX_COMMAND_EXPORT void KPOrlum_LYXS();
LUX_COMMAND_EXPORT void KPOrlum_LYXS_RECT();
LUX_COMMAND_EXPORT void KPOrlum_LYXS_POLYGON();
}

// The lumen dialog while it has a window; null when it was never opened
// or has been closed.
COrlumDlg* LiveLumenDialog();
