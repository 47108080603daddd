// Names that the suite turns into file names, ini sections and block names:
// a typical scheme's name is its file's name, its section and its picture
// block; a template's and a style's name is a section. Such a name must not
// lead a path out of its folder, end a section line early or hold what a
// block name cannot hold; nor may it hold "[", which the style listing
// strips from a section's name.
#pragma once

#include <afx.h>

// 1 when the name holds none of \ / : * ? " < > | , ; = ` [ ], no control
// character and no "..", else 0. Only whole single-byte characters count:
// the second byte of a Chinese character may look like "\" or "]".
int IsSafeRecordName(const char* name);

// IsSafeRecordName, and when the name is refused a message box (caption
// "Vaelmor软件", exclamation icon) that names the kind of name ("典型方案",
// "典型回路模板", "样式") and the characters it may not hold.
int CheckRecordName(const char* name, const char* kind);
