// Names of categories and frames; see frametool/FrameNames.h.
#include "frametool/FrameNames.h"

#include <string_view>

#include "vaelmor/codepage.h"

namespace frametool {

namespace {

const char kPathCharacters[] = "\\/:*\"<>|?";

}  // namespace

int IsValidName(const CString& text) {
    if (text.IsEmpty() || text == "." || text == "..") return 0;
    const char first = text[0], last = text[text.GetLength() - 1];
    if (first == ' ' || first == '.' || last == ' ' || last == '.') return 0;
    // The walker of whole characters: a trail byte of a Chinese character
    // may be a backslash or a "|" and belongs to its character.
    const std::string_view bytes((LPCSTR)text, (size_t)text.GetLength());
    if (vaelmor::gbkFindFirstOf(bytes, kPathCharacters) != std::string_view::npos) return 0;
    for (unsigned char c : bytes)
        if (c < 0x20) return 0;
    // A name ends on a whole character: a lone lead byte at its end would
    // take the separator after it as its second byte, and the entries
    // below the name would lie beside it. Bytes that make no character
    // name nothing the user could read either.
    const size_t lastChar = vaelmor::gbkLastCharStart(bytes);
    if (vaelmor::isGbkLeadByte((unsigned char)bytes[lastChar]) && bytes.size() - lastChar < 2) return 0;
    if (!vaelmor::isValidGbk(bytes)) return 0;
    return 1;
}

bool LibraryChildPath(const CString& library, const CString& name, const CString& suffix, CString& out) {
    // The library's final backslash is a character of its own, not the
    // second byte of a Chinese character.
    const std::string_view folder((LPCSTR)library, (size_t)library.GetLength());
    if (!IsValidName(name) || !vaelmor::endsWithBackslash(folder)) return false;
    CString path = library + name + suffix;
    // What stands between the library and the end is the one name: no
    // separator can have crept in through the suffix either.
    // (Whole characters again: a Chinese character's trail byte is no
    // separator.)
    CString rest = path.Mid(library.GetLength());
    const std::string_view bytes((LPCSTR)rest, (size_t)rest.GetLength());
    if (vaelmor::gbkFindFirstOf(bytes, "\\/") != std::string_view::npos) return false;
    out = path;
    return true;
}

int IsZoningText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!plain) return 0;
    }
    return 1;
}

}  // namespace frametool
