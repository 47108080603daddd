// The combined fields of a table column, as the two table libraries keep
// them: the material-table library's KpStMTCmbParamArray and the Excel
// table library's KpStExcelMTCmbParamArray are each an array of pairs
// (type, fields) with the same members, and each member is one of these
// operations on its array. See equiplist/KpStMTCmbParamArray.h for what
// they do.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <type_traits>
#include <utility>

#include "KpStr.h"
#include "equiplist_shared/shared_marks.h"

EQUIPLIST_SHARED_BEGIN

namespace combinedfields {

// The array grows by this many pairs at a time, as the original did.
const INT_PTR kGrowBy = 16;

// The thirteen equipment types of the technical-parameter template with
// their default fields, in stored form.
extern const char* const kBuiltInTemplet;

// The title tip's head of a type: the type and a wide blank, padded with
// wide blanks to the width of four characters and one.
CString TitleTipHead(const CString& type);
// Upper-cased and trimmed, as field names are compared.
CString Comparable(CString name);

template <class Pairs>
using PairOf = std::decay_t<decltype(std::declval<Pairs&>()[0])>;

template <class Pairs>
int FindType(const Pairs& pairs, const CString& type) {
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i)
        if (pairs.GetAt(i).type == type) return (int)i;
    return -1;
}

template <class Pairs>
int SetFromStored(Pairs& pairs, const CString& text) {
    pairs.RemoveAll();
    if (text.IsEmpty()) return 0;
    CStringArray pieces;
    KpStr::SplitStrBySymbol(pieces, text, "$");
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        const int dash = pieces[i].Find('-');
        if (dash <= 0) continue;
        PairOf<Pairs> pair;
        pair.type = pieces[i].Left(dash);
        pair.fields = pieces[i].Mid(dash + 1);
        pairs.Add(pair);
    }
    return 1;
}

template <class Pairs>
CString TextOf(const Pairs& pairs, int stored) {
    CString text;
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i) {
        if (i > 0) text += stored ? "$" : "\n";
        text += pairs.GetAt(i).type + "-" + pairs.GetAt(i).fields;
    }
    return text;
}

template <class Pairs>
CString FieldsOfType(const Pairs& pairs, const CString& type) {
    const int found = FindType(pairs, type);
    return found < 0 ? CString() : pairs.GetAt(found).fields;
}

template <class Pairs>
int AddFieldNames(const Pairs& pairs, CStringArray& names) {
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i) {
        CStringArray fields;
        KpStr::SplitStrBySymbol(fields, pairs.GetAt(i).fields, "#");
        for (INT_PTR f = 0; f < fields.GetSize(); ++f) {
            if (fields[f].IsEmpty()) continue;
            const CString wanted = Comparable(fields[f]);
            bool held = false;
            for (INT_PTR n = 0; n < names.GetSize() && !held; ++n) held = Comparable(names[n]) == wanted;
            if (!held) names.Add(fields[f]);
        }
    }
    return (int)names.GetSize();
}

template <class Pairs>
void EmptyFields(Pairs& pairs) {
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i) pairs.GetAt(i).fields.Empty();
}

// The other is a copy: it may be the array itself.
template <class Pairs>
void AppendNewTypes(Pairs& pairs, const Pairs& source) {
    for (INT_PTR i = 0; i < source.GetSize(); ++i) {
        if (FindType(pairs, source[i].type) >= 0) continue;
        PairOf<Pairs> pair = source[i];
        pairs.Add(pair);
    }
}

template <class Pairs>
CString TitleTipOf(const Pairs& pairs) {
    CString tip;
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i) {
        if (i > 0) tip += "\n";
        tip += TitleTipHead(pairs.GetAt(i).type) + pairs.GetAt(i).fields;
    }
    return tip;
}

// The given pairs are a copy: they may be the array itself.
template <class Pairs>
int MergeIntoBuiltIn(Pairs& pairs, const Pairs& given) {
    SetFromStored(pairs, kBuiltInTemplet);
    for (INT_PTR i = 0; i < given.GetSize(); ++i) {
        PairOf<Pairs> pair = given[i];
        INT_PTR found = -1;
        for (INT_PTR t = pairs.GetSize() - 1; t >= 0 && found < 0; --t)
            if (pairs.GetAt(t).type == pair.type) found = t;
        if (found < 0) pairs.Add(pair);
        else if (pair.fields.IsEmpty()) pairs.RemoveAt(found);
        else pairs.SetAt(found, pair);
    }
    return (int)pairs.GetSize();
}

}  // namespace combinedfields

EQUIPLIST_SHARED_END
