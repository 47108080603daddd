// The shared memory of the chosen style name; see StyleNameShare.h.
#include "styledesk/records/StyleNameShare.h"

#include <cstring>

#include <string_view>

#include <windows.h>

#include "vaelmor/codepage.h"

const char kDrawingStyleShareName[] = "TestMemShare";
const char kPlanLabelStyleShareName[] = "PmDim";

namespace {

// The length of the longest start of text[0, n) that ends on a whole
// character: a character whose second byte lies beyond n is left out. The
// byte at n is looked at, so the text must hold it (a NUL will do).
int wholeCharacters(const char* text, int n) {
    return (int)vaelmor::gbkCutLength(std::string_view(text, (size_t)n + 1), (size_t)n);
}

}  // namespace

StyleNameShare::StyleNameShare(const char* mappingName) : m_mappingName(mappingName) {}

StyleNameShare::~StyleNameShare() {
    if (m_mapping) CloseHandle(m_mapping);
}

int StyleNameShare::CreateStyleNameShare() {
    if (!m_mapping) m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, m_mappingName);
    return m_mapping ? 1 : 0;
}

int StyleNameShare::ReadStyleNameShare(CString& name) const {
    name.Empty();
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, m_mappingName);
    if (!mapping) return 0;
    const char* view = (const char*)MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kSize);
    if (!view) {
        CloseHandle(mapping);
        return 0;
    }
    // A starter that filled the memory to its end gave no zero: the name
    // is what fits before the end.
    int length = (int)strnlen(view, kSize - 1);
    int kept = wholeCharacters(view, length);
    // A name that fills the memory was cut to fit it: a lead byte at its
    // end is the first half of a character whose second byte was cut off
    // there, and goes too; in a shorter name it is a byte of its own.
    if (length == kSize - 1 && kept == length && kept > 0 && vaelmor::isGbkLeadByte((unsigned char)view[kept - 1]) &&
        vaelmor::gbkLastCharStart(std::string_view(view, (size_t)kept)) == (size_t)kept - 1)
        --kept;
    name = CString(view, kept);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    return 1;
}

int StyleNameShare::WriteStyleNameShare(const CString& name) const {
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, m_mappingName);
    if (!mapping) return 0;
    char* view = (char*)MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kSize);
    if (!view) {
        CloseHandle(mapping);
        return 0;
    }
    CString shared = ShareableStyleName(name);
    std::memcpy(view, shared.GetString(), (size_t)shared.GetLength() + 1);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    return 1;
}

CString ShareableStyleName(const CString& name) {
    const int length = name.GetLength();
    if (length < StyleNameShare::kSize) return name;
    return name.Left(wholeCharacters(name, StyleNameShare::kSize - 1));
}
