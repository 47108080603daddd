// What the library's entry points share about a style: the field names its
// titles may refer to, and a style read from the style file by name.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "equiplist/KpStMTb.h"

// The style file's field list of the style's table use and class, then
// every field of the technical-parameter template. The style file is the
// one of the suite that holds the template drawing.
void StyleFieldNames(CStringArray& names, const KpStMTb& style, const CString& templateFile,
                     const CString& styleClass);
// The template drawing of the suite that holds the style file, and the
// style read from it: 1, or 0 when it cannot be read (the caller says so).
int ReadNamedStyle(KpStMTb& style, CString& templateFile, const CString& styleFile, const CString& styleClass,
                   const CString& styleName);
// The same, with the message box of the drawing entry points when the
// style cannot be read.
int ReadNamedStyleOrSay(KpStMTb& style, CString& templateFile, const CString& styleFile,
                        const CString& styleClass, const CString& styleName);
