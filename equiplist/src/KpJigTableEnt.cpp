// The material table's drag preview; see KpJigTableEnt.h.
#include "KpJigTableEnt.h"

#include <cstdio>

#include "GiWorldDraw.h"
#include "KpView.h"
#include "OdError.h"
#include "odre.h"

ODRX_DEFINE_MEMBERS(KpJigTableEnt, OdDbEntity, 23, 0, 1023, OdString("KpJigTableEnt"), OdString("KpJigTableEnt"))

KpJigTableEnt::KpJigTableEnt() { odreRegisterDynamicObject(this, 1); }

KpJigTableEnt::~KpJigTableEnt() = default;

bool KpJigTableEnt::worldDraw(OdGiWorldDraw* worldDraw) const {
    worldDraw->subEntityTraits().setColor(2);
    KpView::ViewBlock(worldDraw, position, blockId, 0.0, OdGeScale3d(scale, scale, scale));
    return true;
}

namespace {

template <class Step>
void report(const char* what, Step step) {
    try {
        step();
    } catch (const OdError& e) {
        std::fprintf(stderr, "equiplist: KpJigTableEnt %s failed: %s\n", what, e.what());
    }
}

}  // namespace

void RegisterTableJigClass() {
    odreMountClass("KpJigTableEnt");
    report("registration", [] { KpJigTableEnt::rxInit(); });
}

void RemoveTableJigClass() {
    report("removal", [] { KpJigTableEnt::rxUninit(); });
}
