// DrawText: text laid out in a rectangle, on one line or broken into lines
// at blanks and between Chinese characters, aligned left, centred or right,
// with "&" prefixes, tabs and end ellipses, or only measured (DT_CALCRECT).
#include "gdi_internal.h"

#include <algorithm>
#include <cstring>

#include "vaelmor/codepage.h"

using namespace vaelmor::gdi::detail;

namespace {

struct Line {
    std::string text;
    int underlineAt = -1;  // byte of the character a prefix underlines, or -1
};

int widthOf(const DeviceContext& dc, const std::string& s) { return measureText(dc, s.data(), (int)s.size()).cx; }

// Removes the "&" prefixes: "&&" is one "&", "&x" underlines x.
std::string stripPrefixes(const std::string& in, int& underlineAt) {
    std::string out;
    underlineAt = -1;
    for (size_t i = 0; i < in.size();) {
        size_t len = vaelmor::gbkCharLength(in.data() + i, in.data() + in.size());
        if (len == 1 && in[i] == '&' && i + 1 < in.size()) {
            if (in[i + 1] == '&') {
                out += '&';
                i += 2;
                continue;
            }
            underlineAt = (int)out.size();
            ++i;
            continue;
        }
        out.append(in, i, len);
        i += len;
    }
    return out;
}

std::string expandTabs(const std::string& in, const DeviceContext& dc) {
    if (in.find('\t') == std::string::npos) return in;
    TEXTMETRICA tm;
    fontMetrics(dc, tm);
    int stop = std::max<int>(1, 8 * tm.tmAveCharWidth);
    std::string out;
    for (char c : in) {
        if (c != '\t') {
            out += c;
            continue;
        }
        int w = widthOf(dc, out);
        int target = (w / stop + 1) * stop;
        do out += ' ';
        while (widthOf(dc, out) < target);
    }
    return out;
}

// Greedy breaking into units: a run of single-byte letters is one word, a
// blank is a unit of its own, and so is every double-byte character, since
// Chinese text breaks between any two characters (a comma or a stop stays
// with what it follows). A word wider than the box
// stays whole on its own line unless the box is an edit control's.
std::vector<std::string> wrap(const DeviceContext& dc, const std::string& para, int width, bool breakWords) {
    std::vector<std::string> units;
    for (size_t i = 0; i < para.size();) {
        size_t len = vaelmor::gbkCharLength(para.data() + i, para.data() + para.size());
        bool word = len == 1 && para[i] != ' ';
        bool joinsPrevious = !units.empty() && units.back()[0] != ' ' &&
                             ((unsigned char)units.back()[0] < 0x80 || std::strchr(",.;:!?)]}", para[i]));
        if (word && joinsPrevious) {
            units.back() += para[i];
        } else {
            units.push_back(para.substr(i, len));
        }
        i += len;
    }
    auto trimmed = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& u : units) {
        if (u == " ") {
            if (!line.empty()) line += u;
            continue;
        }
        if (!trimmed(line).empty() && widthOf(dc, line + u) > width) {
            lines.push_back(trimmed(line));
            line.clear();
        }
        if (line.empty() && breakWords && widthOf(dc, u) > width) {
            // An edit control breaks the word itself, character by character.
            for (char c : u) {
                if (!line.empty() && widthOf(dc, line + c) > width) {
                    lines.push_back(line);
                    line.clear();
                }
                line += c;
            }
            continue;
        }
        line += u;
    }
    lines.push_back(trimmed(line));
    return lines;
}

// Cuts a line to the width with "..." at its end (or in its middle, keeping
// the last folder name, for a path).
std::string ellipsize(const DeviceContext& dc, const std::string& s, int width, bool path) {
    if (widthOf(dc, s) <= width) return s;
    std::string tail;
    std::string head = s;
    if (path) {
        size_t slash = vaelmor::gbkFindLastOf(s, "\\");
        if (slash != std::string::npos && slash > 0) {
            tail = s.substr(slash);
            head = s.substr(0, slash);
        }
    }
    std::vector<size_t> cuts{0};
    for (size_t i = 0; i < head.size();) {
        i += vaelmor::gbkCharLength(head.data() + i, head.data() + head.size());
        cuts.push_back(i);
    }
    for (size_t k = cuts.size(); k-- > 0;) {
        std::string candidate = head.substr(0, cuts[k]) + "..." + tail;
        if (widthOf(dc, candidate) <= width || k == 0) return candidate;
    }
    return "..." + tail;
}

}  // namespace

