// The colour settings of the result drawings ("Tintset.syl"): scenes,
// tones and effects read, each looked up, one of each added, deleted and
// written back, as the effect dialog does.
#include "fuzz_support.h"
#include "luxpaint/KpStSetLight.h"
#include "luxpaint/luxpaint_module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::ScratchFile tones = vaelmor::fuzz::writeScratch("KpTxt/Tintset.syl", data, size);
    CString root(tones.windowsPath.c_str());
    root = root.Left(root.ReverseFind('\\'));
    root = root.Left(root.ReverseFind('\\') + 1);
    luxpaint::setRoot(root);
    KpStSetLight store;
    store.InitParams();
    for (INT_PTR i = 0; i < store.m_toneNames.GetSize() && i < 8; ++i) {
        KpStColor tone;
        store.FindColor(tone, store.m_toneNames[i]);
    }
    for (INT_PTR i = 0; i < store.m_sceneNames.GetSize() && i < 8; ++i) {
        KpStScene scene;
        store.FindScrene(scene, store.m_sceneNames[i]);
    }
    KpStScene scene;
    scene.name = "新场景";
    store.AddScene(scene, "新场景");
    KpStEffect effect;
    effect.name = "新效果";
    store.AddEffect(effect, "新效果");
    store.SaveScene();
    store.SaveEffect();
    store.DeleteScene("新场景");
    store.DelectEffect("新效果");
    store.SaveScene();
    return 0;
}
