// Multiline texts: the contents with their formatting codes, measured as
// plain lines (one per paragraph) with the library's font metric model.
#include "DbMText.h"

#include "DbDatabase.h"
#include "DbText.h"
#include "DxfIo.h"
#include "FiniteValues.h"
#include "GeHelpers.h"
#include "GePlane.h"
#include "GiTextMetric.h"
#include "GiTextStyle.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Stores a multiline text and derives its plain lines, its box, its drawing and its DXF form. The
// contents keep their formatting codes; plainLines strips them anew each time the lines are
// needed. layout turns those lines, the text height and the attachment into axes, a top left
// corner and a size, which the extents, transformBy and explode build on, and worldDraw draws what
// explode makes. While DXF is read, fields may be incomplete until dxfInEnd joins the contents and
// settles the normal, direction and style.
ODDB_DEFINE_MEMBERS(OdDbMText, OdDbEntity)

using namespace oddb;

namespace {

// The plain text of contents: paragraph breaks become line breaks,
// formatting codes and grouping braces go, escaped characters stay.
std::vector<std::wstring> plainLines(const std::wstring& s) {
    // There is at least one line, even for empty contents, so layout's height is at least one text
    // height.
    std::vector<std::wstring> lines(1);
    size_t i = 0, n = s.size();
    while (i < n) {
        wchar_t c = s[i];
        // Only unescaped braces arrive here; the text between them stays. Escaped ones are taken
        // together with their backslash further down.
        if (c == L'{' || c == L'}') {
            ++i;
            continue;
        }
        if (c == L'\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        // A backslash that ends the contents has no code after it and is kept as a plain
        // character.
        if (c != L'\\' || i + 1 >= n) {
            lines.back() += c;
            ++i;
            continue;
        }
        wchar_t code = s[i + 1];
        switch (code) {
            case L'P':
                lines.emplace_back();
                i += 2;
                break;
            case L'\\':
            case L'{':
            case L'}':
                lines.back() += code;
                i += 2;
                break;
            case L'~':
                lines.back() += L' ';
                i += 2;
                break;
            // These codes take no argument and have no closing ";". In the default branch they
            // would swallow the text up to the next semicolon.
            case L'L': case L'l': case L'O': case L'o': case L'K': case L'k': case L'N':
                i += 2;
                break;
            case L'S': {
                // Stacked text "\Sa^b;" shows as a/b.
                size_t end = s.find(L';', i + 2);
                // For "\S1^2;" at i = 0 the semicolon is at 5, so 5 - 0 - 2 = 3 characters, "1^2",
                // are taken and shown as "1/2". Without a semicolon the rest of the contents is
                // the stack.
                std::wstring stacked = s.substr(i + 2, end == std::wstring::npos ? std::wstring::npos : end - i - 2);
                for (auto& ch : stacked)
                    if (ch == L'^' || ch == L'#') ch = L'/';
                lines.back() += stacked;
                i = end == std::wstring::npos ? n : end + 1;
                break;
            }
            case L'U':
                // "\U+4E2D": a character by its code.
                if (i + 6 < n + 0 && s[i + 2] == L'+') {
                    unsigned v = 0;
                    bool ok = true;
                    for (size_t k = i + 3; k < i + 7 && k < n; ++k) {
                        wchar_t h = s[k];
                        // Each digit moves the earlier ones up by four bits: 4E2D builds up as 4,
                        // 4E, 4E2, 4E2D.
                        v <<= 4;
                        if (h >= L'0' && h <= L'9') v |= (unsigned)(h - L'0');
                        else if (h >= L'a' && h <= L'f') v |= (unsigned)(h - L'a' + 10);
                        else if (h >= L'A' && h <= L'F') v |= (unsigned)(h - L'A' + 10);
                        else ok = false;
                    }
                    if (ok && i + 7 <= n) {
                        lines.back() += (wchar_t)v;
                        i += 7;
                        // Leaves the switch, not just the if, so the fallback below is skipped.
                        // With digits missing or wrong, the fallback keeps the U and the rest is
                        // read as text: "\U+12" shows as "U+12".
                        break;
                    }
                }
                lines.back() += code;
                i += 2;
                break;
            default: {
                // \f...; \H...; \W...; \C...; \A...; \Q...; \T...; \p...; and the like.
                size_t end = s.find(L';', i + 2);
                // The code goes together with its argument and semicolon, so "\H2.5;Note" leaves
                // "Note".
                i = end == std::wstring::npos ? n : end + 1;
                break;
            }
        }
    }
    return lines;
}

}  // namespace

void OdDbMText::setLocation(const OdGePoint3d& p) {
    // The check comes before the assignment, so a value it throws on leaves the old location in
    // place. The height and width setters work the same way.
    oddb::requireFinite(p, L"A multiline text's location");
    assertWriteEnabled();
    m_location = p;
}
void OdDbMText::setContents(const OdString& c) { assertWriteEnabled(); m_contents = c; }
void OdDbMText::setTextHeight(double h) {
    oddb::requireFinite(h, L"A multiline text's height");
    assertWriteEnabled();
    m_textHeight = h;
}
void OdDbMText::setWidth(double w) {
    oddb::requireFinite(w, L"A multiline text's width");
    assertWriteEnabled();
    m_width = w;
}
void OdDbMText::setAttachment(OdDb::AttachmentPoint a) { assertWriteEnabled(); m_attachment = (OdInt8)a; }
void OdDbMText::setDirection(const OdGeVector3d& d) { assertWriteEnabled(); m_direction = d.normal(); }
void OdDbMText::setNormal(const OdGeVector3d& n) {
    assertWriteEnabled();
    // The angle is taken while the old normal still holds, then the direction is rebuilt from it
    // in the new plane. Done after the change, rotation() would measure the old direction against
    // the new normal.
    double rot = rotation();
    m_normal = n.normal();
    m_direction = ocsDirection(rot, m_normal);
}
void OdDbMText::setTextStyle(OdDbObjectId id) { assertWriteEnabled(); m_style = (OdDbStub*)id; }
void OdDbMText::setLineSpacingFactor(double f) { assertWriteEnabled(); m_lineSpacingFactor = f; }
void OdDbMText::setLineSpacingStyle(OdDb::LineSpacingStyle s) { assertWriteEnabled(); m_lineSpacingStyle = (OdInt8)s; }
void OdDbMText::setFlowDirection(OdDb::FlowDirection d) { assertWriteEnabled(); m_flowDirection = (OdInt8)d; }

// The angle is not kept as a value of its own; it is worked out from the direction and the normal,
// so changing either can change it.
double OdDbMText::rotation() const { return ocsAngle(m_direction, m_normal); }
void OdDbMText::setRotation(double angle) {
    assertWriteEnabled();
    m_direction = ocsDirection(angle, m_normal);
}

OdString OdDbMText::text() const {
    std::vector<std::wstring> lines = plainLines(m_contents.wide());
    std::wstring out;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Line breaks go between lines, not after the last: "A\PB" gives A, a CR LF pair, then B.
        if (i) out += L"\r\n";
        out += lines[i];
    }
    return OdString(out);
}

