// The suite's caption; see suite_caption.h.
#include "suite_caption.h"

const char kVaelmorCaption[] = "Vaelmor软件";
