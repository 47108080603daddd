// What the three style files share: ini files of the text folder, one
// section per style, each value read into 256 bytes; the listing of their
// style names by the section lines; the removal of one style by rewriting
// the file; and the text folder of the program or module that holds these
// records, where the files lie.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// The most entries a count read from one of the suite's ini files is
// believed for. A damaged file may promise any number; a style, a scheme or
// a template of the suite never holds this many, and reading stops there
// rather than running out of memory.
const long kMostCountedEntries = 1000;

// The text folder ("<root>\KpTxt\") where new records look for their
// files: the one given to UseStyleTextFolder, else that of the program or
// module whose file holds this code (the style editor's own, or the
// lighting module's).
CString StyleTextFolder();
// The owner of the records names its text folder once it knows it (the
// lighting module when it fills its globals); an empty text goes back to
// the folder of the code's own file.
void UseStyleTextFolder(const CString& folder);

// One value through the profile functions into a buffer of 256 bytes, so
// that at most 255 bytes come back. A cut never splits a double-byte
// character: its lead byte goes with it, so the value stays valid GBK.
CString ReadProfileText(const char* section, const char* key, const char* defaultText, const char* file);

// The style names of a style file in file order, duplicates kept: every
// line that, trimmed, begins with "[" and ends with "]", without its
// leading "[" and trailing "]" characters. 0 when the file cannot be read.
int ListStyleNames(CStringArray& names, const CString& file);

// Removes one style's section from a style file. The file is rewritten
// whole: every surviving line trimmed, empty lines kept, the lines from
// "[" + section + "]" up to the next line that begins with "[" dropped. The
// new text goes to a private temporary file beside the style file and is
// renamed over it, so that a failure leaves the file as it was. 1 when the
// file was rewritten, 0 when it could not be read or replaced.
int DeleteStyleSection(const CString& file, const CString& section);
