// The rich-edit control ("RichEdit20A", and the older "RICHEDIT"): an edit
// control that also takes its text streamed in, as plain text or as rich
// text, through the caller's callback. Rich text is read for its words:
// paragraphs and line breaks, tabs, the characters of "\'hh" (bytes of the
// document's code page, GBK here) and "\uN" (Unicode, turned into GBK);
// fonts, colours, pictures and the other destinations are passed over, and
// the text shows in the control's own font. Everything else is the edit
// control's, so typing, selection, read-only and scrolling behave alike.
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "control_paint.h"
#include "richedit.h"
#include "vaelmor/codepage.h"

namespace vaelmor::user {

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {

struct RichEditExtra {
    DWORD eventMask = ENM_NONE;
};

// The destinations whose text is never shown.
bool skippedDestination(const std::string& word) {
    static const char* const skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
                                          "header", "footer", "headerl", "headerr", "footerl", "footerr",
                                          "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl",
                                          "themedata", "colorschememapping", "latentstyles", "datastore"};
    for (const char* s : skipped)
        if (word == s) return true;
    return false;
}

// The words of a rich-text document, with CR LF between paragraphs.
std::string richTextWords(const std::string& rtf) {
    struct Group {
        bool skip = false;
        int unicodeSkip = 1;    // \ucN: the characters that stand in for a \u character
    };
    std::vector<Group> groups{Group{}};
    std::string out;
    int pendingSkip = 0;        // fallback characters still to pass over after \u
    size_t i = 0;
    const size_t n = rtf.size();
    auto emit = [&](const std::string& bytes) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!groups.back().skip) out += bytes;
    };
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            groups.push_back(groups.back());
            ++i;
            continue;
        }
        if (c == '}') {
            if (groups.size() > 1) groups.pop_back();
            pendingSkip = 0;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            emit(std::string(1, c));
            ++i;
            continue;
        }
        // A control symbol or a control word.
        if (++i >= n) break;
        const char s = rtf[i];
        if (s == '\'') {
            if (i + 2 < n && std::isxdigit((unsigned char)rtf[i + 1]) && std::isxdigit((unsigned char)rtf[i + 2])) {
                emit(std::string(1, (char)std::stoi(rtf.substr(i + 1, 2), nullptr, 16)));
                i += 3;
            } else {
                ++i;
            }
            continue;
        }
        if (!std::isalpha((unsigned char)s)) {
            if (s == '*') groups.back().skip = true;
            else if (s == '~') emit(" ");
            else if (s == '\\' || s == '{' || s == '}') emit(std::string(1, s));
            else if (s == '\r' || s == '\n') emit("\r\n");
            ++i;
            continue;
        }
        size_t start = i;
        while (i < n && std::isalpha((unsigned char)rtf[i])) ++i;
        const std::string word = rtf.substr(start, i - start);
        bool hasNumber = false;
        long number = 0;
        size_t numberStart = i;
        if (i < n && (rtf[i] == '-' || std::isdigit((unsigned char)rtf[i]))) {
            ++i;
            while (i < n && std::isdigit((unsigned char)rtf[i])) ++i;
            hasNumber = i > numberStart + (rtf[numberStart] == '-' ? 1 : 0);
            if (hasNumber) number = std::stol(rtf.substr(numberStart, i - numberStart));
        }
        if (i < n && rtf[i] == ' ') ++i;
        if (skippedDestination(word)) {
            groups.back().skip = true;
        } else if (word == "par" || word == "line") {
            emit("\r\n");
        } else if (word == "tab") {
            emit("\t");
        } else if (word == "uc" && hasNumber) {
            groups.back().unicodeSkip = (int)number;
        } else if (word == "u" && hasNumber) {
            const wchar_t wide[2] = {(wchar_t)(number < 0 ? number + 65536 : number), 0};
            const std::string gbk = wideToGbk(std::wstring_view(wide, 1));
            if (!groups.back().skip) out += gbk.empty() ? "?" : gbk;
            pendingSkip = groups.back().unicodeSkip;
        }
    }
    return out;
}

