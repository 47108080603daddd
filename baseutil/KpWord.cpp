// KpWord: starting the word processor, finding, saving and closing its
// documents, appending formatted text, tables and pictures to the active
// document and reading its text back, all by late-bound calls.
#include "KpWord.h"

#include "automation_call.h"
#include "suite_caption.h"

using baseutil::dispatchCall;
using baseutil::dispatchLong;
using baseutil::dispatchObject;
using baseutil::dispatchPut;
using baseutil::dispatchText;
using baseutil::kGet;
using baseutil::kMethod;
using baseutil::omitted;

namespace {

// The word processor's members, by dispatch id, grouped by object.
namespace app {
// Ids belong to the object they are called on, so the same number recurs in these groups with
// another meaning; 0x3 is the active document here and the path of a document in the next group
// but one.
enum : DISPID { kActiveDocument = 0x3, kSelection = 0x5, kDocuments = 0x6, kVisible = 0x17, kCaption = 0x50, kQuit = 0x451 };
}
namespace docs {
enum : DISPID { kItem = 0x0, kCount = 0x2, kAdd = 0xE, kOpen = 0xF };
}
namespace doc {
enum : DISPID {
    kName = 0x0,
    kPath = 0x3,
    kTables = 0x6,
    kParagraphs = 0x10,
    kSaved = 0x28,
    kContent = 0x29,
    kInlineShapes = 0x44,
    kSaveAs = 0x66,
    kSave = 0x6C,
    kActivate = 0x71,
    kClose = 0x451,
    kPageSetup = 0x44D,
    kRange = 0x7D0,
};
}
namespace para {
// kItem and kRange share id 0 because they go to different objects: kItem to the paragraphs
// collection, kRange to one paragraph. kCount and kAdd also go to the collection, kAlignment and
// kFormat to the paragraph.
enum : DISPID { kItem = 0x0, kRange = 0x0, kCount = 0x2, kAdd = 0x5, kAlignment = 0x65, kFormat = 0x44E };
}
namespace range {
enum : DISPID { kText = 0x0, kEnd = 0x4, kFont = 0x5, kCollapse = 0x65 };
}
namespace font {
enum : DISPID { kBold = 0x82, kSubscript = 0x8A, kSuperscript = 0x8B, kSize = 0x8D, kName = 0x8E, kPosition = 0x8F };
}
namespace sel {
enum : DISPID { kSetRange = 0x64, kCollapse = 0x65, kCopy = 0x78, kPaste = 0x79, kInlineShapes = 0x19B, kEndKey = 0x1F9 };
}
namespace shapes {
// kItem, kCount and kAddPicture are called on a collection of pictures, kAlternativeText and
// kSelect on a single picture taken from it.
enum : DISPID { kItem = 0x0, kCount = 0x1, kAddPicture = 0x64, kAlternativeText = 0x83, kSelect = 0xFFFF };
}
namespace table {
// Serves several objects: the tables collection, one table, its columns, its rows and a cell. An
// id is only right on the object it belongs to, so kItem and kCellRange can both be 0.
enum : DISPID {
    kItem = 0x0,
    kCellRange = 0x0,
    kCount = 0x2,
    kRowsAlignment = 0x4,
    kCell = 0x11,
    kAutoFitBehavior = 0x14,
    kColumns = 0x64,
    kRows = 0x65,
    kAllowAutoFit = 0x6E,
    kAdd = 0xC8,
    kSetWidth = 0xC9,
};
}
const DISPID kLineSpacing = 0x6D;      // ParagraphFormat
const DISPID kLineSpacingRule = 0x6E;  // ParagraphFormat
const DISPID kOrientation = 0x6B;      // PageSetup

// Given to Collapse of a range or a selection: it shrinks to its end point, so that what is
// inserted next replaces nothing.
const long kCollapseEnd = 0;
const short kWholeStory = 6;
const UINT kForegroundOk = 0x00010000;  // MB_OK | MB_SETFOREGROUND, no icon

// Shows an error the word processor reported and gives 0; other failures
// go on to the caller.
template <class Work, class Cleanup>
int reportingWordErrors(Work work, Cleanup cleanup) {
    // The result of the work is passed through unchanged, so a work that returns 0 for "not found"
    // looks to the caller like a reported error, only without a message.
    try {
        return work();
    } catch (const baseutil::ServerError& error) {
        baseutil::showOfficeMessage("Word软件出错!\n" + baseutil::descriptionOf(error), kForegroundOk);
        try {
            // Runs after the user has closed the message, and only on the error path. A work that
            // needs the same cleanup on success has to call it itself, as InsertPic does.
            cleanup();
        } catch (const _com_error&) {
            // The failure has been reported; a second one adds nothing.
        }
        return 0;
    }
}

// For work that leaves nothing to put back when it fails.
template <class Work>
int reportingWordErrors(Work work) {
    return reportingWordErrors(work, [] {});
}

// Documents.Open with the file, ReadOnly and Visible 1; the other nine
// arguments left out.
IDispatchPtr openDocument(IDispatch* documents, const CString& fileName, short readOnly) {
    // Arguments count by position: the file name is first, ReadOnly third and Visible twelfth.
    // Removing or adding one placeholder would move every later value to another parameter.
    const _variant_t& o = omitted();
    return dispatchObject(documents, docs::kOpen, kMethod,
                          {_variant_t((LPCSTR)fileName), o, _variant_t(readOnly), o, o, o, o, o, o, o, o,
                           _variant_t((short)1)});
}

// Word's collections count from 1, so the count is also the index of the last item: with 5
// paragraphs, item 5 is fetched.
IDispatchPtr lastParagraph(IDispatch* paragraphs) {
    return dispatchObject(paragraphs, para::kItem, kMethod, {_variant_t(dispatchLong(paragraphs, para::kCount))});
}

// The script is 1 for subscript, 2 for superscript and anything else for neither. positionFirst
// only decides whether the raised or lowered position is reset to 0 before or after the other
// settings.
void setFont(IDispatch* font, const CString& name, float size, int bold, int script, bool positionFirst) {
    dispatchPut(font, font::kName, _variant_t((LPCSTR)name));
    dispatchPut(font, font::kSize, _variant_t(size));
    if (positionFirst) dispatchPut(font, font::kPosition, _variant_t(0L));
    // A zero bold leaves the boldness as the text already has it.
    if (bold) dispatchPut(font, font::kBold, _variant_t(1L));
    // Both are switched off first, so text that takes over a script from its surroundings starts
    // plain and ends with at most the one asked for.
    dispatchPut(font, font::kSubscript, _variant_t(0L));
    dispatchPut(font, font::kSuperscript, _variant_t(0L));
    if (script == 1) dispatchPut(font, font::kSubscript, _variant_t(1L));
    if (script == 2) dispatchPut(font, font::kSuperscript, _variant_t(1L));
    if (!positionFirst) dispatchPut(font, font::kPosition, _variant_t(0L));
}

// Document.Close(SaveChanges 0, OriginalFormat 0, RouteDocument false).
void closeWithoutSaving(IDispatch* document) {
    // A SaveChanges of 0 drops changes without asking the user, so this is only for documents
    // opened to read from.
    dispatchCall(document, doc::kClose, kMethod, {_variant_t(0L), _variant_t(0L), _variant_t(false)});
}

}  // namespace

