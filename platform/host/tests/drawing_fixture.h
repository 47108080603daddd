// The fixture drawing of the host's tests, a corner of a plan: a few
// entities of each kind at known places, on known layers, so that a
// selection can be checked for exactly the entities it must take.
//
//   line     (0,0)-(10,0)        layer 0
//   circle   centre (5,5) r 2    layer 0
//   wire     (20,0)-(30,10)      layer 电气-照明, colour 1
//   label    TEXT "照明箱" at (40,0), height 2.5, layer 电气-文字, XData 照明系统
//   lamp     INSERT of LAMP (a circle of radius 1 and a cross) at (50,5)
//   room     closed LWPOLYLINE (0,20) (30,20) (30,40) (0,40)
#pragma once

#include <string>

#include "DbDatabase.h"

struct PlanFixture {
    OdDbObjectId line, circle, wire, label, lamp, room;
};

// Adds the entities to model space of the drawing, in the order above.
PlanFixture buildPlan(OdDbDatabase* db);

// The Windows form of a Linux path, as the drawing library takes it.
OdString windowsPathOf(const std::string& linuxPath);