extern "C" {

int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !lprc || (!lpchText && cchText != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string text = lpchText ? std::string(lpchText, cchText < 0 ? std::strlen(lpchText) : (size_t)cchText)
                                : std::string();
    if (dc->log) {
        GdiCall call{"DrawText", {lprc->left, lprc->top, lprc->right, lprc->bottom, (long)format}, text};
        dc->log->add(call);
    }
    if (format & DT_EXPANDTABS) text = expandTabs(text, *dc);

    TEXTMETRICA tm;
    fontMetrics(*dc, tm);
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int boxWidth = lprc->right - lprc->left;

    std::vector<Line> lines;
    std::vector<std::string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : text) one += (c == '\r' || c == '\n') ? ' ' : c;
        paragraphs.push_back(one);
    } else {
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
                paragraphs.push_back(text.substr(start, i - start));
                if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                start = i + 1;
            }
        }
    }
    for (const std::string& p : paragraphs) {
        Line line;
        std::string plain = (format & DT_NOPREFIX) ? p : stripPrefixes(p, line.underlineAt);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            std::vector<std::string> parts = wrap(*dc, plain, boxWidth, (format & DT_EDITCONTROL) != 0);
            int consumed = 0;
            for (const std::string& part : parts) {
                Line l{part, -1};
                if (line.underlineAt >= consumed && line.underlineAt < consumed + (int)part.size())
                    l.underlineAt = line.underlineAt - consumed;
                consumed += (int)part.size();
                lines.push_back(l);
            }
        } else {
            line.text = plain;
            lines.push_back(line);
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (Line& l : lines) {
            std::string cut = ellipsize(*dc, l.text, boxWidth, (format & DT_PATH_ELLIPSIS) != 0);
            if (cut != l.text) l.underlineAt = -1;
            l.text = cut;
        }

    int maxWidth = 0;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, widthOf(*dc, l.text));
    int textHeight = lineHeight * (int)lines.size();

    if (format & DT_CALCRECT) {
        lprc->right = lprc->left + maxWidth;
        lprc->bottom = lprc->top + textHeight;
        return textHeight;
    }

    int y = lprc->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = lprc->top + (lprc->bottom - lprc->top - textHeight) / 2;
        else if (format & DT_BOTTOM) y = lprc->bottom - textHeight;
    }
    // Unless DT_NOCLIP, the text stays inside the rectangle.
    std::optional<std::vector<RECT>> savedClip = dc->state.clip;
    if (!(format & DT_NOCLIP)) {
        RECT r = toDeviceRect(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
        std::vector<RECT> now = dc->state.clip ? *dc->state.clip : effectiveClip(*dc);
        dc->state.clip = intersectRects(now, {r});
    }
    for (const Line& l : lines) {
        int w = widthOf(*dc, l.text);
        int x = lprc->left;
        if (format & DT_CENTER) x = lprc->left + (boxWidth - w) / 2;
        else if (format & DT_RIGHT) x = lprc->right - w;
        drawTextRun(*dc, x, y, l.text.data(), (int)l.text.size(), nullptr, nullptr, nullptr, TA_LEFT | TA_TOP, true);
        if (l.underlineAt >= 0 && !(format & DT_HIDEPREFIX)) {
            int len = (int)vaelmor::gbkCharLength(l.text.data() + l.underlineAt, l.text.data() + l.text.size());
            int ux0 = x + widthOf(*dc, l.text.substr(0, (size_t)l.underlineAt));
            int ux1 = x + widthOf(*dc, l.text.substr(0, (size_t)(l.underlineAt + len)));
            int uy = y + tm.tmAscent + 1;
            PointD a = toDevice(*dc, ux0, uy), b = toDevice(*dc, ux1, uy);
            RECT under = normalized(RECT{(LONG)a.x, (LONG)a.y, (LONG)b.x, (LONG)a.y + 1});
            fillRectWithColor(*dc, under, dc->state.textColor);
        }
        y += lineHeight;
    }
    dc->state.clip = savedClip;
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y - lprc->top;
    return textHeight;
}

int WINAPI DrawText(HDC hdc, LPCSTR t, int c, LPRECT r, UINT f) { return DrawTextA(hdc, t, c, r, f); }

}  // extern "C"
