// Everything of the other host's interfaces that platform/acad answers.
#pragma once

#include "AcApDocManager.h"
#include "AcDbFacade.h"
#include "AcEdCommandLine.h"
#include "AcadStatus.h"