// Word is shown, and start errors come without the run-time error number.
KpWord::KpWord() { start(1, false); }

KpWord::KpWord(int visible) { start(visible, true); }

// The copy works on the same running Word, not on a second one. It does not take over
// m_comEntered, because the start of COM belongs to the object that made it.
KpWord::KpWord(const KpWord& other) : oApp(other.oApp), oDocs(other.oDocs) {}

KpWord& KpWord::operator=(const KpWord& other) {
    if (this == &other) return *this;
    oApp = other.oApp;
    oDocs = other.oDocs;
    return *this;
}

// Both pointers are released by hand because the members' own destructors run after this body,
// when leaveCom may already have ended COM. Word itself is not told to quit here; that is left to
// Quit.
KpWord::~KpWord() {
    oDocs = nullptr;
    oApp = nullptr;
    leaveCom();
}

// The COM library counts its starts per thread: this object undoes its own
// start once, so that a second Quit or a copy's Quit never ends the
// library under the database connections of other objects.
void KpWord::leaveCom() {
    if (!m_comEntered) return;
    m_comEntered = false;
    CoUninitialize();
}

void KpWord::start(int visible, bool numberedMessage) {
    // S_FALSE, the answer when COM already runs on this thread, is not a failure. It is counted
    // like a first start and needs its own CoUninitialize, so the flag is set for it too.
    if (FAILED(CoInitialize(nullptr))) return;
    m_comEntered = true;
    // Without Word the object still comes into being, with both pointers empty and no message.
    // m_comEntered stays set, so the destructor still balances the start of COM.
    if (FAILED(oApp.CreateInstance(L"Word.Application"))) return;
    try {
        dispatchPut(oApp, app::kVisible, _variant_t(visible != 0));
        dispatchPut(oApp, app::kCaption, _variant_t(kVaelmorCaption));
        // Kept for the life of the object, since creating, opening and finding documents all go
        // through it. If one of the two settings above fails, it stays empty although oApp is set.
        oDocs = dispatchObject(oApp, app::kDocuments);
    } catch (const baseutil::ServerError& error) {
        CString text;
        if (numberedMessage) {
            CString detail;
            // Only the low 16 bits of the error code are shown, as a plain number: 0x800A1735
            // gives 0x1735, shown as 5941.
            detail.Format("Run-time error '%d':\n\n%s", (int)(error.Error() & 0xFFFF),
                          (LPCSTR)baseutil::descriptionOf(error));
            text = "Server Error(服务器错误)\n" + detail;
        } else {
            text = "Server Error(服务器错误)!\n" + baseutil::descriptionOf(error);
        }
        baseutil::showOfficeMessage(text, kForegroundOk);
    } catch (const _com_error& error) {
        // Neither handler throws on, so a constructor reports a failed start by message only and
        // the caller gets an object in either case.
        baseutil::showOfficeMessage(CString("COM Error(COM错误)!\n") + error.ErrorMessage(), kForegroundOk);
    }
}