// Everything the callback gives, until it gives nothing or fails.
std::string readStream(EDITSTREAM& stream) {
    std::string bytes;
    BYTE chunk[4096];
    for (;;) {
        LONG got = 0;
        stream.dwError = stream.pfnCallback(stream.dwCookie, chunk, (LONG)sizeof chunk, &got);
        if (stream.dwError || got <= 0) break;
        bytes.append((const char*)chunk, (size_t)got);
    }
    return bytes;
}

// The edit control keeps its own state in the window; the little the rich
// edit adds is kept here until the window goes.
std::map<HWND, RichEditExtra>& extras() {
    static std::map<HWND, RichEditExtra> all;
    return all;
}

RichEditExtra& extraOf(HWND hwnd) { return extras()[hwnd]; }

LRESULT streamIn(HWND hwnd, WPARAM format, EDITSTREAM* stream) {
    if (!stream || !stream->pfnCallback) return 0;
    const std::string bytes = readStream(*stream);
    const bool rich = (format & 0x0F) == SF_RTF || (format & 0x0F) == SF_RTFNOOBJS;
    std::string text = rich ? richTextWords(bytes) : bytes;
    // A plain text's lone line feeds are line ends as the edit keeps them.
    std::string lines;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) lines += '\r';
        lines += text[k];
    }
    if (format & SFF_SELECTION) {
        EditWndProc(hwnd, EM_REPLACESEL, FALSE, (LPARAM)lines.c_str());
    } else {
        EditWndProc(hwnd, WM_SETTEXT, 0, (LPARAM)lines.c_str());
        EditWndProc(hwnd, EM_SETSEL, 0, 0);
    }
    return (LRESULT)lines.size();
}

LRESULT streamOut(HWND hwnd, EDITSTREAM* stream) {
    if (!stream || !stream->pfnCallback) return 0;
    const int length = (int)EditWndProc(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::string text((size_t)length + 1, '\0');
    EditWndProc(hwnd, WM_GETTEXT, (WPARAM)text.size(), (LPARAM)text.data());
    text.resize((size_t)length);
    LONG done = 0;
    while (done < (LONG)text.size()) {
        LONG wrote = 0;
        stream->dwError = stream->pfnCallback(stream->dwCookie, (LPBYTE)text.data() + done, (LONG)text.size() - done, &wrote);
        if (stream->dwError || wrote <= 0) break;
        done += wrote;
    }
    return done;
}

}  // namespace

LRESULT CALLBACK RichEditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case EM_STREAMIN: return streamIn(hwnd, wParam, (EDITSTREAM*)lParam);
    case EM_STREAMOUT: return streamOut(hwnd, (EDITSTREAM*)lParam);
    case EM_EXLIMITTEXT: return EditWndProc(hwnd, EM_LIMITTEXT, (WPARAM)lParam, 0);
    case EM_EXGETSEL: {
        auto* range = (CHARRANGE*)lParam;
        DWORD start = 0, end = 0;
        EditWndProc(hwnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        if (range) *range = CHARRANGE{(LONG)start, (LONG)end};
        return (LRESULT)end;
    }
    case EM_EXSETSEL: {
        auto* range = (const CHARRANGE*)lParam;
        if (range) EditWndProc(hwnd, EM_SETSEL, (WPARAM)range->cpMin, range->cpMax);
        return 0;
    }
    case EM_GETTEXTLENGTHEX: return EditWndProc(hwnd, WM_GETTEXTLENGTH, 0, 0);
    case EM_SETEVENTMASK: {
        RichEditExtra& e = extraOf(hwnd);
        DWORD old = e.eventMask;
        e.eventMask = (DWORD)lParam;
        return (LRESULT)old;
    }
    case EM_GETEVENTMASK: return (LRESULT)extraOf(hwnd).eventMask;
    case EM_SETBKGNDCOLOR: return (LRESULT)GetSysColor(COLOR_WINDOW);
    case WM_NCDESTROY:
        extras().erase(hwnd);
        return EditWndProc(hwnd, msg, wParam, lParam);
    default: return EditWndProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace vaelmor::user
