// LsTableStyle: one table style, a section of "lumqtable.syl". A diagram
// drawn in the list form carries a table of its circuits' data; the style
// says which data each table row (a column of a horizontal diagram) shows
// and how high it is. The keys are "数量" (the number of rows), then for
// each row i from 1 "元件%d类型" (its content: a label format of the style
// files) and "元件%d标高" (its height, written "%f").
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

class LsTableStyle {
public:
    // The file is the text folder followed by "lumqtable.syl".
    LsTableStyle();
    LsTableStyle(const LsTableStyle& other);
    LsTableStyle& operator=(const LsTableStyle& other);
    LsTableStyle(LsTableStyle&& other) noexcept = default;
    LsTableStyle& operator=(LsTableStyle&& other) noexcept = default;
    virtual ~LsTableStyle();

    // Reads the section of that name: 0 without a message when the file or
    // the name is empty, else 1 (also for a missing section, which gives no
    // rows). A style read so has as many heights as contents.
    int Load(CString name);
    // Writes "数量" = the number of contents, then the keys of the rows that
    // have both a content and a height. Nothing happens while the file is
    // empty, or (with a message) when the name could not be a section.
    void Save();
    // The names, the contents in order and the heights within 0.01; the
    // files are not compared.
    int operator==(const LsTableStyle& other) const;
    // The section names of its own file, in file order.
    int GetAllStyleName(CStringArray& names);

    CString styleFile;                  // full path of "lumqtable.syl"
    CString styleName;                  // section name of the style last loaded or saved
    CStringArray rowContents;           // 元件%d类型: the data kind of each row, first row first
    CArray<double, double> rowHeights;  // 元件%d标高: the height of each row
};
