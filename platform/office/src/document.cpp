// The story of a document and its edits: inserting text, paragraphs,
// pictures and tables, and removing text without breaking the structure,
// with every tracked range moved as the word processor moves them.
#include <algorithm>

#include "vaelmor/office/document.h"

namespace vaelmor::office {

namespace {

bool isMark(wchar_t c) { return c == kParagraphMark || c == kCellMark || c == kRowMark; }

}  // namespace

Document::Document() {
    charFormats.emplace_back();
    paragraphFormats.emplace_back();
    story.push_back({kParagraphMark, 0, 0, 0, 0});
}

uint32_t Document::internFormat(const CharFormat& f) {
    for (size_t i = 0; i < charFormats.size(); ++i)
        if (charFormats[i] == f) return (uint32_t)i;
    charFormats.push_back(f);
    return (uint32_t)(charFormats.size() - 1);
}

uint32_t Document::internParagraph(const ParagraphFormat& f) {
    for (size_t i = 0; i < paragraphFormats.size(); ++i)
        if (paragraphFormats[i] == f) return (uint32_t)i;
    paragraphFormats.push_back(f);
    return (uint32_t)(paragraphFormats.size() - 1);
}

std::wstring Document::text(long start, long end) const {
    start = std::max(0L, start);
    end = std::min(length(), end);
    std::wstring out;
    for (long i = start; i < end; ++i) {
        wchar_t c = story[(size_t)i].ch;
        if (c == kCellMark || c == kRowMark) out += L"\r\a";
        else out += c;
    }
    return out;
}

long Document::clamp(long pos) const {
    pos = std::max(0L, std::min(pos, length() - 1));
    // Nothing goes between a row's last cell mark and its row mark.
    if (story[(size_t)pos].ch == kRowMark) --pos;
    return pos;
}

void Document::track(StoryAnchor* anchor) { anchors_.push_back(anchor); }

// Text put in at a range's start goes before the range; text put in at its
// end stays outside it.
void Document::shift(long pos, long n) {
    for (StoryAnchor* a : anchors_) {
        if (a->start >= pos) a->start += n;
        if (a->end > pos) a->end += n;
        if (a->end < a->start) a->end = a->start;
    }
}

void Document::untrack(StoryAnchor* anchor) {
    anchors_.erase(std::remove(anchors_.begin(), anchors_.end(), anchor), anchors_.end());
}

long Document::insert(long pos, std::wstring_view text, long* inserted) {
    pos = clamp(pos);
    const StoryChar& at = story[(size_t)pos];
    uint32_t format = at.format;
    if (pos > 0 && !isMark(story[(size_t)pos - 1].ch) && story[(size_t)pos - 1].table == at.table)
        format = story[(size_t)pos - 1].format;
    long markIndex = pos;
    while (!isMark(story[(size_t)markIndex].ch)) ++markIndex;
    uint32_t paragraph = story[(size_t)markIndex].paragraph;
    std::vector<StoryChar> chars;
    chars.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            chars.push_back({kParagraphMark, format, paragraph, at.table, 0});
            continue;
        }
        // The marks of the structure and other controls are not text.
        if ((c < 0x20 && c != L'\t' && c != kLineBreak && c != kPageBreak) || c == kRowMark) continue;
        chars.push_back({c, format, 0, at.table, 0});
    }
    story.insert(story.begin() + pos, chars.begin(), chars.end());
    long n = (long)chars.size();
    shift(pos, n);
    if (inserted) *inserted = n;
    return pos;
}

void Document::moved(const std::vector<long>& removedBefore) {
    for (StoryAnchor* a : anchors_) {
        auto map = [&](long p) {
            p = std::max(0L, std::min(p, (long)removedBefore.size() - 1));
            return p - removedBefore[(size_t)p];
        };
        a->start = map(a->start);
        a->end = map(a->end);
    }
}

long Document::erase(long start, long end) {
    start = std::max(0L, start);
    end = std::min(length(), end);
    if (start >= end) return 0;
    std::vector<long> removedBefore((size_t)length() + 1, 0);
    std::vector<StoryChar> kept;
    kept.reserve(story.size());
    long removed = 0;
    for (long i = 0; i < length(); ++i) {
        removedBefore[(size_t)i] = removed;
        const StoryChar& c = story[(size_t)i];
        bool keep = i < start || i >= end || c.ch == kCellMark || c.ch == kRowMark || i == length() - 1 ||
                    (c.ch == kParagraphMark && story[(size_t)i + 1].table != c.table);
        if (keep) kept.push_back(c);
        else ++removed;
    }
    removedBefore[(size_t)length()] = removed;
    story = std::move(kept);
    moved(removedBefore);
    return removed;
}

long Document::insertPicture(long pos, Picture picture) {
    pos = clamp(pos);
    pictures.push_back(std::move(picture));
    const StoryChar& at = story[(size_t)pos];
    uint32_t format = pos > 0 && !isMark(story[(size_t)pos - 1].ch) ? story[(size_t)pos - 1].format : at.format;
    story.insert(story.begin() + pos, {kPictureMark, format, 0, at.table, (uint32_t)pictures.size()});
    shift(pos, 1);
    return pos;
}

