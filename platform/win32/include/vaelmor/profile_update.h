// What the suite's own settings-file code needs of an open update of a
// settings file (BeginUpdatePrivateProfile) beyond the profile calls: the
// suite deletes a section and lists the sections by reading the file as
// text, and while an update is open the text is the update's copy, not
// the file on disk.
#pragma once

#include <string>
#include <string_view>

namespace vaelmor {

// True while an update of the settings file is open; bytes is then its
// text as the profile calls see it (CRLF lines), and exists says whether
// the file is there, on disk or made by a write of the update.
bool pendingProfileText(const char* fileName, std::string& bytes, bool& exists);

// Replaces the text of an open update of the settings file; false, and
// nothing done, when no update of it is open.
bool replacePendingProfileText(const char* fileName, std::string_view bytes);

}  // namespace vaelmor
