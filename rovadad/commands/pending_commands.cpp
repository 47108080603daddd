// The commands of the table whose work is not part of this build yet: they
// are mounted with the others and end at once, saying nothing.
#include "rovadad/module/AnnotationCommands.h"

ROVADAD_COMMAND void ZHEXIANmain() {}
ROVADAD_COMMAND void Command_SYB_PouMian() {}
ROVADAD_COMMAND void SYBONEmain() {}
ROVADAD_COMMAND void SYBFIVEmain() {}
ROVADAD_COMMAND void SYBSIXmain() {}
ROVADAD_COMMAND void SYBTWELVEmain() {}
