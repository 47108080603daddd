// The named formats' file; see NamedFormats.h.
#include "scribe/settings/NamedFormats.h"

#include <cstdlib>

#include <afxcoll.h>

#include "scribe/module/TextModule.h"
#include "scribe/text/StringFields.h"
#include "vaelmor/whole_file.h"

namespace {

const int kFieldsPerFormat = 7;

// The order of this array is the order of the lines in the file, for reading and writing alike;
// changing it would mix up the fields of files already saved.
CString* fieldOf(NamedFormat& format, int field) {
    CString* fields[kFieldsPerFormat] = {&format.name,          &format.style,      &format.chineseHeight,
                                         &format.englishHeight, &format.rowSpacing, &format.widthRatio,
                                         &format.alignment};
    return fields[field];
}

}  // namespace

CString NamedFormatsFile() { return TextModule().globals.rootFolder + "st.syl"; }

// False means the file could not be read; an empty file is a valid list of no formats.
bool ReadNamedFormats(const CString& path, std::vector<NamedFormat>& formats) {
    formats.clear();
    CStringArray lines;
    if (!scribe::ReadTextLines(lines, path)) return false;
    if (lines.GetSize() == 0) return true;
    // A first line that holds no number counts as 0, so no format is read.
    const long announced = std::strtol(lines[0], nullptr, 10);
    const INT_PTR held = lines.GetSize() - 1;
    // The smaller of the announced count and the lines present ends the loop. With 3 announced and
    // 10 lines held, i = 2 would start at 14, so two formats come back, the second with only its
    // first three fields filled.
    for (long i = 0; i < announced && (INT_PTR)i * kFieldsPerFormat < held; ++i) {
        NamedFormat format;
        for (int field = 0; field < kFieldsPerFormat; ++field) {
            const INT_PTR line = 1 + (INT_PTR)i * kFieldsPerFormat + field;
            if (line < lines.GetSize()) *fieldOf(format, field) = lines[line];
        }
        formats.push_back(format);
    }
    return true;
}

bool WriteNamedFormats(const CString& path, const std::vector<NamedFormat>& formats) {
    CStringArray lines;
    CString count;
    count.Format("%d", (int)formats.size());
    lines.Add(count);
    for (const NamedFormat& format : formats) {
        // fieldOf needs a format it may change, and the list is const.
        NamedFormat copy = format;
        for (int field = 0; field < kFieldsPerFormat; ++field) lines.Add(*fieldOf(copy, field));
    }
    return scribe::WriteTextLines(lines, path) != 0;
}

bool CreateEmptyFormatsFile(const CString& path) {
    CFileStatus status;
    // An existing file is success and keeps its contents.
    if (CFile::GetStatus(path, status)) return true;
    return vaelmor::replaceWholeFile((LPCSTR)path, "");
}
