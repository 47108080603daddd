// The handlers whose commands are not built yet: mounted, and nothing.
#include "scribe/module/DialogLaunchers.h"
#include "scribe/module/TextCommands.h"

namespace textcmd {

void startaddDlg() {}
void insert() {}
void copy() {}
void increase() {}
void pickcz() {}
void TEXT_CZ_FILLTBL() {}

}  // namespace textcmd

