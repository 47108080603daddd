// KpIniFile: the suite's settings files. Keys are read and written one at a
// time through the profile functions (text, integers and reals); a section
// is deleted and the sections are listed by reading the file as text; a
// window's screen position is kept under the section "窗口位置".
//
// The key operations take the file last; DeleteSeg takes the file first,
// then the section; GetAllSeg takes its output array first.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "baseutil_export.h"

class CWnd;

class BASEUTIL_API KpIniFile {
public:
    // Values are read into 2048 bytes, so at most 2047 come back.
    static CString ReadKey(CString section, CString key, CString defaultText, CString file);
    static int ReadKey(CString section, CString key, int defaultValue, CString file);
    static long ReadKey(CString section, CString key, long defaultValue, CString file);
    // A stored text that is not a number reads as 0.
    static double ReadKey(CString section, CString key, double defaultValue, CString file);

    // A number of the file believed only from least to most: a value
    // outside them (one no number of its kind holds, a real that is not
    // finite) is the file's fault. A message box names the file, the
    // section, the key and the value, once a process for each, so that a
    // list read key by key says it once, and the default stands. An empty
    // or missing value is the default without a word. Integers are read as
    // the profile functions read them (blanks, a sign, "0x" and the like,
    // digits up to the first that is not one), reals by RealOf.
    static long ReadKeyInRange(CString section, CString key, long defaultValue, long least, long most, CString file);
    static double ReadKeyInRange(CString section, CString key, double defaultValue, double least, double most,
                                 CString file);
    // A real as ReadKey reads one (the C library's decimal reading, so a
    // text that is no number is 0), except that hexadecimal ("0x10"),
    // which no file of the suite holds, is no number: NaN then, as for
    // "nan"; "inf" reads as infinity. A range check refuses both.
    static double RealOf(CString text);
    // The message of ReadKeyInRange, for a reader with a rule of its own:
    // the file's value of the key is not within range ("0.01～10000"), and
    // taken stands instead. Once a process for each value.
    static void ReportBadValue(CString file, CString section, CString key, CString value, CString range,
                               CString taken);

    // Integers are written "%d", longs "%ld", reals "%f". Non-zero on success.
    static int WriteKey(CString section, CString key, CString value, CString file);
    static int WriteKey(CString section, CString key, int value, CString file);
    static int WriteKey(CString section, CString key, long value, CString file);
    static int WriteKey(CString section, CString key, double value, CString file);

    // Rewrites the file without the section (matched case-sensitively as the
    // start of a trimmed line); surviving lines are written trimmed. 1 when
    // the file was rewritten, 0 when it cannot be read or replaced, in which
    // case it is left exactly as it was.
    static int DeleteSeg(CString file, CString section);
    // The names of every "[...]" line, in file order, duplicates kept.
    static int GetAllSeg(CStringArray& sections, CString file);

    // The window's left and top edge under "窗口位置" as name + "X" and
    // name + "Y"; an empty name stands for the window's control id.
    static int SaveWindowPos(CWnd* window, CString name, CString file);
    static int LoadWindowPos(CWnd* window, CString name, CString file);

private:
    KpIniFile() = delete;
};
