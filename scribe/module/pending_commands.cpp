// The handlers whose commands are not built yet: mounted, and nothing.
#include "scribe/module/DialogLaunchers.h"
#include "scribe/module/TextCommands.h"

namespace textcmd {

void copy() {}
void increase() {}
void TEXT_CZ_FILLTBL() {}

}  // namespace textcmd

