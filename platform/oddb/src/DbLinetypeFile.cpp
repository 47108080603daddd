// Loading linetypes from a linetype file (".lin"): a line "*NAME,text"
// names a linetype and gives its description, the next line "A,1.5,-.5,0"
// its pattern: dash lengths (positive), gaps (negative) and dots (0), and
// complex elements in brackets, ["TEXT",STYLE,S=..,R=..,X=..,Y=..] for a
// text and [SHAPE,file.shx,...] for a shape. Comments start with ";;".
#include <cctype>
#include <cstdlib>
#include <vector>

#include "CodePages.h"
#include "DbHostAppServices.h"
#include "DbLinetypeTable.h"
#include "DbTextStyleTable.h"
#include "DxfIo.h"
#include "vaelmor/codepage.h"

namespace {

// Reads the definitions of a linetype file and puts the wanted ones into the drawing's linetype
// table. loadLineTypeFile takes in the whole file and hands the bytes to parseLin, which decodes
// them, cuts them into lines and passes pattern lines to parsePattern and bracketed elements to
// parseComplex. Parsing ends before the first record is made, so the LinDef list is the only thing
// that links the two halves. A malformed pattern marks just its own definition as not valid, and
// the others still load.
struct LinDash {
    double length = 0.0;
    bool hasText = false;
    bool hasShape = false;
    std::wstring text;       // the text, or the shape's name
    std::wstring styleName;  // the text style, or the shape file
    double scale = 1.0;
    double rotation = 0.0;
    bool absoluteRotation = false;
    double x = 0.0, y = 0.0;
};

struct LinDef {
    std::wstring name;
    std::wstring description;
    std::vector<LinDash> dashes;
    // Starts true, so a name line without a pattern line after it still counts as a good
    // definition, with no dashes.
    bool valid = true;
};

// Narrows the half-open range [a, b) from both ends; a string of blanks ends with a == b and gives
// an empty string.
std::wstring trim(const std::wstring& s) {
    size_t a = 0, b = s.size();
    while (a < b && iswspace((wint_t)s[a])) ++a;
    while (b > a && iswspace((wint_t)s[b - 1])) --b;
    return s.substr(a, b - a);
}

std::wstring upper(std::wstring s) {
    for (auto& c : s) c = (wchar_t)towupper((wint_t)c);
    return s;
}

// Succeeds only if the whole trimmed text is a number: "-.5" gives -0.5, while "1.5x" fails
// because wcstod stops at the x. An empty text fails and leaves out as it was.
bool number(const std::wstring& s, double& out) {
    std::wstring t = trim(s);
    if (t.empty()) return false;
    wchar_t* end = nullptr;
    out = std::wcstod(t.c_str(), &end);
    return end && *end == 0;
}

// Splits at commas that are not inside brackets or quotes.
std::vector<std::wstring> splitTop(const std::wstring& s) {
    // Starts with one empty part, so the result has at least one entry even for an empty string,
    // and out.back() is valid from the first character on.
    std::vector<std::wstring> out(1);
    int depth = 0;
    bool quote = false;
    for (wchar_t c : s) {
        // The quotes and brackets stay in the parts, because parseComplex tells a text from a
        // shape by its quotes. For example A,.5,-.2,["GAS, H",STANDARD,S=.1],-.25 gives five
        // parts, the bracketed one whole.
        if (c == L'"') quote = !quote;
        if (!quote && c == L'[') ++depth;
        if (!quote && c == L']') --depth;
        if (c == L',' && depth == 0 && !quote) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Fills in the dash that the bracketed element belongs to; body comes without its outer brackets.
// On false the dash may be partly filled, which does no harm as the definition is then marked not
// valid and is not loaded.
bool parseComplex(const std::wstring& body, LinDash& d) {
    std::vector<std::wstring> parts = splitTop(body);
    if (parts.size() < 2) return false;
    std::wstring first = trim(parts[0]);
    // The size test keeps a lone quote from passing as both the opening and the closing one, where
    // size() - 2 would wrap around.
    if (first.size() >= 2 && first.front() == L'"' && first.back() == L'"') {
        d.hasText = true;
        d.text = first.substr(1, first.size() - 2);
    } else {
        d.hasShape = true;
        d.text = first;
    }
    d.styleName = trim(parts[1]);
    for (size_t i = 2; i < parts.size(); ++i) {
        std::wstring p = trim(parts[i]);
        size_t eq = p.find(L'=');
        // A part without "=" is passed over, not treated as an error.
        if (eq == std::wstring::npos) continue;
        std::wstring key = upper(trim(p.substr(0, eq)));
        std::wstring value = trim(p.substr(eq + 1));
        double v = 0.0;
        bool degrees = true;
        // An angle is in degrees unless it ends in r: "R=90" gives 90 * pi / 180 = 1.5708, and
        // "R=1.5708r" the same. The letter has to go before number() sees the value, or the
        // conversion would fail.
        if (!value.empty() && (value.back() == L'r' || value.back() == L'R')) {
            degrees = false;
            value.pop_back();
        } else if (!value.empty() && (value.back() == L'd' || value.back() == L'D')) {
            value.pop_back();
        }
        // The value is checked before the key is looked at, so a value that is empty or no number
        // fails the element even under an unknown key.
        if (!number(value, v)) return false;
        if (key == L"S") d.scale = v;
        else if (key == L"X") d.x = v;
        else if (key == L"Y") d.y = v;
        else if (key == L"R" || key == L"U") d.rotation = degrees ? v * OdaPI / 180.0 : v;
        else if (key == L"A") {
            d.rotation = degrees ? v * OdaPI / 180.0 : v;
            d.absoluteRotation = true;
        }
    }
    return true;
}

bool parsePattern(const std::wstring& line, LinDef& def) {
    std::vector<std::wstring> parts = splitTop(line);
    if (parts.empty() || upper(trim(parts[0])) != L"A") return false;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::wstring p = trim(parts[i]);
        // Doubled commas and a comma at the end of the line are tolerated.
        if (p.empty()) continue;
        if (p.front() == L'[') {
            // A complex element belongs to the dash or gap before it, so one that comes first has
            // nowhere to go and fails the pattern. In A,.5,-.2,["GAS",...],-.25 the text is stored
            // with the -.2 gap. Having both brackets also means p has at least two characters,
            // which the substr below needs.
            if (p.back() != L']' || def.dashes.empty()) return false;
            if (!parseComplex(p.substr(1, p.size() - 2), def.dashes.back())) return false;
            continue;
        }
        LinDash d;
        if (!number(p, d.length)) return false;
        def.dashes.push_back(d);
    }
    return true;
}

std::vector<LinDef> parseLin(const std::string& bytes) {
    std::wstring text;
    // A file that starts with the UTF-8 byte order mark is decoded as UTF-8 without the mark; one
    // without it is taken as GBK, in which plain ASCII reads the same.
    if (bytes.size() >= 3 && (unsigned char)bytes[0] == 0xEF && (unsigned char)bytes[1] == 0xBB &&
        (unsigned char)bytes[2] == 0xBF)
        text = oddb::utf8ToWideFast(std::string_view(bytes).substr(3));
    else
        text = vaelmor::gbkToWide(bytes);
    std::vector<LinDef> defs;
    size_t pos = 0;
    // A last line without a line break is still read: pos is then set to text.size() + 1, which
    // ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find(L'\n', pos);
        std::wstring line = text.substr(pos, nl == std::wstring::npos ? std::wstring::npos : nl - pos);
        pos = nl == std::wstring::npos ? text.size() + 1 : nl + 1;
        size_t comment = line.find(L";;");
        if (comment != std::wstring::npos) line = line.substr(0, comment);
        // Also takes off the carriage return left by Windows line ends, which would otherwise
        // stick to names and make the last number of a pattern fail.
        line = trim(line);
        if (line.empty()) continue;
        if (line[0] == L'*') {
            LinDef d;
            size_t comma = line.find(L',');
            // In "*DASHED,Dashed line" the comma is at 7, so comma - 1 = 6 characters from index 1
            // give "DASHED". Only the first comma separates, so a description may hold more of
            // them.
            d.name = trim(line.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1));
            if (comma != std::wstring::npos) d.description = trim(line.substr(comma + 1));
            defs.push_back(d);
            continue;
        }
        // Lines before the first name are skipped, and so are further lines once a definition has
        // its dashes or has failed.
        if (!defs.empty() && defs.back().dashes.empty() && defs.back().valid)
            defs.back().valid = parsePattern(line, defs.back());
    }
    return defs;
}

}  // namespace