void OdDbMText::lines(OdArray<OdString>& out) const {
    out.clear();
    for (auto& l : plainLines(m_contents.wide())) out.append(OdString(l));
}

// Works out the box from the current members. The width is that of the longest line as measured;
// m_width plays no part, since lines are not wrapped to it.
void OdDbMText::layout(OdGeVector3d& xAxis, OdGeVector3d& yAxis, OdGePoint3d& topLeft, double& width, double& height,
                       int& lineCount) const {
    OdGeVector3d n = m_normal.normal();
    // The direction, kept in the text's plane.
    xAxis = m_direction - n * m_direction.dotProduct(n);
    // A direction along the normal leaves nothing in the plane, so the direction of angle 0 is
    // used; normalizing a zero vector would give no axis.
    if (xAxis.isZeroLength()) xAxis = ocsDirection(0.0, n);
    xAxis.normalize();
    yAxis = n.crossProduct(xAxis);
    std::vector<std::wstring> ls = plainLines(m_contents.wide());
    lineCount = (int)ls.size();
    width = 0.0;
    for (auto& l : ls) width = std::max(width, OdGiTextMetric::width(OdString(l), m_textHeight, 1.0));
    // The distance between baselines is 5/3 of the text height times the factor. At height 3 and
    // factor 1 it is 5, so three lines are 3 + 5 * 2 = 13 high. explode repeats this formula, and
    // the two must stay alike.
    double spacing = m_textHeight * 5.0 / 3.0 * m_lineSpacingFactor;
    height = m_textHeight + spacing * (lineCount - 1);
    // The remainder by 3 gives the column (left, centre, right), the quotient the row (top,
    // middle, bottom). Attachment 6 gives a = 5: column 2 and row 1, so the corner lies a full
    // width to the left of the location and half the height above it.
    int a = m_attachment - 1;  // 0..8
    double dx = (a % 3) * width / 2.0;
    double dy = (a / 3) * height / 2.0;
    topLeft = m_location - xAxis * dx + yAxis * dy;
}

