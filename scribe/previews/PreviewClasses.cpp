// The registration of the text tools' preview classes; see PreviewClasses.h.
#include "scribe/previews/PreviewClasses.h"

#include <cstdio>

#include "OdError.h"
#include "odre.h"
#include "scribe/previews/CopyPreview.h"
#include "scribe/previews/FindTextPreview.h"
#include "scribe/previews/IncrementPreview.h"
#include "scribe/previews/PickPreview.h"
#include "scribe/previews/TextPreview.h"

namespace preview {

const char* const kPreviewClassNames[5] = {"text", "KpEntFindText", "pick", "xtlmove", "findtext"};

namespace {

struct ClassSteps {
    void (*init)();
    void (*uninit)();
};

const ClassSteps kSteps[5] = {
    {&text::rxInit, &text::rxUninit},
    {&KpEntFindText::rxInit, &KpEntFindText::rxUninit},
    {&pick::rxInit, &pick::rxUninit},
    {&xtlmove::rxInit, &xtlmove::rxUninit},
    {&findtext::rxInit, &findtext::rxUninit},
};

// The drawing library raises its error for a class registered twice or
// removed twice; neither may reach the host's call of the module.
void runStep(void (*step)(), const char* name, const char* what) {
    try {
        step();
    } catch (const OdError& e) {
        std::fprintf(stderr, "scribe: %s %s: %s\n", name, what, e.what());
    }
}

}  // namespace

void RegisterPreviewClasses() {
    for (const char* name : kPreviewClassNames) odreMountClass(name);
    for (int i = 0; i < 5; ++i) runStep(kSteps[i].init, kPreviewClassNames[i], "registration");
}

void UnregisterPreviewClasses() {
    for (int i = 0; i < 5; ++i) runStep(kSteps[i].uninit, kPreviewClassNames[i], "removal");
}

}  // namespace preview