// The order matters: the documents pointer is let go first, Word is told to quit without saving
// changes, and COM is left only when the last pointer is gone. Errors of the call are not reported
// here but go to the caller. Copies of this object still point at the Word that was closed.
int KpWord::Quit() {
    oDocs = nullptr;
    dispatchCall(oApp, app::kQuit, kMethod, {_variant_t((short)0), omitted(), omitted()});
    oApp = nullptr;
    leaveCom();
    return 1;
}

int KpWord::SetAppVisible(int visible) {
    return reportingWordErrors([&] {
        dispatchPut(oApp, app::kVisible, _variant_t(visible != 0));
        return 1;
    });
}

// The new document becomes Word's active one, which is what the writing and saving methods work
// on; they take no document of their own.
int KpWord::NewFile() {
    return reportingWordErrors([&] {
        dispatchObject(oDocs, docs::kAdd, kMethod, {omitted(), omitted(), omitted(), omitted()});
        return 1;
    });
}

int KpWord::OpenFile(CString fileName) {
    return reportingWordErrors([&] {
        // ReadOnly is 0, so the document can be edited and saved, unlike the picture library that
        // InsertPic opens.
        openDocument(oDocs, fileName, 0);
        return 1;
    });
}

int KpWord::SaveAsFile(CString fileName) {
    return reportingWordErrors([&] {
        IDispatchPtr document = dispatchObject(oApp, app::kActiveDocument);
        const _variant_t& o = omitted();
        dispatchCall(document, doc::kSaveAs, kMethod, {_variant_t((LPCSTR)fileName), o, o, o, o, o, o, o, o, o, o});
        return 1;
    });
}

int KpWord::SaveFile() {
    return reportingWordErrors([&] {
        IDispatchPtr document = dispatchObject(oApp, app::kActiveDocument);
        // No document gives 0 without a message, while a document that needed no saving counts as
        // success.
        if (!document) return 0;
        // A document with changes is saved; one without is in its file already.
        if (!baseutil::dispatchBool(document, doc::kSaved)) dispatchCall(document, doc::kSave, kMethod);
        return 1;
    });
}

