// The find and replace dialog's work on the drawing: the hits of a find
// text among entities (the strings of texts and multi-line texts, and the
// attributes of block references), and the replacement carried into the
// entities of a list of hits. The strings are matched as FindReplace.h
// matches; a multi-line text by its visible text.
//
// The search only reads. A replacement writes an entity only when it
// replaces something in it, and only while the entity still holds the
// string the search found: an entity edited since is left alone. A
// locked layer is unlocked for the change and locked again.
#pragma once

#include <afx.h>

#include <vector>

#include "DbObjectId.h"

enum FoundKind {
    kFoundInText = 1,        // a TEXT or MTEXT
    kFoundInAttribute = 3,   // an attribute of a block reference
};

// The dialog's options as its check boxes hold them.
struct FindOptions {
    int matchCase = 0;
    int wholeWord = 0;
    int searchAttributes = 1;   // 块属性
    int searchTexts = 1;        // 文本
};

// One hit: the text (or the block reference that holds the attribute),
// its kind, the string found in as it was at the search, and the row of
// the dialog's list that shows it.
struct FindResult {
    OdDbObjectId entity;
    int kind = kFoundInText;
    CString text;
    int row = 0;
};

// The hits among the entities, in their order (a block reference gives
// one hit per attribute that holds the find text); rows numbered from 0.
std::vector<FindResult> SearchEntities(const OdDbObjectIdArray& ids, const CString& find, const FindOptions& options);

// Replaces in the entities of the results; for each result the string its
// row shows afterwards (the new string, or the result's text when nothing
// was replaced). An empty find text prints "\n所查找的文字不能为空!" and
// changes nothing; the list then is empty.
std::vector<CString> ReplaceInResults(const std::vector<FindResult>& results, const CString& find,
                                      const CString& replacement, const FindOptions& options);