double OdDbMText::actualHeight() const {
    OdGeVector3d x, y;
    OdGePoint3d tl;
    double w, h;
    int n;
    layout(x, y, tl, w, h, n);
    return h;
}

double OdDbMText::actualWidth() const {
    OdGeVector3d x, y;
    OdGePoint3d tl;
    double w, h;
    int n;
    layout(x, y, tl, w, h, n);
    return w;
}

// The order is top left, top right, bottom left, bottom right, which is not the order around the
// box.
void OdDbMText::getBoundingPoints(OdGePoint3dArray& points) const {
    OdGeVector3d x, y;
    OdGePoint3d tl;
    double w, h;
    int n;
    layout(x, y, tl, w, h, n);
    points.clear();
    points.append(tl);
    points.append(tl + x * w);
    points.append(tl - y * h);
    points.append(tl + x * w - y * h);
}

OdResult OdDbMText::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    OdGePoint3dArray pts;
    getBoundingPoints(pts);
    ext.addPoints(pts);
    return eOk;
}

OdResult OdDbMText::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    plane.set(m_location, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbMText::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    OdGeVector3d x, y;
    OdGePoint3d tl;
    double w, h;
    int n;
    // The axes have to come from the members before they change. Both transformed axes are then
    // tested, so a matrix that flattens one of them is refused with the text untouched.
    layout(x, y, tl, w, h, n);
    OdGeVector3d X = m * x, Y = m * y;
    if (X.isZeroLength() || Y.isZeroLength()) return eCannotScaleNonUniformly;
    assertWriteEnabled();
    m_location = m * m_location;
    m_normal = transformNormal(m, m_normal);
    m_direction = X.normal();
    // The stretch along each axis goes to its own size: a uniform scale by 2 turns height 2.5 into
    // 5 and doubles the width too.
    m_textHeight *= Y.length();
    m_width *= X.length();
    return eOk;
}

OdResult OdDbMText::explode(OdRxObjectPtrArray& entities) const {
    OdGeVector3d x, y;
    OdGePoint3d tl;
    double w, h;
    int n;
    layout(x, y, tl, w, h, n);
    std::vector<std::wstring> ls = plainLines(m_contents.wide());
    double spacing = m_textHeight * 5.0 / 3.0 * m_lineSpacingFactor;
    int a = m_attachment - 1;
    for (size_t i = 0; i < ls.size(); ++i) {
        // An empty line makes no text, but i still counts it, so the lines below keep their
        // distance.
        if (ls[i].empty()) continue;
        OdDbTextPtr t = OdDbText::createObject();
        t->setPropertiesFrom(this);
        t->setTextString(OdString(ls[i]));
        t->setHeight(m_textHeight);
        t->setNormal(m_normal);
        t->setRotation(rotation());
        t->setTextStyle(OdDbObjectId(m_style));
        // The first baseline is one text height below the top, the next ones a spacing apart. At
        // height 3 and spacing 5 they lie 3, 8 and 13 below it, the last on the bottom edge of the
        // box.
        OdGePoint3d baseLeft = tl - y * (m_textHeight + spacing * (double)i);
        // The free space w - lw is shared out by column. With w = 10 and lw = 6 a centred line
        // moves right by 1 * 4 / 2 = 2, a right-aligned one by 4.
        double lw = OdGiTextMetric::width(OdString(ls[i]), m_textHeight, 1.0);
        // Each line keeps its place in the paragraph's alignment.
        OdGePoint3d pos = baseLeft + x * ((a % 3) * (w - lw) / 2.0);
        t->setPosition(pos);
        t->setAlignmentPoint(pos);
        entities.append(OdRxObjectPtr(t.get()));
    }
    return eOk;
}

