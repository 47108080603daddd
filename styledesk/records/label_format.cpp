// The label format of the style files; see label_format.h.
#include "styledesk/records/label_format.h"

#include <afxcoll.h>

#include "KpStr.h"

// Builds label formats and turns them into readable text. Formats grow by one terminated item at a
// time, and the three display functions split them at "#" again. They differ in how they treat
// fixed-text marks and empty pieces, so they are not interchangeable.
const char kBlankItem[] = "空格";
const char kFixedTextItem[] = "固定文本";

namespace {

const char kFixedOpen[] = "<<<";
const char kFixedClose[] = ">>>";

}  // namespace

CString FixedTextLabelItem(const CString& text) { return kFixedOpen + text + kFixedClose; }

CString AppendLabelItem(const CString& format, const CString& item) { return format + item + "#"; }

CString LabelFormatDisplay(const CString& format) {
    CStringArray pieces;
    KpStr::SplitStrBySymbol(pieces, format, "#");
    // sizeof counts the terminating zero, so this is 3, the length of either mark.
    const int marks = (int)sizeof kFixedOpen - 1;
    CString shown;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        const CString& piece = pieces[i];
        // "<<<abc>>>" has 9 bytes, and Mid(3, 3) leaves "abc". A piece with a mark at one end only
        // is shown unchanged.
        if (piece.GetLength() >= 2 * marks && piece.Left(marks) == kFixedOpen && piece.Right(marks) == kFixedClose)
            shown += piece.Mid(marks, piece.GetLength() - 2 * marks);
        else
            shown += piece;
    }
    return shown;
}

CString ElementLabelFormatDisplay(const CString& format) {
    CStringArray pieces;
    KpStr::SplitStrBySymbol(pieces, format, "#");
    CString shown;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        CString piece = pieces[i];
        piece.Replace(kFixedOpen, "");
        piece.Replace(kFixedClose, "");
        // Tested after the marks are gone, so "<<<>>>" also shows as one blank.
        shown += piece.IsEmpty() ? CString(" ") : piece;
    }
    return shown;
}

CString TableRowDisplay(const CString& content) {
    CStringArray pieces;
    KpStr::SplitStrBySymbol(pieces, content, "#");
    CString shown;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) shown += pieces[i];
    return shown;
}
