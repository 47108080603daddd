// The records of a diagram while it is drawn - the box with its creation
// stamp, the component with its circuit's phase, the circuit - and the
// stamp itself.
#include "LsDrawnCircuit.h"
#include "LsDrawnComponent.h"
#include "lightsys/design/LsDrawnBox.h"
#include "sysinfoapi.h"

LsDrawnComponent::LsDrawnComponent() : phase("L1L2L3") {}

LsDrawnComponent::LsDrawnComponent(const LsComponent& component, const CString& circuitPhase)
    : LsComponent(component), phase(circuitPhase) {}

LsDrawnComponent::~LsDrawnComponent() = default;

LsDrawnCircuit::LsDrawnCircuit() = default;

LsDrawnCircuit::LsDrawnCircuit(const LsCircuit& circuit) { LsCircuit::operator=(circuit); }

LsDrawnCircuit::~LsDrawnCircuit() = default;

LsDrawnBox::LsDrawnBox(const LsDistBox& box) : LsDistBox(box), creationStamp(NewCreationStamp()) {}

LsDrawnBox::~LsDrawnBox() = default;

CString FormatCreationStamp(const SYSTEMTIME& time) {
    CString stamp;
    stamp.Format("%u:%u:%u:%u:%u:%u", (unsigned)time.wYear, (unsigned)time.wMonth, (unsigned)time.wDay,
                 (unsigned)time.wHour, (unsigned)time.wMinute, (unsigned)time.wSecond);
    return stamp;
}

CString NewCreationStamp() {
    // The last second given and how many stamps it has had: the clock only
    // moves on, so a second seen before is the last one.
    static CString lastSecond;
    static unsigned repeats = 0;
    SYSTEMTIME now;
    GetSystemTime(&now);
    CString stamp = FormatCreationStamp(now);
    if (stamp != lastSecond) {
        lastSecond = stamp;
        repeats = 0;
        return stamp;
    }
    CString repeated;
    repeated.Format("%s:%u", (const char*)stamp, ++repeats);
    return repeated;
}
