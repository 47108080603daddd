// The colour settings file: reading, looking up, adding, deleting and
// saving scenes and effects, reading tones.
#include "luxpaint/KpStSetLight.h"

#include "KpIniFile.h"
#include "KpStr.h"
#include "colour_scale.h"
#include "luxpaint/luxpaint_module.h"

namespace {

// Each section holds the list key, whose value names the items, and one key per item: the list
// "A#B" goes with the keys A and B. These texts stand in the settings file itself, so a changed
// one no longer finds what was saved.
const char* const kSceneSection = "场景选择";
const char* const kSceneList = "场景名称";
const char* const kToneSection = "色调选择";
const char* const kToneList = "色调名称";
const char* const kEffectSection = "效果名称";
const char* const kEffectList = "效果名称";

CString colourFile() { return luxpaint::folders().colours; }

// The list key of a section split at "#": the item names, empty ones kept.
int readList(CStringArray& names, const char* section, const char* listKey) {
    CString list = KpIniFile::ReadKey(section, listKey, CString(""), colourFile());
    return KpStr::SplitStrBySymbol(names, list, "#");
}

int indexOfName(const CStringArray& names, const CString& name) {
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0) return (int)i;
    return -1;
}

// Records are searched by their own name and not by the index in the name list, because the two
// can differ: a tone whose colours do not parse is listed without a record.
template <class Record>
int indexOfRecord(const CArray<Record, Record&>& records, const CString& name) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        if (records[i].name.CompareNoCase(name) == 0) return (int)i;
    return -1;
}

// Copies the record out, so later changes to out do not reach the store; when nothing is found,
// out stays as it was.
template <class Record>
int findRecord(const CArray<Record, Record&>& records, Record& out, const CString& name) {
    if (name.IsEmpty()) return 0;
    int at = indexOfRecord(records, name);
    if (at < 0) return 0;
    out = records[at];
    return 1;
}

// An empty name gives -1. The name and record.name have to agree, since saving takes the list from
// the first and the item's key from the second. A new name is appended to both arrays: with three
// records present the new one gets index 3.
template <class Record>
int addRecord(CStringArray& names, CArray<Record, Record&>& records, Record& record, const CString& name) {
    if (name.IsEmpty()) return -1;
    if (indexOfName(names, name) >= 0) {
        int at = indexOfRecord(records, record.name);
        if (at < 0) return (int)records.GetSize();
        records[at] = record;
        return at;
    }
    names.Add(name);
    return (int)records.Add(record);
}

// 0 for an empty name, 2 for one not listed, 1 when removed; a listed name without a record counts
// as removed too.
template <class Record>
int deleteRecord(CStringArray& names, CArray<Record, Record&>& records, const CString& name) {
    if (name.IsEmpty()) return 0;
    int at = indexOfName(names, name);
    if (at < 0) return 2;
    names.RemoveAt(at);
    int record = indexOfRecord(records, name);
    if (record >= 0) records.RemoveAt(record);
    return 1;
}

// The reverse of readList: A and B become "A#B". A name must therefore hold no "#" itself, or it
// would come back as two.
CString joined(const CStringArray& names) {
    CString text;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (i > 0) text += "#";
        text += names[i];
    }
    return text;
}

// "255,0,0" or "(255,0,0)": 1 and the three components when it has at
// least three numbers.
int parseColour(const CString& text, int& red, int& green, int& blue) {
    CString inner = text;
    inner.TrimLeft('(');
    inner.TrimRight(')');
    CStringArray parts;
    // Numbers after the third are ignored, and on failure the three components keep their values.
    if (KpStr::SplitStrBySymbol(parts, inner, ",") < 3) return 0;
    // atoi gives 0 for text that is no number, so "x,0,0" parses as black and is not refused.
    red = atoi(parts[0]);
    green = atoi(parts[1]);
    blue = atoi(parts[2]);
    return 1;
}

// A component past 0 or 255 stops there, as the scale's colours do.
int packed(int red, int green, int blue) {
    // Red is the lowest byte, as in a COLORREF: 255,128,0 gives 255 + 128 * 256 = 33023.
    // Unlimited, a red of 256 would spill into the green byte.
    return luxpaint::saturated(red) | (luxpaint::saturated(green) << 8) | (luxpaint::saturated(blue) << 16);
}

}  // namespace

KpStSetLight::~KpStSetLight() = default;

// Reading again replaces what was added or deleted but not saved, wherever the file has a list.
// The order of the three is free, since an effect holds its tone only by name.
void KpStSetLight::InitParams() {
    InitScrene();
    InitColor();
    InitEffect();
}

int KpStSetLight::InitScrene() {
    CStringArray items;
    // With no list read, what is already loaded stays; the arrays are emptied only below, so a
    // second load does not double the entries.
    if (readList(items, kSceneSection, kSceneList) == 0) return (int)m_scenes.GetSize();
    m_sceneNames.RemoveAll();
    m_scenes.RemoveAll();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (items[i].IsEmpty()) continue;
        CStringArray parts;
        KpStr::SplitStrBySymbol(parts, KpIniFile::ReadKey(kSceneSection, items[i], CString(""), colourFile()), "#");
        if (parts.GetSize() < 2) continue;
        KpStScene scene;
        scene.name = items[i];
        // The maximum comes first, as SaveScene writes it: "500#100" runs from 100 to 500.
        scene.maximum = parts[0];
        scene.minimum = parts[1];
        m_sceneNames.Add(items[i]);
        m_scenes.Add(scene);
    }
    return (int)m_scenes.GetSize();
}

