// KpStTableSyl: the style of a general table (an equipment, material or
// cable and wire table): its form, use, language and direction, its row
// heights and text sizes, the rows of one page, its columns with their
// titles and widths, its header text. A style is one section of an
// ini-style style file, the section named by the style; one file holds any
// number of styles.
//
// Values are read with a limit of 254 characters, so a longer value would
// come back cut: such a record is not written at all, and the command line
// says which value is too long.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "acadutil_export.h"

class ACADUTIL_API KpStTableSyl {
public:
    KpStTableSyl();
    KpStTableSyl(const KpStTableSyl& other);
    KpStTableSyl& operator=(const KpStTableSyl& other);
    virtual ~KpStTableSyl();

    // Writes the record as the section m_strName of the file, in one
    // replacement of the file; the section's other keys and the other
    // sections stay. 1 when written; 0 when a value is longer than 254
    // characters (said on the command line) or the file cannot be written,
    // and the file is then as it was.
    int writeDataToFile(CString file);
    // Reads the section called name; a missing file, section or key reads
    // as empty texts, zeros, form 1, 20 page rows and empty lists. Always 1.
    int readDataFromFile(CString file, CString name);
    // Removes the section called name from the file: 1, or 0 when the file
    // cannot be opened or rewritten (it is then as it was).
    int deleteDataFromFile(CString file, CString name);

    int m_nForm;                     // 1 ordinary table, 0 A4 table
    int m_nUse;                      // 0 equipment, 1 material, 2 cable and wire table
    int m_nLanguage;                 // 0 English, 1 Chinese, 2 both
    int m_nDirection;                // ordinary: 1 up, 0 down; A4: 1 landscape, 0 portrait
    CString m_strName;               // the style's name and section
    double m_dHeadRowHeight;         // header row (A4: header bar)
    double m_dColumnRowHeight;       // row of column titles (A4: bottom bar)
    double m_dBodyRowHeight;
    double m_dTextWidth;
    double m_dTextHeight;
    int m_nPageRows;                 // body rows of one page at most
    CStringArray m_arrColumns;       // column titles, left to right
    CArray<double, double> m_arrWidths;   // drawing units, one a title
    CArray<int, int> m_arrShowWidths;     // the style dialog's grid widths in pixels
    CString m_strHeadName;           // the table's header text
    double m_dTableWidth;            // stored and copied, not used here
};
