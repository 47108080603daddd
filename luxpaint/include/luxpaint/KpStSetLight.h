// KpStSetLight: the store of the colour settings of the result drawings,
// kept in "Tintset.syl" of the text folder - the scenes (recommended
// illuminance ranges), the colour tones (pairs of colours) and the effects
// (a tone with the range its colours cover). Each kind is held twice: as
// its list of names, which fixes the order in the file and in the dialog's
// lists, and as its records. Tones are only read (the suite ships them);
// scenes and effects are edited and written back a section at a time.
//
// Names are looked up without regard to case.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "luxpaint/KpStColor.h"
#include "luxpaint/KpStEffect.h"
#include "luxpaint/KpStScene.h"
#include "luxpaint/luxpaint_export.h"

class LUXPAINT_API KpStSetLight {
public:
    KpStSetLight() = default;
    virtual ~KpStSetLight();

    // Reads the file anew: scenes, then tones, then effects. A kind whose
    // list key is empty or missing keeps what it held.
    void InitParams();

    // 1 and the first record of that name; 0 for an empty or unknown name.
    int FindScrene(KpStScene& scene, CString name);
    int FindColor(KpStColor& tone, CString name);
    int FindEffect(KpStEffect& effect, CString name);
    // 1 when the name is not empty and in the effect-name list.
    int IsEffectExist(CString name);

    // -1 for an empty name. A name in the list overwrites the first record
    // of the record's own name and gives its index (the number of records
    // when none has it); a new name is appended with a copy of the record
    // and gives the new index.
    int AddScene(KpStScene& scene, CString name);
    int AddEffect(KpStEffect& effect, CString name);
    // 0 for an empty name, 2 for a name not in the list, else 1 after
    // removing the name and the first record of that name.
    int DeleteScene(CString name);
    int DelectEffect(CString name);

    // Rewrite the section of the scenes or of the effects; an empty list
    // leaves the section out of the file.
    void SaveScene();
    void SaveEffect();

    CStringArray m_sceneNames;                      // the scenes in file order
    CArray<KpStScene, KpStScene&> m_scenes;
    CStringArray m_toneNames;                       // also the tones whose colours did not parse
    CArray<KpStColor, KpStColor&> m_tones;
    CStringArray m_effectNames;
    CArray<KpStEffect, KpStEffect&> m_effects;

private:
    // Each returns the number of records of its kind.
    int InitScrene();
    int InitColor();
    int InitEffect();
};