int KpStSetLight::InitColor() {
    CStringArray items;
    if (readList(items, kToneSection, kToneList) == 0) return (int)m_tones.GetSize();
    m_toneNames.RemoveAll();
    m_tones.RemoveAll();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (items[i].IsEmpty()) continue;
        CStringArray parts;
        KpStr::SplitStrBySymbol(parts, KpIniFile::ReadKey(kToneSection, items[i], CString(""), colourFile()), "#");
        if (parts.GetSize() < 2) continue;
        // The name stays listed even when its colours do not parse, so
        // that the file's order shows in the dialog; only a tone whose
        // both colours parse has a record.
        m_toneNames.Add(items[i]);
        KpStColor tone;
        tone.name = items[i];
        int first = parseColour(parts[0], tone.red1, tone.green1, tone.blue1);
        int second = parseColour(parts[1], tone.red2, tone.green2, tone.blue2);
        if (!first || !second) continue;
        // Only the packed colour is limited; a red1 of 300 from the file stays 300 beside a packed
        // 255.
        tone.color1 = packed(tone.red1, tone.green1, tone.blue1);
        tone.color2 = packed(tone.red2, tone.green2, tone.blue2);
        m_tones.Add(tone);
    }
    return (int)m_tones.GetSize();
}

int KpStSetLight::InitEffect() {
    CStringArray items;
    if (readList(items, kEffectSection, kEffectList) == 0) return (int)m_effects.GetSize();
    m_effectNames.RemoveAll();
    m_effects.RemoveAll();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (items[i].IsEmpty()) continue;
        CStringArray parts;
        KpStr::SplitStrBySymbol(parts, KpIniFile::ReadKey(kEffectSection, items[i], CString(""), colourFile()),
                                "#");
        if (parts.GetSize() < 3) continue;
        KpStEffect effect;
        effect.name = items[i];
        // Tone, maximum, minimum: SaveEffect writes the same order, and the two must change
        // together.
        effect.tone = parts[0];
        effect.maximum = parts[1];
        effect.minimum = parts[2];
        m_effectNames.Add(items[i]);
        m_effects.Add(effect);
    }
    return (int)m_effects.GetSize();
}

int KpStSetLight::FindScrene(KpStScene& scene, CString name) { return findRecord(m_scenes, scene, name); }
int KpStSetLight::FindColor(KpStColor& tone, CString name) { return findRecord(m_tones, tone, name); }
int KpStSetLight::FindEffect(KpStEffect& effect, CString name) { return findRecord(m_effects, effect, name); }

// Asks the name list, ignoring case, and not the records.
int KpStSetLight::IsEffectExist(CString name) { return !name.IsEmpty() && indexOfName(m_effectNames, name) >= 0; }

// Adding and deleting change only the arrays in memory; the file follows with SaveScene or
// SaveEffect.
int KpStSetLight::AddScene(KpStScene& scene, CString name) { return addRecord(m_sceneNames, m_scenes, scene, name); }
int KpStSetLight::AddEffect(KpStEffect& effect, CString name) {
    return addRecord(m_effectNames, m_effects, effect, name);
}

int KpStSetLight::DeleteScene(CString name) { return deleteRecord(m_sceneNames, m_scenes, name); }
int KpStSetLight::DelectEffect(CString name) { return deleteRecord(m_effectNames, m_effects, name); }

void KpStSetLight::SaveScene() {
    // The whole section goes first, so the keys of deleted scenes do not linger. What is not in
    // the arrays is then gone from the file, and with no names left the section is not written
    // again.
    KpIniFile::DeleteSeg(colourFile(), kSceneSection);
    if (m_sceneNames.GetSize() == 0) return;
    KpIniFile::WriteKey(kSceneSection, kSceneList, joined(m_sceneNames), colourFile());
    for (INT_PTR i = 0; i < m_scenes.GetSize(); ++i) {
        CString value;
        // The casts pass plain character pointers, which is what %s expects from a variable
        // argument list.
        value.Format("%s#%s", (LPCSTR)m_scenes[i].maximum, (LPCSTR)m_scenes[i].minimum);
        KpIniFile::WriteKey(kSceneSection, m_scenes[i].name, value, colourFile());
    }
}

void KpStSetLight::SaveEffect() {
    // Rewritten whole, as the scenes are; the tones in their own section are not touched.
    KpIniFile::DeleteSeg(colourFile(), kEffectSection);
    if (m_effectNames.GetSize() == 0) return;
    KpIniFile::WriteKey(kEffectSection, kEffectList, joined(m_effectNames), colourFile());
    for (INT_PTR i = 0; i < m_effects.GetSize(); ++i) {
        CString value;
        value.Format("%s#%s#%s", (LPCSTR)m_effects[i].tone, (LPCSTR)m_effects[i].maximum,
                     (LPCSTR)m_effects[i].minimum);
        KpIniFile::WriteKey(kEffectSection, m_effects[i].name, value, colourFile());
    }
}