// The open document whose path and name make the file name, without
// regard to case; a document never saved has no path and is never found.
IDispatchPtr KpWord::findDocument(const CString& fileName) {
    // The count is asked again on each pass and the index starts at 1, as Word's collections do.
    for (long i = 1; i <= dispatchLong(oDocs, docs::kCount); ++i) {
        IDispatchPtr document = dispatchObject(oDocs, docs::kItem, kMethod, {_variant_t(i)});
        // Path "C:\Jobs" and name "a.doc" are compared as "C:\Jobs\a.doc", so the caller must give
        // the full path; a bare "a.doc" matches no document.
        CString full = dispatchText(document, doc::kPath) + "\\" + dispatchText(document, doc::kName);
        if (full.CompareNoCase(fileName) == 0) return document;
    }
    // An empty pointer means not found; CloseFile and SetDocActive turn it into 0 without showing
    // a message.
    return IDispatchPtr();
}

int KpWord::CloseFile(CString fileName) {
    return reportingWordErrors([&] {
        IDispatchPtr document = findDocument(fileName);
        if (!document) return 0;
        // SaveChanges is left out, unlike in closeWithoutSaving, so Word's own default decides
        // what happens to unsaved changes.
        dispatchCall(document, doc::kClose, kMethod, {omitted(), omitted(), omitted()});
        return 1;
    });
}

int KpWord::SetDocActive(CString fileName) {
    return reportingWordErrors([&] {
        IDispatchPtr document = findDocument(fileName);
        if (!document) return 0;
        dispatchCall(document, doc::kActivate, kMethod);
        return 1;
    });
}

int KpWord::SetDocOrientation(int orientation) {
    return reportingWordErrors([&] {
        IDispatchPtr document = dispatchObject(oApp, app::kActiveDocument);
        IDispatchPtr setup = dispatchObject(document, doc::kPageSetup);
        dispatchPut(setup, kOrientation, _variant_t((long)orientation));
        return 1;
    });
}

int KpWord::SetParaFormat(long rule, float spacing) {
    return reportingWordErrors([&] {
        IDispatchPtr document = dispatchObject(oApp, app::kActiveDocument);
        IDispatchPtr paragraphs = dispatchObject(document, doc::kParagraphs);
        // Read once, because changing the format adds or removes no paragraphs.
        const long count = dispatchLong(paragraphs, para::kCount);
        for (long i = 1; i <= count; ++i) {
            IDispatchPtr paragraph = dispatchObject(paragraphs, para::kItem, kMethod, {_variant_t(i)});
            IDispatchPtr format = dispatchObject(paragraph, para::kFormat);
            // The rule is written before the spacing because setting a rule can change the spacing
            // by itself; in the other order the caller's value could be lost.
            dispatchPut(format, kLineSpacingRule, _variant_t(rule));
            dispatchPut(format, kLineSpacing, _variant_t(spacing));
        }
        return 1;
    });
}

