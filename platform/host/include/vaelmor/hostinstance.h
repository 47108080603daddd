// The mark of a running host: cadhost holds a named mutex of this name for
// as long as it runs, as the host program's file is held open while the
// real host runs. A program that must not work beside a running host (the
// installer) opens it to ask; opening never creates it. A header alone, so
// that such a program needs nothing else of the host.
#pragma once

#define VAELMOR_HOST_INSTANCE_MUTEX "ZWCAD.EXE"
