// KpStLayerArray: the layer standard "KpgjSetLayer.txt" in memory - the
// header line with the template name, then one KpStLayerParam per record
// line, in file order. It is filled for one lookup and thrown away, so that
// an engineer's edit to the file takes effect at the next call.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "KpStLayerParam.h"
#include "strata_export.h"

class STRATA_API KpStLayerArray {
public:
    KpStLayerArray();
    KpStLayerArray(const KpStLayerArray& other);
    virtual ~KpStLayerArray();

    // 0 when the file cannot be read (the records stay) or its first line
    // lacks the header text (the records are gone); lines that are not
    // records are skipped.
    int LoadAllDataFile(CString path);
    // Writes the header line and every record; 0 when the file cannot be
    // written, which leaves any file already there as it was.
    int SaveAllDataFile(CString path);
    // Deletes every record.
    void Reset();

    // The first record of the meaning whose classes equal those given where
    // they are not empty; 0 leaves the output untouched.
    int GetLayerParam(KpStLayerParam& record, CString mean, CString mainClass, CString subClass);
    // Copies of the records of that main class (and sub class, when given)
    // replace the output's records; 1 when at least one was copied.
    int GetLayerClass(KpStLayerArray& out, CString mainClass, CString subClass);
    // Every meaning in file order, repeats included.
    int GetAllMeans(CStringArray& means);
    // Each main class once, in order of first appearance.
    int GetMainClassArray(CStringArray& classes);
    // Each sub class of that main class once, in order of first appearance.
    int GetSubClassArray(CStringArray& classes, CString mainClass);
    // Index of the first record with the same classes and meaning, or -1.
    int HaveSameName(KpStLayerParam& record);

    // Same records in the same order; header and template are not compared.
    int operator==(const KpStLayerArray& other) const;
    int operator!=(const KpStLayerArray& other) const;
    KpStLayerArray& operator=(const KpStLayerArray& other);

    CString HeadText;                                       // "Vaelmor图层管理1.0模板:"
    CString TemplateName;                                   // the rest of the header line
    CArray<KpStLayerParam*, KpStLayerParam*> LayerArray;    // owned records, in file order
};