// Mode 1 starts a new paragraph for the text and aligns it. Any other mode continues the last
// paragraph and leaves the alignment unused. Both work on the active document.
int KpWord::WriteContent(CString text, int mode, float size, CString fontName, int bold, long alignment, int script) {
    fontName.Trim();
    // Refused before Word is called, so a missing font name or a size of practically zero gives 0
    // without a message and leaves the document as it was.
    if (fontName.IsEmpty() || size < 0.0001f) return 0;
    return reportingWordErrors([&] {
        IDispatchPtr document = dispatchObject(oApp, app::kActiveDocument);
        IDispatchPtr paragraphs = dispatchObject(document, doc::kParagraphs);
        // Taken before a paragraph is added; the loop below needs the old count to tell new
        // paragraphs from those already there.
        const long n = dispatchLong(paragraphs, para::kCount);
        IDispatchPtr last = dispatchObject(paragraphs, para::kItem, kMethod, {_variant_t(n)});
        IDispatchPtr lastRange = dispatchObject(last, para::kRange);
        CString lastText = dispatchText(lastRange, range::kText);
        // The range text of a paragraph includes its closing mark. Trimming removes it, so an
        // empty last paragraph, or one of blanks only, compares as empty.
        lastText.Trim();
        if (mode == 1) {
            IDispatchPtr added = dispatchObject(paragraphs, para::kAdd, kMethod, {omitted()});
            IDispatchPtr where = dispatchObject(added, para::kRange);
            // Setting the text of a range replaces what it covers. After a paragraph with text the
            // range is first shrunk to its end, so the text is inserted there.
            if (!lastText.IsEmpty()) dispatchCall(where, range::kCollapse, kMethod, {_variant_t(kCollapseEnd)});
            dispatchPut(where, range::kText, _variant_t((LPCSTR)text));
            setFont(dispatchObject(where, range::kFont), fontName, size, bold, script, false);
            // Counted again, since line breaks in the text can make several paragraphs out of one
            // call.
            const long m = dispatchLong(paragraphs, para::kCount);
            // With 5 paragraphs before and text in the fifth, alignment starts at 6 and leaves the
            // old text alone. If the fifth was empty it is taken as part of the new text, and
            // alignment starts at 5.
            for (long i = lastText.IsEmpty() ? n : n + 1; i <= m; ++i) {
                IDispatchPtr paragraph = dispatchObject(paragraphs, para::kItem, kMethod, {_variant_t(i)});
                dispatchPut(paragraph, para::kAlignment, _variant_t(alignment));
            }
            return 1;
        }
        // The document's final paragraph mark: the text goes in before it.
        const long e = dispatchLong(lastRange, range::kEnd);
        // With an end of 120 the range is 119 to 120, just the closing mark. Word keeps a final
        // mark in every document, so the text ends up in front of it.
        IDispatchPtr where = dispatchObject(document, doc::kRange, kMethod, {_variant_t(e - 1), _variant_t(e)});
        dispatchPut(where, range::kText, _variant_t((LPCSTR)text));
        setFont(dispatchObject(where, range::kFont), fontName, size, bold, script, true);
        return 1;
    });
}

int KpWord::WriteContent(CStringArray& lines, int mode, float size, CString fontName, int bold, long alignment,
                         int script) {
    CString text;
    for (int i = 0; i < (int)lines.GetSize(); ++i) {
        // Breaks go between lines only: three lines give two breaks and no empty paragraph at the
        // end. All lines share one font and alignment, as they are written in a single call.
        if (i > 0) text += "\n";
        text += lines[i];
    }
    return WriteContent(text, mode, size, fontName, bold, alignment, script);
}

int KpWord::WriteSpace(int count) {
    CString text;
    // A count of 0 or less leaves the text empty, yet the call below still adds a paragraph,
    // because it uses mode 1.
    for (int i = 0; i < count; ++i) text += "\n";
    return WriteContent(text, 1, 10, "宋体", 0, 0, 0);
}

int KpWord::GetContent(CString& text) {
    // Emptied first, so that after an error the caller does not take older text for the document's
    // content.
    text.Empty();
    try {
        IDispatchPtr document = dispatchObject(oApp, app::kActiveDocument);
        IDispatchPtr content = dispatchObject(document, doc::kContent);
        text = dispatchText(content, range::kText);
        return 1;
    } catch (const baseutil::ServerError& error) {
        // This one message carries the description as its text and the
        // class's words as its caption.
        baseutil::showOfficeMessage(baseutil::descriptionOf(error), kForegroundOk, "Word软件出错!");
        return 0;
    }
}