uint32_t Document::insertTable(long pos, int rows, int columns) {
    pos = clamp(pos);
    if (story[(size_t)pos].table != 0 || rows < 1 || columns < 1) return 0;
    long start = paragraphAt(pos).first;
    // A table stands between paragraphs: split the paragraph it lands in.
    if (pos > start) pos = insert(pos, L"\r") + 1;
    long markIndex = pos;
    while (!isMark(story[(size_t)markIndex].ch)) ++markIndex;
    uint32_t format = story[(size_t)markIndex].format;
    uint32_t paragraph = story[(size_t)markIndex].paragraph;
    uint32_t id = nextTable_++;
    TableInfo info;
    double textWidth = (page.landscape ? page.height : page.width) - page.left - page.right;
    info.columnWidths.assign((size_t)columns, textWidth / columns);
    tables[id] = info;
    std::vector<StoryChar> chars;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) chars.push_back({kCellMark, format, paragraph, id, 0});
        chars.push_back({kRowMark, format, paragraph, id, 0});
    }
    story.insert(story.begin() + pos, chars.begin(), chars.end());
    long n = (long)chars.size();
    shift(pos, n);
    return id;
}

std::vector<std::pair<long, long>> Document::paragraphs() const {
    std::vector<std::pair<long, long>> out;
    long start = 0;
    for (long i = 0; i < length(); ++i)
        if (isMark(story[(size_t)i].ch)) {
            out.emplace_back(start, i + 1);
            start = i + 1;
        }
    return out;
}

std::pair<long, long> Document::paragraphAt(long pos) const {
    pos = std::max(0L, std::min(pos, length() - 1));
    long start = pos;
    while (start > 0 && !isMark(story[(size_t)start - 1].ch)) --start;
    long end = pos;
    while (!isMark(story[(size_t)end].ch)) ++end;
    return {start, end + 1};
}

std::vector<uint32_t> Document::tableOrder() const {
    std::vector<uint32_t> out;
    for (const StoryChar& c : story)
        if (c.table && (out.empty() || out.back() != c.table) &&
            std::find(out.begin(), out.end(), c.table) == out.end())
            out.push_back(c.table);
    return out;
}

bool Document::cellRange(uint32_t table, int row, int column, long& start, long& end) const {
    int r = 1, c = 1;
    long cellStart = -1;
    for (long i = 0; i < length(); ++i) {
        const StoryChar& ch = story[(size_t)i];
        if (ch.table != table) {
            if (cellStart >= 0) break;
            continue;
        }
        if (cellStart < 0) cellStart = i;
        if (ch.ch == kCellMark) {
            if (r == row && c == column) {
                start = cellStart;
                end = i + 1;
                return true;
            }
            ++c;
            cellStart = i + 1;
        } else if (ch.ch == kRowMark) {
            ++r;
            c = 1;
            cellStart = i + 1;
        }
    }
    return false;
}

int Document::tableRows(uint32_t table) const {
    int rows = 0;
    for (const StoryChar& c : story)
        if (c.table == table && c.ch == kRowMark) ++rows;
    return rows;
}

int Document::tableColumns(uint32_t table) const {
    int best = 0, cells = 0;
    for (const StoryChar& c : story) {
        if (c.table != table) continue;
        if (c.ch == kCellMark) ++cells;
        if (c.ch == kRowMark) best = std::max(best, cells), cells = 0;
    }
    return best;
}

std::vector<long> Document::picturePositions(long start, long end) const {
    std::vector<long> out;
    for (long i = std::max(0L, start); i < std::min(end, length()); ++i)
        if (story[(size_t)i].ch == kPictureMark) out.push_back(i);
    return out;
}

bool pngSize(const std::string& bytes, int& width, int& height, double& dpiX, double& dpiY) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 33 || bytes.compare(0, 8, std::string((const char*)signature, 8)) != 0) return false;
    auto be32 = [&](size_t at) {
        return (uint32_t)(unsigned char)bytes[at] << 24 | (uint32_t)(unsigned char)bytes[at + 1] << 16 |
               (uint32_t)(unsigned char)bytes[at + 2] << 8 | (uint32_t)(unsigned char)bytes[at + 3];
    };
    if (bytes.compare(12, 4, "IHDR") != 0) return false;
    width = (int)be32(16);
    height = (int)be32(20);
    if (width <= 0 || height <= 0) return false;
    dpiX = dpiY = 96;
    // The physical size chunk, when there is one, gives the resolution.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        uint32_t length = be32(at);
        if (at + 12 + length > bytes.size()) break;
        if (bytes.compare(at + 4, 4, "pHYs") == 0 && length >= 9 && bytes[at + 16] == 1) {
            dpiX = be32(at + 8) * 0.0254;
            dpiY = be32(at + 12) * 0.0254;
            if (dpiX < 1 || dpiY < 1) dpiX = dpiY = 96;
        }
        if (bytes.compare(at + 4, 4, "IDAT") == 0) break;
        at += 12 + length;
    }
    return true;
}

}  // namespace vaelmor::office
