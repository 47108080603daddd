// KpStLayerArray: the layer standard file as a whole. The file is read into
// memory before the records are dropped, so that a file that cannot be read
// leaves the array as it was; it is written through a temporary file and a
// rename, so that a failed save never leaves half a standard behind.
#include "KpStLayerArray.h"

#include <vector>

#include "text_file.h"

namespace {

int addUnique(CStringArray& out, const CString& text) {
    for (int i = 0; i < (int)out.GetSize(); ++i)
        if (out[i] == text) return i;
    return (int)out.Add(text);
}

}  // namespace

KpStLayerArray::KpStLayerArray() : HeadText("Vaelmor图层管理1.0模板:") {}

KpStLayerArray::KpStLayerArray(const KpStLayerArray& other) : KpStLayerArray() {
    *this = other;
}

KpStLayerArray::~KpStLayerArray() {
    Reset();
}

void KpStLayerArray::Reset() {
    for (int i = 0; i < (int)LayerArray.GetSize(); ++i) delete LayerArray[i];
    LayerArray.RemoveAll();
}

int KpStLayerArray::LoadAllDataFile(CString path) {
    std::vector<CString> lines;
    if (!strata::readTextLines(path, lines)) return 0;
    Reset();
    if (lines.empty()) return 1;
    if (lines[0].Find(HeadText) < 0) return 0;
    // The template name starts where the header would end, wherever the
    // header was found in the line, as the standard's editor has always read it.
    TemplateName = lines[0].Mid(HeadText.GetLength());
    for (size_t i = 1; i < lines.size(); ++i) {
        KpStLayerParam record;
        if (record.LoadAllData(lines[i])) LayerArray.Add(new KpStLayerParam(record));
    }
    return 1;
}

int KpStLayerArray::SaveAllDataFile(CString path) {
    std::vector<CString> lines;
    lines.push_back(HeadText + TemplateName);
    for (int i = 0; i < (int)LayerArray.GetSize(); ++i) {
        CString line;
        LayerArray[i]->SaveAllData(line);  // a record without a meaning leaves an empty line
        lines.push_back(line);
    }
    return strata::replaceTextFile(path, lines) ? 1 : 0;
}

int KpStLayerArray::GetLayerParam(KpStLayerParam& record, CString mean, CString mainClass, CString subClass) {
    for (int i = 0; i < (int)LayerArray.GetSize(); ++i) {
        const KpStLayerParam& r = *LayerArray[i];
        if (r.Mean != mean) continue;
        if (!mainClass.IsEmpty() && r.MainClass != mainClass) continue;
        if (!subClass.IsEmpty() && r.SubClass != subClass) continue;
        record = r;
        return 1;
    }
    return 0;
}

int KpStLayerArray::GetLayerClass(KpStLayerArray& out, CString mainClass, CString subClass) {
    // Copied aside first: the output may be this very array.
    std::vector<KpStLayerParam> chosen;
    for (int i = 0; i < (int)LayerArray.GetSize(); ++i) {
        const KpStLayerParam& r = *LayerArray[i];
        if (r.MainClass != mainClass) continue;
        if (!subClass.IsEmpty() && r.SubClass != subClass) continue;
        chosen.push_back(r);
    }
    out.Reset();
    for (const KpStLayerParam& r : chosen) out.LayerArray.Add(new KpStLayerParam(r));
    return chosen.empty() ? 0 : 1;
}

int KpStLayerArray::GetAllMeans(CStringArray& means) {
    means.RemoveAll();
    for (int i = 0; i < (int)LayerArray.GetSize(); ++i) means.Add(LayerArray[i]->Mean);
    return means.GetSize() > 0 ? 1 : 0;
}

int KpStLayerArray::GetMainClassArray(CStringArray& classes) {
    classes.RemoveAll();
    for (int i = 0; i < (int)LayerArray.GetSize(); ++i) addUnique(classes, LayerArray[i]->MainClass);
    return classes.GetSize() > 0 ? 1 : 0;
}

int KpStLayerArray::GetSubClassArray(CStringArray& classes, CString mainClass) {
    classes.RemoveAll();
    for (int i = 0; i < (int)LayerArray.GetSize(); ++i)
        if (LayerArray[i]->MainClass == mainClass) addUnique(classes, LayerArray[i]->SubClass);
    return classes.GetSize() > 0 ? 1 : 0;
}

int KpStLayerArray::HaveSameName(KpStLayerParam& record) {
    for (int i = 0; i < (int)LayerArray.GetSize(); ++i)
        if (LayerArray[i]->IsSameName(record)) return i;
    return -1;
}

int KpStLayerArray::operator==(const KpStLayerArray& other) const {
    if (LayerArray.GetSize() != other.LayerArray.GetSize()) return 0;
    for (int i = 0; i < (int)LayerArray.GetSize(); ++i)
        if (*LayerArray[i] != *other.LayerArray[i]) return 0;
    return 1;
}

int KpStLayerArray::operator!=(const KpStLayerArray& other) const {
    return !(*this == other);
}

KpStLayerArray& KpStLayerArray::operator=(const KpStLayerArray& other) {
    if (this == &other) return *this;
    Reset();
    HeadText = other.HeadText;
    TemplateName = other.TemplateName;
    for (int i = 0; i < (int)other.LayerArray.GetSize(); ++i)
        LayerArray.Add(new KpStLayerParam(*other.LayerArray[i]));
    return *this;
}