int KpWord::AddTable(int rows, int cols, float width, CStringArray& cells) {
    if (rows < 1 || cols < 1 || cells.GetSize() == 0) return 0;
    // Sets the table off from the text above it. An error has already been shown by then, so only
    // 0 is passed on; the added space stays even if the table fails later.
    if (!WriteSpace(1)) return 0;
    return reportingWordErrors([&] {
        IDispatchPtr document = dispatchObject(oApp, app::kActiveDocument);
        IDispatchPtr tables = dispatchObject(document, doc::kTables);
        IDispatchPtr paragraphs = dispatchObject(document, doc::kParagraphs);
        IDispatchPtr end = dispatchObject(lastParagraph(paragraphs), para::kRange);
        dispatchCall(end, range::kCollapse, kMethod, {_variant_t(kCollapseEnd)});
        const long e = dispatchLong(end, range::kEnd);
        // Start and end are the same position, so the table is inserted at the end and replaces no
        // text.
        IDispatchPtr where = dispatchObject(document, doc::kRange, kMethod, {_variant_t(e), _variant_t(e)});
        IDispatchPtr added = dispatchObject(tables, table::kAdd, kMethod,
                                            {_variant_t(where.GetInterfacePtr()), _variant_t((long)rows),
                                             _variant_t((long)cols), omitted(), omitted()});
        dispatchPut(added, table::kAllowAutoFit, _variant_t(true));
        // Behaviour 0 is Word's fixed column width; it is chosen before the columns get their
        // width in the next step.
        dispatchCall(added, table::kAutoFitBehavior, kMethod, {_variant_t(0L)});
        SetColumnWidth(dispatchObject(added, table::kColumns), width);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                // The cells come row by row from index 0, while Word counts rows and columns from
                // 1. With 4 columns, row 2 and column 3 give 1 * 4 + 2 = 6, the seventh text.
                const int at = (r - 1) * cols + (c - 1);
                IDispatchPtr cell = dispatchObject(added, table::kCell, kMethod, {_variant_t((long)r), _variant_t((long)c)});
                IDispatchPtr cellRange = dispatchObject(cell, table::kCellRange);
                // Too few texts leave the remaining cells blank; texts beyond rows times columns
                // are not used.
                dispatchPut(cellRange, range::kText, _variant_t(at < (int)cells.GetSize() ? (LPCSTR)cells[at] : ""));
            }
        // Alignment 1 centres the rows between the page margins.
        dispatchPut(dispatchObject(added, table::kRows), table::kRowsAlignment, _variant_t(1L));
        return 1;
    });
}

int KpWord::AddTable(float width, KpStTable& table) {
    const int rows = table.GetTableLogicSize(), cols = table.GetFieldCount();
    CStringArray cells;
    for (int r = 0; r < rows; ++r) {
        CStringArray values;
        table.GetValueRecord(values, r);
        // A short record is filled up with empty texts, so the next one still starts in the first
        // column: with 3 columns, a record of 2 values adds a third, empty cell. A table without
        // records or fields gives 0 in the overload called below.
        for (int c = 0; c < cols; ++c) cells.Add(c < (int)values.GetSize() ? values[c] : CString());
    }
    return AddTable(rows, cols, width, cells);
}

// Does not report errors itself; in AddTable they reach the wrapper around the whole work and are
// shown there.
int KpWord::SetColumnWidth(IDispatch* columns, float width) {
    if (!columns) return 0;
    for (long i = 1; i <= dispatchLong(columns, table::kCount); ++i) {
        IDispatchPtr column = dispatchObject(columns, table::kItem, kMethod, {_variant_t(i)});
        dispatchCall(column, table::kSetWidth, kMethod, {_variant_t(width), _variant_t(1L)});
    }
    return 1;
}

int KpWord::SetColumnWidth(IDispatch* columns, int index, float width) {
    // The index counts from 1. One outside the table gives 0 quietly instead of an error from
    // Word.
    if (!columns || index < 1 || index > dispatchLong(columns, table::kCount)) return 0;
    IDispatchPtr column = dispatchObject(columns, table::kItem, kMethod, {_variant_t((long)index)});
    dispatchCall(column, table::kSetWidth, kMethod, {_variant_t(width), _variant_t(1L)});
    return 1;
}