OdResult OdDbDatabase::loadLineTypeFile(const OdString& ltName, const OdString& fileName,
                                        OdDb::DuplicateLinetypeLoading dlt) {
    if (ltName.isEmpty() || fileName.isEmpty()) return eInvalidInput;
    OdString found = appServices()->findFile(fileName, this, OdDbHostAppServices::kLinetypeFile);
    if (found.isEmpty()) return eCantOpenFile;
    std::string bytes;
    try {
        OdStreamBufPtr f = odSystemServices()->createFile(found, Oda::kFileRead);
        bytes.resize((size_t)f->length());
        if (!bytes.empty()) f->getBytes(bytes.data(), (OdUInt32)bytes.size());
    } catch (const OdError&) {
        return eCantOpenFile;
    }
    std::vector<LinDef> defs = parseLin(bytes);
    // The name "*" loads the whole file; other names are compared in upper case.
    bool all = ltName == L"*";
    std::wstring wanted = upper(ltName.wide());
    bool any = false;
    OdDbLinetypeTable* table = stubObject<OdDbLinetypeTable>(m_impl->linetypeTable);
    if (!table) return eNullObjectPointer;
    OdResult result = eKeyNotFound;
    for (const LinDef& def : defs) {
        if (!all && upper(def.name) != wanted) continue;
        any = true;
        if (!def.valid) {
            result = eInvalidLineTypeFile;
            continue;
        }
        OdDbStub* existing = table->findStub(OdString(def.name));
        // Without kDltReplace a linetype already in the drawing stays as it is, and that counts as
        // success.
        if (existing && dlt != OdDb::kDltReplace) {
            result = eOk;
            continue;
        }
        // The record is built in full first, and only then added to the table or copied into the
        // existing one.
        OdDbLinetypeTableRecordPtr rec = OdDbLinetypeTableRecord::createObject();
        rec->setName(OdString(def.name));
        rec->setComments(OdString(def.description));
        rec->setNumDashes((int)def.dashes.size());
        double total = 0.0;
        for (size_t i = 0; i < def.dashes.size(); ++i) {
            const LinDash& d = def.dashes[i];
            int k = (int)i;
            rec->setDashLengthAt(k, d.length);
            // The pattern length counts dashes and gaps alike and dots as nothing: 1.5,-.5,0 gives
            // 2.0.
            total += std::fabs(d.length);
            if (!d.hasText && !d.hasShape) continue;
            // The text style of a text, or the shape file of a shape, as a
            // style record of the drawing.
            OdString styleName(d.styleName);
            OdDbStub* style = nullptr;
            if (d.hasText) {
                style = m_impl->findTextStyle(styleName);
                if (!style) style = m_impl->findTextStyle(OdString(L"Standard"));
                rec->setTextAt(k, OdString(d.text));
            } else {
                OdDbTextStyleTable* styles = stubObject<OdDbTextStyleTable>(m_impl->textStyleTable);
                // A shape file that the drawing already has a style record for is used again,
                // compared without regard to case, so that loading does not pile up records for
                // the same file.
                for (OdDbStub* s : styles->recordStubs()) {
                    OdDbTextStyleTableRecord* r = stubObject<OdDbTextStyleTableRecord>(s);
                    if (!s->erased && r->isShapeFile() && r->fileName().iCompare(styleName) == 0) style = s;
                }
                if (!style) {
                    OdDbTextStyleTableRecordPtr shx = OdDbTextStyleTableRecord::createObject();
                    shx->setName(styles->nextAnonymousNameForShapes());
                    shx->setFileName(styleName);
                    shx->setIsShapeFile(true);
                    style = (OdDbStub*)styles->addRecord(shx.get());
                }
                // The shape's number is in the shape file, which the library
                // does not read; the shape keeps its place and scale.
                rec->setShapeNumberAt(k, 0);
            }
            rec->setShapeStyleAt(k, OdDbObjectId(style));
            rec->setShapeScaleAt(k, d.scale);
            rec->setShapeRotationAt(k, d.rotation);
            rec->setShapeIsUcsOrientedAt(k, d.absoluteRotation);
            rec->setShapeOffsetAt(k, OdGeVector2d(d.x, d.y));
        }
        rec->setPatternLength(total);
        if (existing) {
            OdDbLinetypeTableRecord* old = stubObject<OdDbLinetypeTableRecord>(existing);
            // The existing record is changed in place, so what refers to it keeps doing so. It is
            // switched to write mode for the setters and given back its former mode afterwards.
            OdDb::OpenMode mode = old->openMode();
            OdDbObjectAccess::setOpenMode(old, OdDb::kForWrite);
            old->setComments(rec->comments());
            old->setNumDashes(rec->numDashes());
            for (int k = 0; k < rec->numDashes(); ++k) {
                old->setDashLengthAt(k, rec->dashLengthAt(k));
                old->setShapeStyleAt(k, rec->shapeStyleAt(k));
                old->setShapeNumberAt(k, rec->shapeNumberAt(k));
                old->setShapeScaleAt(k, rec->shapeScaleAt(k));
                old->setShapeRotationAt(k, rec->shapeRotationAt(k));
                old->setShapeIsUcsOrientedAt(k, rec->shapeIsUcsOrientedAt(k));
                old->setShapeOffsetAt(k, rec->shapeOffsetAt(k));
                old->setTextAt(k, rec->textAt(k));
            }
            old->setPatternLength(rec->patternLength());
            OdDbObjectAccess::setOpenMode(old, mode);
        } else {
            table->addRecord(rec.get());
        }
        // When all linetypes are loaded, a good one does not hide the error set by a bad one
        // before it.
        if (result != eInvalidLineTypeFile) result = eOk;
    }
    if (!any) return eKeyNotFound;
    return result;
}
