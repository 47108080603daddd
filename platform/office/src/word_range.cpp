// Ranges of a document's story and what acts on them: text put in and read
// out, character formats (Font), paragraph formats and styles, paragraphs,
// and the selection with its keys, copy and paste.
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>

#include "comdef.h"
#include "word_objects.h"

namespace vaelmor::office::word {

namespace {

const long kUndefined = 9999999;  // what a property shows over mixed text

// A range that follows the edits of its document.
class Anchored {
public:
    // The document keeps the address of anchor_ and adjusts its positions as text is edited, so
    // this object has to stay where it was built for as long as it is registered.
    Anchored(std::shared_ptr<OpenDocument> doc, long start, long end) : doc_(std::move(doc)) {
        anchor_.start = start;
        anchor_.end = end;
        doc_->doc.track(&anchor_);
    }
    // The body runs before the members are destroyed, so doc_ still holds the document here.
    // Without this call the document would keep the address of an anchor that no longer exists.
    ~Anchored() { doc_->doc.untrack(&anchor_); }
    // A copy would carry an anchor that was never registered, yet its destructor would ask the
    // document to untrack it.
    Anchored(const Anchored&) = delete;
    Anchored& operator=(const Anchored&) = delete;

protected:
    std::shared_ptr<OpenDocument> doc_;
    StoryAnchor anchor_;
    Document& doc() const { return doc_->doc; }
    // Positions are cut to the present length at each read, so an anchor left beyond a shortened
    // story comes out as length(). That is one past the last character: good as a bound or an
    // insertion point, not as an index.
    long start() const { return std::min(anchor_.start, doc().length()); }
    long end() const { return std::min(anchor_.end, doc().length()); }
};

// Level 0 is body text and any other level is put after the heading name, so 2 gives “标题 2”, a
// form headingOfStyle reads back.
std::wstring styleName(int heading) { return heading ? L"标题 " + std::to_wstring(heading) : L"正文"; }

// Turns a style given by number or by name into a heading level: 0 for body text, 1 to 9 for
// headings. An unknown style raises an error instead of returning a value, so a caller that
// resolves the style first leaves the document untouched on bad input.
int headingOfStyle(const VARIANT& v) {
    if (v.vt != VT_BSTR) {
        VARIANT n;
        // VariantChangeType clears its destination before writing to it, so n must be initialised
        // first. The result is a plain VT_I4, which owns nothing and needs no clearing afterwards.
        VariantInit(&n);
        if (FAILED(VariantChangeType(&n, &v, 0, VT_I4))) com::raiseDispatchError(DISP_E_TYPEMISMATCH);
        if (n.lVal == -1) return 0;
        // Heading numbers run downwards from -2 for level 1 to -10 for level 9; -3 gives -1 - (-3)
        // = 2.
        if (n.lVal <= -2 && n.lVal >= -10) return -1 - n.lVal;
        raiseWordError(L"集合中所需的样式不存在。");
    }
    // SysStringLen returns 0 for a null BSTR, so a null name becomes an empty string and ends in
    // the error below. This spelling is kept for that message, while lower serves the comparisons.
    std::wstring name(v.bstrVal ? v.bstrVal : L"", SysStringLen(v.bstrVal));
    std::wstring lower;
    for (wchar_t c : name)
        if (c != L' ') lower += (wchar_t)std::towlower((wint_t)c);
    if (lower == L"正文" || lower == L"normal") return 0;
    // With spaces dropped and case folded, “Heading 2” becomes “heading2”, which is the prefix
    // plus one digit. The size test turns away “heading10”, and the digit test turns away
    // “heading0”.
    for (const wchar_t* prefix : {L"标题", L"heading"}) {
        std::wstring p = prefix;
        if (lower.rfind(p, 0) == 0 && lower.size() == p.size() + 1 && lower.back() >= L'1' && lower.back() <= L'9')
            return lower.back() - L'0';
    }
    raiseWordError(L"集合中所需的样式“" + name + L"”不存在。");
}

// The paragraph marks of every paragraph that [start, end) touches.
std::vector<long> marksOf(const Document& d, long start, long end) {
    // A paragraph ends at e, one past its mark, so e - 1 is the mark itself: the character whose
    // paragraph index is read and written for the whole paragraph.
    std::vector<long> out;
    auto paragraphs = d.paragraphs();
    // With paragraphs [0,5) and [5,9), the range 3 to 7 touches both and gives marks 4 and 8. An
    // insertion point at 5 belongs to the second, since the first fails e > start. An insertion
    // point at the very end of the story touches none, so callers must cope with an empty list.
    for (const auto& [s, e] : paragraphs)
        if (e > start && (s < end || (start == end && s <= start && start < e))) out.push_back(e - 1);
    return out;
}

// Applies change to the format of each paragraph touched, then marks the document changed. The
// marks can be gathered beforehand because only format indexes are altered, so no position moves
// during the loop.
template <class Change>
void changeParagraphs(OpenDocument& od, long start, long end, Change change) {
    Document& d = od.doc;
    for (long mark : marksOf(d, start, end)) {
        // f has to be a copy: other paragraphs may point to the same table entry, and changing it
        // in place would reformat them too. Interning the copy gives the index that this mark
        // alone then takes.
        ParagraphFormat f = d.paragraphFormats[d.story[(size_t)mark].paragraph];
        change(f);
        d.story[(size_t)mark].paragraph = d.internParagraph(f);
    }
    od.changed();
}

// Gives the value the touched paragraphs share, or kUndefined when they differ or when there are
// none. The read callback decides the type that is compared and returned.
template <class Read>
void readParagraphs(const Document& d, long start, long end, Read read, VARIANT* result) {
    auto marks = marksOf(d, start, end);
    if (marks.empty()) return com::setResult(result, kUndefined);
    auto first = read(d.paragraphFormats[d.story[(size_t)marks[0]].paragraph]);
    for (long m : marks)
        if (read(d.paragraphFormats[d.story[(size_t)m].paragraph]) != first) return com::setResult(result, kUndefined);
    com::setResult(result, first);
}

// Replaces the text of a range and leaves the range over the new text. Both Range and Selection
// use it, each passing its own anchor to be updated.
void setText(OpenDocument& od, StoryAnchor& range, const std::wstring& text) {
    Document& d = od.doc;
    // Taken as local values because the anchor may be moved by the erase and the insert that
    // follow.
    long start = std::min(range.start, d.length()), end = std::min(range.end, d.length());
    d.erase(start, end);
    long n = 0;
    // The insert reports where the text really went and how many characters it took, and the range
    // is rebuilt from these two and not from start and the size of text. Empty text leaves an
    // insertion point.
    long at = d.insert(start, text, &n);
    range.start = at;
    range.end = at + n;
    od.changed();
}

class ParagraphFormatObject final : public WordObject, Anchored {
public:
    // The object gets an anchor of its own, so moving the range it came from later does not change
    // which paragraphs it formats.
    ParagraphFormatObject(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end)
        : WordObject(app), Anchored(std::move(doc), start, end) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Alignment", 0x65}, {L"LineSpacing", 0x6D}, {L"LineSpacingRule", 0x6E}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override;
};

// Paragraph format members shared by Paragraph and ParagraphFormat.
bool paragraphFormatMember(OpenDocument& od, long start, long end, DISPID id, bool put, const DispatchArguments& args,
                           VARIANT* result) {
    // Returns false for an id it does not know, leaving the error to the caller. Values are
    // checked before changeParagraphs is called, so a refused value alters no paragraph.
    const Document& d = od.doc;
    switch (id) {
    case 0x65:
        if (put) {
            long a = args.valueToLong();
            if (a < 0 || a > 9) raiseWordError(L"段落对齐方式无效。");
            changeParagraphs(od, start, end, [&](ParagraphFormat& f) { f.alignment = (int)a; });
        } else {
            readParagraphs(d, start, end, [](const ParagraphFormat& f) { return (long)f.alignment; }, result);
        }
        return true;
    case 0x6E:
        if (put) {
            long rule = args.valueToLong();
            if (rule < 0 || rule > 5) raiseWordError(L"行距规则无效：须在 0 到 5 之间。");
            changeParagraphs(od, start, end, [&](ParagraphFormat& f) {
                f.lineRule = (int)rule;
                // Rules 0, 1 and 2 fix the spacing themselves: 12, 18 and 24 points. Rules 3 to 5
                // keep the number already stored, so for those a caller sets the spacing
                // separately.
                if (rule <= 2) f.lineSpacing = 12 + 6.0 * rule;
            });
        } else {
            readParagraphs(d, start, end, [](const ParagraphFormat& f) { return (long)f.lineRule; }, result);
        }
        return true;
    // The order of the two properties matters. Setting 30 points on rule 0 stores 30 and turns the
    // rule into 5; setting the rule back to 0 afterwards overwrites the 30 with 12. Rules 3 and 4
    // survive a new spacing.
    case 0x6D:
        if (put) {
            double spacing = args.valueToDouble();
            if (spacing < 0.7 || spacing > 1584) raiseWordError(L"行距超出范围：须在 0.7 到 1584 磅之间。");
            changeParagraphs(od, start, end, [&](ParagraphFormat& f) {
                // A spacing in points on a single, 1.5 or double rule makes it a multiple.
                if (f.lineRule <= 2) f.lineRule = 5;
                f.lineSpacing = spacing;
            });
        } else {
            readParagraphs(d, start, end, [](const ParagraphFormat& f) { return f.lineSpacing; }, result);
        }
        return true;
    // Style has two ids that share this code: 0x64 from Paragraph and 0x97 from Range.
    case 0x64:
    case 0x97:
        if (put) {
            // Resolved before any paragraph is visited, so an unknown style raises with the
            // formats unchanged.
            int heading = headingOfStyle(args.value());
            changeParagraphs(od, start, end, [&](ParagraphFormat& f) { f.heading = heading; });
        } else {
            // Unlike the other properties, a mixed range shows the style of its first paragraph,
            // not an undefined value. With no paragraph touched it shows body text.
            auto marks = marksOf(d, start, end);
            int h = marks.empty() ? 0 : d.paragraphFormats[d.story[(size_t)marks[0]].paragraph].heading;
            com::setResult(result, styleName(h));
        }
        return true;
    }
    return false;
}

void ParagraphFormatObject::member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) {
    doc_->check();
    if (!paragraphFormatMember(*doc_, start(), end(), id, put, args, result)) com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
}

// Character formatting over an anchored range. Each property supplies a small function on
// CharFormat, and the private change and read templates carry it over the characters; setters
// check their value before change runs.
class FontObject final : public WordObject, Anchored {
public:
    FontObject(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end)
        : WordObject(app), Anchored(std::move(doc), start, end) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Bold", 0x82},        {L"Italic", 0x83},     {L"Underline", 0x8C},
                                         {L"Subscript", 0x8A},   {L"Superscript", 0x8B}, {L"Size", 0x8D},
                                         {L"Name", 0x8E},        {L"Position", 0x8F},   {L"NameFarEast", 0x9C},
                                         {L"NameAscii", 0x9D}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        doc_->check();
        // The field function returns a reference, so one function per property serves both for
        // reading and for writing.
        auto boolean = [&](auto field) {
            if (put) {
                long v = args.valueToLong();
                // The value 9999998 flips the field separately for each format present: over half
                // bold, half plain text, the two halves swap. Any other nonzero value sets it.
                change([&](CharFormat& f) { field(f) = v == 9999998 ? !field(f) : v != 0; });
            } else {
                // The field function wants a format it could modify, so it is given a copy. True
                // is returned as -1, the Automation form of it.
                read([&](const CharFormat& f) { CharFormat c = f; return field(c) ? -1L : 0L; }, result, kUndefined);
            }
        };
        switch (id) {
        case 0x82: return boolean([](CharFormat& f) -> bool& { return f.bold; });
        case 0x83: return boolean([](CharFormat& f) -> bool& { return f.italic; });
        case 0x8C:
            if (put) {
                long u = args.valueToLong();
                // Kept as on or off, so an underline value of 3 is stored as on and reads back as
                // 1.
                return change([&](CharFormat& f) { f.underline = u != 0; });
            }
            return read([](const CharFormat& f) { return f.underline ? 1L : 0L; }, result, kUndefined);
        case 0x8A:
        case 0x8B: {
            // Both properties share one field, 0 for neither, so turning one on replaces the
            // other. Turning Subscript off clears the field only if it holds 1; superscript text
            // keeps its 2.
            int script = id == 0x8A ? 1 : 2;
            if (put) {
                bool on = args.valueToLong() != 0;
                return change([&](CharFormat& f) {
                    if (on) f.script = script;
                    else if (f.script == script) f.script = 0;
                });
            }
            return read([&](const CharFormat& f) { return f.script == script ? -1L : 0L; }, result, kUndefined);
        }
        case 0x8D:
            if (put) {
                double size = args.valueToDouble();
                if (size < 1 || size > 1638) raiseWordError(L"字号超出范围：须在 1 到 1638 磅之间。");
                // Sizes are kept in half points: 10.3 becomes 20.6, rounds to 21 and is stored as
                // 10.5. The limits are tested on the value as given, before rounding.
                size = std::round(size * 2) / 2;
                return change([&](CharFormat& f) { f.size = size; });
            }
            return read([](const CharFormat& f) { return f.size; }, result, (double)kUndefined);
        case 0x8F:
            if (put) {
                double pos = args.valueToDouble();
                if (pos < -1584 || pos > 1584) raiseWordError(L"位置超出范围。");
                return change([&](CharFormat& f) { f.position = pos; });
            }
            return read([](const CharFormat& f) { return f.position; }, result, (double)kUndefined);
        case 0x8E:
        case 0x9D:
            if (put) {
                std::wstring name = args.valueToString();
                // Any character above 0x7F counts as East Asian here. Name set to “宋体” fills both
                // font fields, Name set to “Arial” leaves fontEastAsia alone, and NameAscii writes
                // just font.
                bool eastAsian = std::any_of(name.begin(), name.end(), [](wchar_t c) { return c > 0x7F; });
                // A Chinese font given as the name serves the Chinese text too.
                return change([&](CharFormat& f) {
                    f.font = name;
                    if (eastAsian && id == 0x8E) f.fontEastAsia = name;
                });
            }
            // Mixed fonts show as an empty string, because kUndefined has no meaning for a text
            // property.
            return read([](const CharFormat& f) { return f.font; }, result, std::wstring());
        case 0x9C:
            if (put) {
                std::wstring name = args.valueToString();
                return change([&](CharFormat& f) { f.fontEastAsia = name; });
            }
            return read([](const CharFormat& f) { return f.fontEastAsia; }, result, std::wstring());
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    template <class Change>
    void change(Change apply) {
        Document& d = doc();
        // Maps each old format index to its new one, so apply and internFormat run once per
        // distinct format and not once per character. Indexes 3, 3, 5, 3 need two runs. The key is
        // the index before the change, so a toggle is never applied twice to the same character.
        std::map<uint32_t, uint32_t> done;
        for (long i = start(); i < end(); ++i) {
            uint32_t& format = d.story[(size_t)i].format;
            auto it = done.find(format);
            if (it == done.end()) {
                // The entry is copied because characters outside the range may use the same index.
                CharFormat f = d.charFormats[format];
                apply(f);
                it = done.emplace(format, d.internFormat(f)).first;
            }
            format = it->second;
        }
        doc_->changed();
    }
    template <class Read, class Value>
    void read(Read get, VARIANT* result, Value undefined) {
        const Document& d = doc();
        long s = start(), e = end();
        if (s == e) e = s + 1;  // an insertion point shows the format it would type in
        // Reached when an insertion point stands at the end of the story, where no character
        // follows. At position 10 of 10, s becomes 9 and e becomes 10, so the last character
        // answers. The story must hold at least one character.
        if (e > d.length()) s = std::max(0L, d.length() - 1), e = d.length();
        auto first = get(d.charFormats[d.story[(size_t)s].format]);
        for (long i = s; i < e; ++i)
            if (get(d.charFormats[d.story[(size_t)i].format]) != first) return com::setResult(result, undefined);
        com::setResult(result, first);
    }
};

// The anchor is this object's whole position. Fonts, paragraphs, formats and pictures handed out
// get anchors of their own from the present positions, so a later SetRange or Collapse here does
// not move them.
class RangeObject final : public WordObject, public Anchored {
public:
    RangeObject(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end)
        : WordObject(app), Anchored(std::move(doc), start, end) {}
    void positions(std::shared_ptr<OpenDocument>& doc, long& s, long& e) const {
        doc = doc_;
        s = start();
        e = end();
    }

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Text", 0x0},          {L"Start", 0x3},       {L"End", 0x4},
                                         {L"Font", 0x5},          {L"Collapse", 0x65},   {L"InsertAfter", 0x68},
                                         {L"InsertBefore", 0x66}, {L"Paragraphs", 0x3B}, {L"ParagraphFormat", 0x44E},
                                         {L"Style", 0x97},        {L"InlineShapes", 0x13F}, {L"Select", 0xFFFF},
                                         {L"Delete", 0x7F},       {L"SetRange", 0x64}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        doc_->check();
        Application& a = *app();
        switch (id) {
        case 0x0:
            if (put) return setText(*doc_, anchor_, args.valueToString());
            return com::setResult(result, doc().text(start(), end()));
        case 0x3:
        case 0x4:
            if (!put) return com::setResult(result, id == 0x3 ? start() : end());
            {
                // The value is cut to the story, and the other end is pushed along when they would
                // cross: Start set to 12 on the range 5 to 9 gives 12 to 12, provided the story is
                // that long.
                long v = std::max(0L, std::min(args.valueToLong(), doc().length()));
                if (id == 0x3) anchor_.start = v, anchor_.end = std::max(anchor_.end, v);
                else anchor_.end = v, anchor_.start = std::min(anchor_.start, v);
            }
            return;
        case 0x64: {
            long s = std::max(0L, std::min(args.toLong(0), doc().length()));
            long e = std::max(0L, std::min(args.toLong(1), doc().length()));
            // The two positions may come in either order; 9, 5 gives the range 5 to 9.
            anchor_.start = std::min(s, e);
            anchor_.end = std::max(s, e);
            return;
        }
        case 0x5: return com::setResult(result, new FontObject(&a, doc_, start(), end()), false);
        case 0x65:
            // wdCollapseEnd is 0, wdCollapseStart 1 (and the default).
            if (args.toLong(0, 1) == 0) anchor_.start = anchor_.end;
            else anchor_.end = anchor_.start;
            return;
        case 0x68: {
            long n = 0;
            long at = doc().insert(end(), args.toString(0), &n);
            // The range grows over the new text: three characters after 5 to 9 give 5 to 12. The
            // insert may settle on an earlier position than asked, so start is pulled back if
            // needed.
            anchor_.end = at + n;
            anchor_.start = std::min(anchor_.start, at);
            doc_->changed();
            return;
        }
        case 0x66: {
            long n = 0;
            long at = doc().insert(start(), args.toString(0), &n);
            anchor_.start = at;
            // The anchor has already been through the insert, and the max makes sure the new text
            // lies inside the range even where its end was not moved, as can matter for an empty
            // range.
            anchor_.end = std::max(anchor_.end, at + n);
            doc_->changed();
            return;
        }
        case 0x3B: return com::setResult(result, newParagraphs(&a, doc_, start(), end()), false);
        case 0x44E: return com::setResult(result, new ParagraphFormatObject(&a, doc_, start(), end()), false);
        case 0x97: paragraphFormatMember(*doc_, start(), end(), id, put, args, result); return;
        case 0x13F: return com::setResult(result, newInlineShapes(&a, doc_, start(), end(), false), false);
        case 0xFFFF:
            // The positions are copied, so moving this range later leaves the selection where it
            // is. The document also becomes the active one.
            doc_->selection = anchor_;
            a.active = doc_;
            return;
        case 0x7F:
            doc().erase(start(), end());
            anchor_.end = anchor_.start;
            doc_->changed();
            return;
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }
};

class ParagraphObject final : public WordObject, Anchored {
public:
    // Holds a single position, not bounds. The paragraph around it is looked up at each call, so
    // it is found at its present extent after text has been typed into it.
    ParagraphObject(Application* app, std::shared_ptr<OpenDocument> doc, long position)
        : WordObject(app), Anchored(std::move(doc), position, position) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Range", 0x0},        {L"Format", 0x44E},     {L"Alignment", 0x65},
                                         {L"Style", 0x64},       {L"LineSpacing", 0x6D}, {L"LineSpacingRule", 0x6E}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        doc_->check();
        auto [s, e] = doc().paragraphAt(start());
        switch (id) {
        case 0x0: return com::setResult(result, newRange(app(), doc_, s, e), false);
        case 0x44E: return com::setResult(result, new ParagraphFormatObject(app(), doc_, s, e), false);
        }
        if (!paragraphFormatMember(*doc_, s, e, id, put, args, result)) com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }
};

class ParagraphsObject final : public WordObject, Anchored {
public:
    ParagraphsObject(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end, bool whole)
        : WordObject(app), Anchored(std::move(doc), start, end), whole_(whole) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Item", 0x0}, {L"Count", 0x2}, {L"First", 0x3}, {L"Last", 0x4}, {L"Add", 0x5}};
        return members;
    }
    void member(DISPID id, bool, const DispatchArguments& args, VARIANT* result) override {
        doc_->check();
        std::vector<std::pair<long, long>> list;
        // The list is built anew for each call. A collection made over the whole document takes
        // the present length as its end, so added paragraphs show up; the overlap test is that of
        // marksOf.
        long s = start(), e = whole_ ? doc().length() : end();
        for (const auto& p : doc().paragraphs())
            if (p.second > s && (p.first < e || (s == e && p.first <= s))) list.push_back(p);
        switch (id) {
        case 0x2: return com::setResult(result, (long)list.size());
        case 0x0: {
            long i = args.toLong(0);
            if (i < 1 || i > (long)list.size()) raiseWordError(L"集合中所需的成员不存在。");
            return com::setResult(result, newParagraph(app(), doc_, list[(size_t)i - 1].first), false);
        }
        case 0x3: return com::setResult(result, newParagraph(app(), doc_, list.front().first), false);
        case 0x4: return com::setResult(result, newParagraph(app(), doc_, list.back().first), false);
        case 0x5: {
            // A new paragraph before the range given, or at the end of the document.
            long at = doc().length() - 1;
            std::shared_ptr<OpenDocument> other;
            long rs, re;
            // rs is filled in only when rangeOf succeeds, so the tests have to stay in this order.
            if (IDispatch* r = args.toDispatch(0); r && rangeOf(r, other, rs, re) && other == doc_) at = rs;
            // Without an argument the mark goes in before the final one: “abc” and its mark,
            // length 4, gets a new mark at 3, and the paragraph returned is the empty last one at
            // 4.
            long pos = doc().insert(at, L"\r");
            doc_->changed();
            long position = args.has(0) ? pos : doc().paragraphs().back().first;
            return com::setResult(result, newParagraph(app(), doc_, position), false);
        }
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    bool whole_;  // the document's own collection: grows with the document
};

// Has no position of its own: it works on the selection stored in the document, so two such
// objects for one document share what either of them moves.
class SelectionObject final : public WordObject {
public:
    SelectionObject(Application* app, std::shared_ptr<OpenDocument> doc) : WordObject(app), doc_(std::move(doc)) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Text", 0x0},       {L"Start", 0x3},      {L"End", 0x4},
                                         {L"Font", 0x5},       {L"Collapse", 0x65},  {L"SetRange", 0x64},
                                         {L"EndKey", 0x1F9},   {L"HomeKey", 0x1F8},  {L"Copy", 0x78},
                                         {L"Paste", 0x79},     {L"InlineShapes", 0x19B}, {L"Range", 0x190},
                                         {L"TypeText", 0x1F6}, {L"TypeParagraph", 0x1FA}, {L"Paragraphs", 0x3B}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        doc_->check();
        Application& a = *app();
        Document& d = doc_->doc;
        StoryAnchor& sel = doc_->selection;
        long length = d.length();
        // Done before any case runs, because the cases use both positions directly and the story
        // may have become shorter.
        sel.start = std::min(sel.start, length);
        sel.end = std::min(sel.end, length);
        switch (id) {
        case 0x0:
            if (put) return setText(*doc_, sel, args.valueToString());
            return com::setResult(result, d.text(sel.start, sel.end));
        case 0x3: return com::setResult(result, sel.start);
        case 0x4: return com::setResult(result, sel.end);
        case 0x5: return com::setResult(result, new FontObject(&a, doc_, sel.start, sel.end), false);
        case 0x65:
            if (args.toLong(0, 1) == 0) sel.start = sel.end;
            else sel.end = sel.start;
            return;
        case 0x64: {
            long s = std::max(0L, std::min(args.toLong(0), length));
            long e = std::max(0L, std::min(args.toLong(1), length));
            sel.start = std::min(s, e);
            sel.end = std::max(s, e);
            return;
        }
        case 0x1F9:
        case 0x1F8: {
            long unit = args.toLong(0, 5);
            bool extend = args.toLong(1, 0) != 0;
            long target;
            // length - 1 is the place before the final paragraph mark, so text typed there still
            // falls inside the last paragraph.
            if (unit == 6) target = id == 0x1F9 ? length - 1 : 0;  // the whole story
            else {
                auto [ps, pe] = d.paragraphAt(sel.end);
                target = id == 0x1F9 ? pe - 1 : ps;  // the line, taken as its paragraph
            }
            // Extending moves one side only: the end for EndKey, the start for HomeKey. Otherwise
            // both meet at the target. In “ab”, mark, “cd”, mark, with the point at 4, EndKey goes
            // to 5 and HomeKey to 3.
            if (extend) (id == 0x1F9 ? sel.end : sel.start) = target;
            else sel.start = sel.end = target;
            return com::setResult(result, 0L);
        }
        // The fragment is kept in the Application, not in the document, so it can be pasted into
        // another open document.
        case 0x78: a.clipboard = copy(*doc_, sel.start, sel.end); return;
        case 0x79: {
            // The selected text goes even if the clipboard fragment is empty. paste marks the
            // document changed, so that is not repeated here.
            d.erase(sel.start, sel.end);
            long after = paste(*doc_, sel.start, a.clipboard);
            sel.start = sel.end = after;
            return;
        }
        case 0x19B: return com::setResult(result, newInlineShapes(&a, doc_, sel.start, sel.end, true), false);
        case 0x190: return com::setResult(result, newRange(&a, doc_, sel.start, sel.end), false);
        case 0x1F6:
        case 0x1FA:
            setText(*doc_, sel, id == 0x1FA ? L"\r" : args.toString(0));
            // setText leaves the new text selected; collapsing to its end lets the next TypeText
            // carry on after it instead of replacing it.
            sel.start = sel.end;
            return;
        case 0x3B: return com::setResult(result, newParagraphs(&a, doc_, sel.start, sel.end), false);
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    std::shared_ptr<OpenDocument> doc_;
};

}  // namespace

IDispatch* newRange(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end) {
    return new RangeObject(app, std::move(doc), start, end);
}

IDispatch* newParagraphs(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end) {
    // Worked out before doc is moved from, since the pointer is empty after that.
    bool whole = start == 0 && end == doc->doc.length();
    return new ParagraphsObject(app, std::move(doc), start, end, whole);
}

IDispatch* newParagraph(Application* app, std::shared_ptr<OpenDocument> doc, long position) {
    return new ParagraphObject(app, std::move(doc), position);
}

IDispatch* newSelection(Application* app, std::shared_ptr<OpenDocument> doc) {
    return new SelectionObject(app, std::move(doc));
}

// Succeeds only for a RangeObject; a null pointer or another object, the selection included, gives
// false and leaves the outputs untouched.
bool rangeOf(IDispatch* object, std::shared_ptr<OpenDocument>& doc, long& start, long& end) {
    auto* range = dynamic_cast<RangeObject*>(object);
    if (!range) return false;
    range->positions(doc, start, end);
    return true;
}

// Copies characters and formats side by side, one format for each character, with pictures listed
// in the order of their marks. Paragraph formats are not carried along.
Fragment copy(const OpenDocument& source, long start, long end) {
    Fragment f;
    const Document& d = source.doc;
    for (long i = std::max(0L, start); i < std::min(end, d.length()); ++i) {
        const StoryChar& c = d.story[(size_t)i];
        // Cell and row marks only make sense inside their table, so copied cells become ordinary
        // paragraphs.
        wchar_t ch = c.ch == kCellMark || c.ch == kRowMark ? kParagraphMark : c.ch;
        f.chars.push_back(ch);
        // The format goes by value because an index refers to the source document's own table.
        f.formats.push_back(d.charFormats[c.format]);
        // Picture numbers start at 1. A mark without a valid picture becomes a space, which keeps
        // picture marks and pictures equal in number, as paste relies on when it counts through
        // them.
        if (ch == kPictureMark && c.picture >= 1 && c.picture <= d.pictures.size()) f.pictures.push_back(d.pictures[c.picture - 1]);
        else if (ch == kPictureMark) f.chars.back() = L' ';
    }
    return f;
}

long paste(OpenDocument& target, long pos, const Fragment& f) {
    Document& d = target.doc;
    pos = d.clamp(pos);
    size_t picture = 0;
    size_t i = 0;
    while (i < f.chars.size()) {
        if (f.chars[i] == kPictureMark) {
            long at = d.insertPicture(pos, f.pictures[picture++]);
            d.story[(size_t)at].format = d.internFormat(f.formats[i]);
            pos = at + 1;
            ++i;
            continue;
        }
        // Collects a run with one format and no picture, so each run takes a single insert. The
        // character at i always qualifies, so j moves on and the loop ends.
        size_t j = i;
        while (j < f.chars.size() && f.chars[j] != kPictureMark && f.formats[j] == f.formats[i]) ++j;
        long n = 0;
        long at = d.insert(pos, std::wstring(f.chars.begin() + (long)i, f.chars.begin() + (long)j), &n);
        uint32_t format = d.internFormat(f.formats[i]);
        // Paragraph marks keep the character format that the insert gave them; the other
        // characters take the copied one, interned in the target's table.
        for (long k = at; k < at + n; ++k)
            if (d.story[(size_t)k].ch != kParagraphMark) d.story[(size_t)k].format = format;
        pos = at + n;
        i = j;
    }
    target.changed();
    return pos;
}

}  // namespace vaelmor::office::word