int KpWord::InsertPic(CString libraryFile, CString pictureName, int mode) {
    // Declared outside the work, so that the cleanup after an error reaches the same two
    // documents.
    IDispatchPtr target, library;
    // Used on each way out: after pasting, when no picture matches, and as the cleanup after an
    // error.
    auto putBack = [&] {
        closeWithoutSaving(library);
        dispatchCall(target, doc::kActivate, kMethod);
    };
    return reportingWordErrors(
        [&] {
            // Must be fetched before the library is opened, because opening makes the library the
            // active document.
            target = dispatchObject(oApp, app::kActiveDocument);
            library = openDocument(oDocs, libraryFile, 1);
            IDispatchPtr pictures = dispatchObject(library, doc::kInlineShapes);
            for (long i = 1; i <= dispatchLong(pictures, shapes::kCount); ++i) {
                IDispatchPtr picture = dispatchObject(pictures, shapes::kItem, kMethod, {_variant_t(i)});
                // The name is compared exactly, including case, and the first match is the one
                // used.
                if (dispatchText(picture, shapes::kAlternativeText) != pictureName) continue;
                dispatchCall(picture, shapes::kSelect, kMethod);
                // The selection follows the active document, so the copy has to be made while the
                // library is still active. The picture travels by the clipboard, whose former
                // content is lost.
                dispatchCall(dispatchObject(oApp, app::kSelection), sel::kCopy, kMethod);
                dispatchCall(target, doc::kActivate, kMethod);
                // Fetched after the target is active again, so that it is the target's selection
                // and not the library's.
                IDispatchPtr selection = dispatchObject(oApp, app::kSelection);
                IDispatchPtr paragraphs = dispatchObject(target, doc::kParagraphs);
                long e;
                if (mode == 1) {
                    IDispatchPtr added = dispatchObject(paragraphs, para::kAdd, kMethod, {omitted()});
                    e = dispatchLong(dispatchObject(added, para::kRange), range::kEnd);
                } else {
                    e = dispatchLong(dispatchObject(lastParagraph(paragraphs), para::kRange), range::kEnd);
                }
                // For an end of 120 this selects 119 to 120, and the collapse then leaves only the
                // end point, so the paste overwrites nothing. The test keeps the start from going
                // below 0.
                dispatchCall(selection, sel::kSetRange, kMethod, {_variant_t(e > 0 ? e - 1 : 0L), _variant_t(e)});
                dispatchCall(selection, sel::kCollapse, kMethod, {_variant_t(kCollapseEnd)});
                dispatchCall(selection, sel::kPaste, kMethod);
                putBack();
                return 1;
            }
            // No picture of that name: the library is closed and the target active again, and the
            // caller gets 0 without a message.
            putBack();
            return 0;
        },
        putBack);
}

int KpWord::InsertPicEx(CString documentFile, CString pictureFile, int mode) {
    IDispatchPtr first;
    return reportingWordErrors(
        [&] {
            // Remembered before the other document is opened, so that it can be made active again
            // at the end or after an error.
            first = dispatchObject(oApp, app::kActiveDocument);
            IDispatchPtr paragraphs = dispatchObject(first, doc::kParagraphs);
            openDocument(oDocs, documentFile, 0);
            IDispatchPtr selection = dispatchObject(oApp, app::kSelection);
            dispatchCall(selection, sel::kEndKey, kMethod, {_variant_t(kWholeStory), omitted()});
            long e;
            if (mode == 1) {
                IDispatchPtr added = dispatchObject(paragraphs, para::kAdd, kMethod, {omitted()});
                e = dispatchLong(dispatchObject(added, para::kRange), range::kEnd);
            } else {
                e = dispatchLong(dispatchObject(lastParagraph(paragraphs), para::kRange), range::kEnd);
            }
            dispatchCall(selection, sel::kSetRange, kMethod, {_variant_t(e > 0 ? e - 1 : 0L), _variant_t(e)});
            dispatchCall(selection, sel::kCollapse, kMethod, {_variant_t(kCollapseEnd)});
            selection = dispatchObject(oApp, app::kSelection);
            IDispatchPtr pictures = dispatchObject(selection, sel::kInlineShapes);
            // Embedded, not linked: the document carries the picture itself.
            dispatchObject(pictures, shapes::kAddPicture, kMethod,
                           {_variant_t((LPCSTR)pictureFile), _variant_t((short)0), _variant_t((short)1), omitted()});
            // Only the active document is switched back; the one opened here stays open, with the
            // picture not yet saved to its file.
            dispatchCall(first, doc::kActivate, kMethod);
            return 1;
        },
        [&] { dispatchCall(first, doc::kActivate, kMethod); });
}
