// The document model behind the "Word.Application" stand-in: one story of
// characters, as the word processor counts them, read from and written to
// .docx files. A paragraph ends with a paragraph mark; a table is its cells
// in order, each ending with a cell mark, each row with a row mark; an
// inline picture is one character. Ranges are positions in this story, so
// that Range(start, end) means what it means there.
//
// Text reads back with "\r" for a paragraph mark, "\r\a" for a cell or row
// mark (one position each) and "\x01" for a picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vaelmor::office {

inline constexpr wchar_t kParagraphMark = L'\r';
inline constexpr wchar_t kCellMark = 0x07;
inline constexpr wchar_t kRowMark = 0xE007;    // private use: a row mark has no character of its own
inline constexpr wchar_t kPictureMark = 0x01;
inline constexpr wchar_t kLineBreak = 0x0B;
inline constexpr wchar_t kPageBreak = 0x0C;

struct CharFormat {
    std::wstring font = L"Times New Roman";  // Latin text
    std::wstring fontEastAsia = L"宋体";      // Chinese text
    double size = 10.5;                       // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int script = 0;                           // 0 none, 1 subscript, 2 superscript
    double position = 0;                      // raised (+) or lowered (-), points
    bool operator==(const CharFormat&) const = default;
};

struct ParagraphFormat {
    int alignment = 0;       // 0 left, 1 centred, 2 right, 3 justified, 4 distributed
    int lineRule = 0;        // 0 single, 1 one and a half, 2 double, 3 at least, 4 exactly, 5 multiple
    double lineSpacing = 12; // points (for rule 5: 12 is one line)
    int heading = 0;         // 1..9 for the heading styles, 0 body text
    bool operator==(const ParagraphFormat&) const = default;
};

struct Picture {
    std::string bytes;       // the image file as embedded
    std::string extension;   // "png", "jpeg"
    double width = 0;        // points
    double height = 0;
    std::wstring altText;    // the picture's alternative text
};

struct TableInfo {
    std::vector<double> columnWidths;  // points; a row with more cells uses the last
    int rowAlignment = 0;              // 0 left, 1 centred, 2 right
    bool allowAutoFit = true;
    int autoFitBehavior = 1;           // 0 fixed column widths, 1 to content, 2 to window
};

struct StoryChar {
    wchar_t ch;              // the character or one of the marks above
    uint32_t format = 0;     // CharFormat index
    uint32_t paragraph = 0;  // ParagraphFormat index (used on marks)
    uint32_t table = 0;      // 0 in the body, else the table it belongs to
    uint32_t picture = 0;    // for kPictureMark: picture index + 1
};

struct PageSetup {
    bool landscape = false;
    double width = 595.3;    // points, A4
    double height = 841.9;
    double top = 72, bottom = 72, left = 90, right = 90;
};

// A position tracked through edits (a range of an automation object).
struct StoryAnchor {
    long start = 0;
    long end = 0;
};

class Document {
public:
    Document();  // one empty paragraph

    std::vector<StoryChar> story;  // always ends with a paragraph mark
    std::vector<CharFormat> charFormats;
    std::vector<ParagraphFormat> paragraphFormats;
    std::map<uint32_t, TableInfo> tables;
    std::vector<Picture> pictures;
    PageSetup page;

    long length() const { return (long)story.size(); }
    std::wstring text(long start, long end) const;
    std::wstring text() const { return text(0, length()); }

    uint32_t internFormat(const CharFormat& f);
    uint32_t internParagraph(const ParagraphFormat& f);
    const CharFormat& formatAt(long pos) const { return charFormats[story[(size_t)pos].format]; }

    // Inserts text at pos, formatted as the text before it; "\n", "\r" and
    // "\r\n" make paragraph marks, "\v" a line break. A position after the
    // final paragraph mark, or on a row mark, is taken as the nearest one
    // where text can go. Returns where the text went and its length.
    long insert(long pos, std::wstring_view text, long* inserted = nullptr);
    // Removes [start, end) except the marks that hold the structure
    // together: cell and row marks, the final paragraph mark and a mark
    // between the body and a table. Returns the number removed.
    long erase(long start, long end);
    long insertPicture(long pos, Picture picture);
    // A table of rows x columns at pos, in a paragraph of its own; returns its id.
    uint32_t insertTable(long pos, int rows, int columns);

    // Paragraphs in order, each [start, end) with its mark as the last character.
    std::vector<std::pair<long, long>> paragraphs() const;
    std::pair<long, long> paragraphAt(long pos) const;
    std::vector<uint32_t> tableOrder() const;  // table ids in story order
    // The cell (1-based row and column) of a table as [start, end) with its mark.
    bool cellRange(uint32_t table, int row, int column, long& start, long& end) const;
    int tableRows(uint32_t table) const;
    int tableColumns(uint32_t table) const;
    std::vector<long> picturePositions(long start, long end) const;

    // Positions moved by later edits.
    void track(StoryAnchor* anchor);
    void untrack(StoryAnchor* anchor);

    // .docx files (Linux paths); a failed load leaves the document as it
    // was and says why, a failed save leaves the file as it was.
    bool load(const std::string& linuxPath, std::string& error);
    bool save(const std::string& linuxPath, std::string& error) const;

    long clamp(long pos) const;

private:
    std::vector<StoryAnchor*> anchors_;
    uint32_t nextTable_ = 1;
    void moved(const std::vector<long>& removedBefore);
    void shift(long pos, long n);
};

// Width and height in pixels, and the resolution, of a PNG file; false for
// anything that is no PNG.
bool pngSize(const std::string& bytes, int& width, int& height, double& dpiX, double& dpiY);

}  // namespace vaelmor::office