bool OdDbMText::worldDraw(OdGiWorldDraw* wd) const {
    OdRxObjectPtrArray pieces;
    explode(pieces);
    // The texts are temporary and live in pieces until drawing is done. The cast holds because
    // explode appends only OdDbText objects.
    for (auto& p : pieces) static_cast<OdDbEntity*>(p.get())->worldDraw(wd);
    return true;
}

void OdDbMText::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbMText");
    out.point(10, m_location);
    out.real(40, m_textHeight);
    out.real(41, m_width);
    out.i16(71, m_attachment);
    out.i16(72, m_flowDirection);
    // Contents go in pieces of 250 characters: all but the last as 3.
    const std::wstring& c = m_contents.wide();
    size_t pos = 0;
    // The test is strict, so there is a last piece for group 1 even when the contents are empty.
    // 600 characters go out as 250, 250 and 100; exactly 500 as 250 and 250.
    while (c.size() - pos > 250) {
        out.str(3, OdString(c.substr(pos, 250)));
        pos += 250;
    }
    out.str(1, OdString(c.substr(pos)));
    out.nameOr(7, m_style, "Standard");
    out.normal(m_normal);
    out.point(11, m_direction);
    out.i16(73, m_lineSpacingStyle);
    out.real(44, m_lineSpacingFactor);
}

bool OdDbMText::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_location.x = in.real(g); return true;
        case 20: m_location.y = in.real(g); return true;
        case 30: m_location.z = in.real(g); return true;
        case 40: m_textHeight = in.real(g); return true;
        case 41: m_width = in.real(g); return true;
        case 71: {
            int a = in.i16(g);
            // An attachment outside 1 to 9 becomes 1, which keeps layout's a within 0 to 8.
            m_attachment = (OdInt8)(a >= 1 && a <= 9 ? a : 1);
            return true;
        }
        case 72: m_flowDirection = (OdInt8)in.i16(g); return true;
        case 3: m_contents += in.str(g); return true;
        // The last piece is kept apart until dxfInEnd, so it ends up behind the group 3 pieces
        // even if it is read before them.
        case 1: m_contentsTail = in.str(g); return true;
        case 7: m_style = in.textStyle(g); return true;
        case 11: m_direction.x = in.real(g); return true;
        case 21: m_direction.y = in.real(g); return true;
        case 31: m_direction.z = in.real(g); return true;
        // The angle can only become a direction once the normal is complete, so it waits here for
        // dxfInEnd.
        case 50: m_rotationValue = in.angle(g); m_rotationRead = true; return true;
        case 73: m_lineSpacingStyle = (OdInt8)in.i16(g); return true;
        case 44: m_lineSpacingFactor = in.real(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}

void OdDbMText::dxfInEnd(OdDxfIn& in) {
    // A short text is all in its group 1: taken over, not copied.
    if (m_contents.isEmpty()) m_contents = std::move(m_contentsTail);
    else m_contents += m_contentsTail;
    m_contentsTail.empty();
    // The normal has to be settled before the directions below are derived from it.
    m_normal.normalize();
    // An angle that was read wins over a direction from group 11, whichever came first in the
    // file.
    if (m_rotationRead) m_direction = ocsDirection(m_rotationValue, m_normal);
    if (m_direction.isZeroLength()) m_direction = ocsDirection(0.0, m_normal);
    if (!m_style) {
        // Without a style group, a made-up group named "Standard" goes through the same lookup as
        // group 7.
        OdDxfGroup g;
        g.value = "Standard";
        m_style = in.textStyle(g);
    }
}

void OdDbMText::subSetDatabaseDefaults(OdDbDatabase* db, bool) {
    if (db) m_style = (OdDbStub*)db->getTEXTSTYLE();
}

void OdDbMText::subCompleteReferences(OdDbDatabase* db) {
    // A style that is not set, has no object or belongs to another database is replaced by the
    // current text style of db.
    if (!m_style || !m_style->object || m_style->db != db) m_style = (OdDbStub*)db->getTEXTSTYLE();
}
