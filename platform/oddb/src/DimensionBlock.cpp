// What a linear dimension shows, piece by piece, and how its value reads.
#include "DimensionBlock.h"

#include <cmath>

#include "DbBlockReference.h"
#include "DbDatabase.h"
#include "DbSymbolTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbPoint.h"
#include "DbSolid.h"
#include "DbTextStyleTableRecord.h"
#include "DxfIo.h"
#include "GeHelpers.h"
#include "GiTextMetric.h"

namespace oddb {

// Turns a dimension style and a linear dimension's points into the entities that draw it.
// DimensionLook::of first reduces the style record to plain values, already scaled, and the later
// steps read only that look. buildLinearDimension projects the measured points onto the dimension
// line, has formatDimensionValue write the text, and appends lines, arrows or ticks, text and
// points to the caller's array. The text must be formatted before the dimension line is drawn,
// because its width decides whether the line is broken. adoptDimStyle stands apart and brings a
// style into another drawing.
DimensionLook DimensionLook::of(OdDbStub* dimStyle) {
    DimensionLook look;
    const OdDbDimStyleTableRecord* s = stubObjectIf<OdDbDimStyleTableRecord>(dimStyle);
    // The defaults that remain here differ from a record's fallbacks: the separator, for one,
    // stays a comma, while a record without DIMDSEP gets a point.
    if (!s || dimStyle->erased) return look;
    // DIMSCALE 0 means "fit to the layout", which model space reads as 1.
    double k = s->dimscale() > 0.0 ? s->dimscale() : 1.0;
    look.arrowSize = s->dimasz() * k;
    look.extOffset = s->dimexo() * k;
    look.extBeyond = s->dimexe() * k;
    look.textHeight = s->dimtxt() * k;
    // DIMGAP is negative when the text is to be framed; its size is the distance either way.
    look.gap = std::fabs(s->dimgap()) * k;
    look.tickSize = s->dimtsz() * k;
    look.lineExtend = s->dimdle() * k;
    // A factor of 0 would make every measurement read 0, so it counts as 1.
    look.linearFactor = s->dimlfac() != 0.0 ? s->dimlfac() : 1.0;
    look.round = s->dimrnd();
    look.decimals = std::max(0, std::min(8, (int)s->dimdec()));
    look.zeroSuppress = s->dimzin();
    look.textAbove = s->dimtad();
    look.textInsideHorizontal = s->dimtih();
    look.suppressExt1 = s->dimse1() != 0;
    look.suppressExt2 = s->dimse2() != 0;
    look.decimalSeparator = s->dimdsep() > 0 ? (wchar_t)s->dimdsep() : L'.';
    // Colour indexes run from 0 (by block) to 256 (by layer); clamping first keeps a negative
    // value from wrapping in the unsigned cast.
    look.colorDimLine = (OdUInt16)std::max(0, std::min(256, (int)s->dimclrd()));
    look.colorExt = (OdUInt16)std::max(0, std::min(256, (int)s->dimclre()));
    look.colorText = (OdUInt16)std::max(0, std::min(256, (int)s->dimclrt()));
    look.weightDimLine = (OdDb::LineWeight)s->dimlwd();
    look.weightExt = (OdDb::LineWeight)s->dimlwe();
    look.post = s->dimpost();
    look.arrowName = s->dimblkName();
    if (look.arrowName.isEmpty()) {
        // Read from a file: the arrow block is known by its record.
        OdDbObjectId id = s->dimblk();
        if (!id.isNull()) look.arrowName = OdDxfOut::nameOf((OdDbStub*)id);
    }
    // Names with a leading underscore are the built-in arrows, told apart by name later on, so
    // arrowBlock stays null for them and addArrow won't insert a block.
    if (!look.arrowName.isEmpty() && look.arrowName[0] != L'_') look.arrowBlock = (OdDbStub*)s->dimblk();
    OdDbStub* ts = (OdDbStub*)s->dimtxsty();
    if (const OdDbTextStyleTableRecord* t = stubObjectIf<OdDbTextStyleTableRecord>(ts)) {
        // Set only when the stub really holds a text style; otherwise it stays null and the text
        // piece keeps its own default style.
        look.textStyle = ts;
        if (t->xScale() > 0.0) look.widthFactor = t->xScale();
    }
    return look;
}

namespace {

// Rounds half away from zero, as the host's own formatting does; a hair
// of slack keeps 2.675 (stored as 2.67499...) rounding as it is written.
double roundHalfAway(double v) {
    double r = std::floor(std::fabs(v) + 0.5 + 1e-9);
    return v < 0.0 ? -r : r;
}

// Works on the value as a whole number of its last decimal place, then cuts the digits in two.
// With 2 decimals, 12.5 becomes 1250, split into "12" and "50"; when DIMZIN has bit 8 the trailing
// zero goes, giving "12.5".
OdString decimalText(double value, const DimensionLook& look) {
    double v = value;
    // Rounding to the DIMRND step comes before rounding to decimals: with a step of 0.25, 1.3
    // becomes 5 steps, so 1.25.
    if (look.round > 0.0) v = roundHalfAway(v / look.round) * look.round;
    double p = std::pow(10.0, look.decimals);
    double scaled = roundHalfAway(v * p);
    // Up to 9e15 a double still holds each whole number exactly and the integer cast below is
    // defined; larger or non-finite values are printed directly.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9e15) return OdString().format(L"%g", v);
    bool negative = scaled < 0.0;
    unsigned long long digits = (unsigned long long)std::fabs(scaled);
    std::wstring s = std::to_wstring(digits);
    // Pads so that at least one digit is left for the whole part: 0.05 with 2 decimals is "5",
    // padded to "005" and split into "0" and "05".
    if ((int)s.size() <= look.decimals) s.insert(0, (size_t)(look.decimals + 1 - (int)s.size()), L'0');
    std::wstring whole = s.substr(0, s.size() - (size_t)look.decimals);
    std::wstring frac = s.substr(s.size() - (size_t)look.decimals);
    if (look.zeroSuppress & 8)
        while (!frac.empty() && frac.back() == L'0') frac.pop_back();
    // Bit 4 drops a leading zero, 0.5 reading ".5", but only while decimals remain, so that a
    // plain 0 keeps its digit.
    if ((look.zeroSuppress & 4) && whole == L"0" && !frac.empty()) whole.clear();
    std::wstring out = negative && digits != 0 ? L"-" : L"";
    out += whole;
    if (!frac.empty()) {
        out += look.decimalSeparator;
        out += frac;
    }
    if (out.empty() || out == L"-") out = L"0";
    return OdString(out);
}

// Replaces the first marker only. A pattern without one comes back unchanged, which
// formatDimensionValue uses to recognise a suffix.
OdString replaceMarker(const OdString& pattern, const OdString& value) {
    std::wstring p = pattern.wide();
    size_t at = p.find(L"<>");
    if (at == std::wstring::npos) return pattern;
    p.replace(at, 2, value.wide());
    return OdString(p);
}

const double kTiny = 1e-12;

void setLook(OdDbEntity* e, OdUInt16 color, OdDb::LineWeight weight) {
    e->setColorIndex(color);
    e->setLineWeight(weight);
}

bool isTickArrow(const OdString& name) {
    // These names ask for ticks even when the tick size is 0.
    return name.iCompare(L"_OBLIQUE") == 0 || name.iCompare(L"_ARCHTICK") == 0;
}

// An arrow with its tip at tip, pointing along dir.
void addArrow(OdRxObjectPtrArray& pieces, const OdGePoint3d& tip, const OdGeVector3d& dir, const OdGeVector3d& normal,
              const DimensionLook& look) {
    const double a = look.arrowSize;
    if (a <= 0.0 || look.arrowName.iCompare(L"_NONE") == 0) return;
    // dir must be a unit vector at right angles to normal, so that side has unit length too and
    // the sizes below hold.
    OdGeVector3d side = normal.crossProduct(dir);
    if (look.arrowBlock) {
        OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
        ref->setBlockTableRecord(OdDbObjectId(look.arrowBlock));
        ref->setNormal(normal);
        ref->setPosition(tip);
        // The arrow size serves as the scale, so a block drawn one unit long comes out at that
        // size.
        ref->setScaleFactors(OdGeScale3d(a, a, a));
        ref->setRotation(ocsAngle(dir, normal));
        setLook(ref.get(), look.colorDimLine, look.weightDimLine);
        pieces.append(OdRxObjectPtr(ref.get()));
        return;
    }
    OdGePoint3d base = tip - dir * a;
    // A triangle as long as the arrow size and a third as wide: size 2.5 puts the base 2.5 behind
    // the tip, with corners about 0.417 to each side.
    OdDbSolidPtr s = new OdDbSolid(tip, base + side * (a / 6.0), base - side * (a / 6.0));
    s->setNormal(normal);
    setLook(s.get(), look.colorDimLine, look.weightDimLine);
    pieces.append(OdRxObjectPtr(s.get()));
}

void addLine(OdRxObjectPtrArray& pieces, const OdGePoint3d& a, const OdGePoint3d& b, OdUInt16 color,
             OdDb::LineWeight weight) {
    OdDbLinePtr l = new OdDbLine(a, b);
    setLook(l.get(), color, weight);
    pieces.append(OdRxObjectPtr(l.get()));
}

}  // namespace

OdDbStub* adoptDimStyle(OdDbStub* style, OdDbDatabase* db) {
    if (!style || style->db == db) return style;
    OdDbDatabaseImpl* impl = db->impl();
    const OdDbDimStyleTableRecord* source = stubObjectIf<OdDbDimStyleTableRecord>(style);
    if (!source) return nullptr;
    // A style of the same name wins even if its values differ, so the dimension may look different
    // in the new drawing.
    if (OdDbStub* same = impl->findDimStyle(source->getName())) return same;
    OdSmartPtr<OdDbDimStyleTableRecord> copy = OdDbDimStyleTableRecord::cast(source->clone().get());
    const OdDbTextStyleTableRecord* ts = stubObjectIf<OdDbTextStyleTableRecord>((OdDbStub*)source->dimtxsty());
    // The clone still refers to the source drawing's text style; it is pointed at this drawing's
    // style of that name, or at none if there isn't one.
    copy->setDimtxsty(OdDbObjectId(ts ? impl->findTextStyle(ts->getName()) : nullptr));
    OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(impl->dimStyleTable);
    return t ? (OdDbStub*)t->addRecord(copy.get()) : nullptr;
}

OdString formatDimensionValue(double value, const DimensionLook& look, const OdString& override) {
    OdString measured = decimalText(value, look);
    if (!look.post.isEmpty()) {
        OdString withPost = replaceMarker(look.post, measured);
        // No marker was found, so DIMPOST is a suffix: "12.5" with " mm" gives "12.5 mm", while
        // "L=<>" gives "L=12.5".
        measured = withPost == look.post ? measured + look.post : withPost;
    }
    if (override.isEmpty()) return measured;
    if (override == L" ") return OdString();
    // The override gets the value with DIMPOST already applied, so "<> typ" can read "12.5 mm
    // typ".
    return replaceMarker(override, measured);
}

OdGePoint3d linearDimensionDefinitionPoint(const LinearDimensionInput& in) {
    // Drops the second point squarely onto the dimension line, which needs direction to be of unit
    // length. With the line through (3,5) along x and the point at (10,2), the dot product is 7
    // and the result (10,5).
    return in.dimLinePoint + in.direction * (in.xLine2 - in.dimLinePoint).dotProduct(in.direction);
}

// Adds to whatever pieces already holds, and sets textMiddle and value even when no text is drawn.
void buildLinearDimension(const LinearDimensionInput& in, const DimensionLook& look, OdRxObjectPtrArray& pieces,
                          OdGePoint3d& textMiddle, double& value) {
    const OdGeVector3d n = in.normal;
    const OdGeVector3d u = in.direction;
    const OdGeVector3d perp = n.crossProduct(u);
    const OdGePoint3d d1 = in.dimLinePoint + u * (in.xLine1 - in.dimLinePoint).dotProduct(u);
    const OdGePoint3d d2 = linearDimensionDefinitionPoint(in);
    // Measured along the direction, not from point to point: points 3 apart in x and 4 in y give 3
    // for a horizontal dimension, not 5.
    value = std::fabs((in.xLine2 - in.xLine1).dotProduct(u)) * look.linearFactor;

    // Extension lines run from each measured point towards the dimension
    // line; one of no length points to the side the dimension line lies on.
    double sideSign = (in.dimLinePoint - in.xLine1).dotProduct(perp) < 0.0 ? -1.0 : 1.0;
    // With the default look, a point at (0,0) and a dimension line at y = 5 give a line from y =
    // 0.625 to 6.25. A point lying on the dimension line has no direction of its own to divide
    // out, hence the fallback.
    auto extension = [&](const OdGePoint3d& p, const OdGePoint3d& d) {
        OdGeVector3d v = d - p;
        double len = v.length();
        OdGeVector3d e = len > kTiny ? v / len : perp * sideSign;
        addLine(pieces, p + e * look.extOffset, d + e * look.extBeyond, look.colorExt, look.weightExt);
    };
    if (!look.suppressExt1) extension(in.xLine1, d1);
    if (!look.suppressExt2) extension(in.xLine2, d2);

    OdGeVector3d along = d2 - d1;
    double length = along.length();
    // Runs from d1 to d2, which may be opposite to u when the points are given in reverse; line
    // ends and arrows use it so that they face outwards either way.
    OdGeVector3d w = length > kTiny ? along / length : u;
    bool ticks = look.tickSize > 0.0 || isTickArrow(look.arrowName);
    double extend = ticks ? look.lineExtend : 0.0;
    OdGePoint3d lineStart = d1 - w * extend, lineEnd = d2 + w * extend;

    OdString text = formatDimensionValue(value, look, in.text);
    OdGeVector3d textDir = u;
    if (in.textRotation != 0.0) {
        textDir = ocsDirection(in.textRotation, n);
    } else if (look.textInsideHorizontal) {
        textDir = ocsDirection(0.0, n);
    } else {
        // Read from below or from the right, never upside down.
        double a = ocsAngle(u, n);
        // Upright text at 90 degrees stays as it is, while 180 turns to 0 and 270 to 90. The slack
        // keeps rounding noise from flipping text that stands exactly at 90.
        if (a > OdaPI2 + 1e-9 && a <= 3.0 * OdaPI2 + 1e-9) textDir = -u;
    }
    OdGeVector3d up = n.crossProduct(textDir);
    const double h = look.textHeight;
    double textWidth = OdGiTextMetric::width(text, h, look.widthFactor);
    OdGePoint3d middle = d1 + along * 0.5;
    bool centred = look.textAbove == 0;
    // A position set by the user wins. Otherwise the text sits on the line, or above it by the gap
    // plus half its height: 0.625 + 1.25 = 1.875 by default.
    if (in.userTextPosition) textMiddle = in.textPosition;
    else textMiddle = centred ? middle : middle + up * (look.gap + h / 2.0);

    // Text centred on the dimension line breaks it, when there is room.
    double half = textWidth / 2.0 + look.gap;
    // A text 6 wide with a gap of 0.625 needs 3.625 to each side of the middle, so the line is
    // broken only when longer than 7.25; a shorter one is drawn whole.
    if (centred && !in.userTextPosition && !text.isEmpty() && length > 2.0 * half) {
        addLine(pieces, lineStart, middle - w * half, look.colorDimLine, look.weightDimLine);
        addLine(pieces, middle + w * half, lineEnd, look.colorDimLine, look.weightDimLine);
    } else {
        addLine(pieces, lineStart, lineEnd, look.colorDimLine, look.weightDimLine);
    }

    if (ticks) {
        // A tick asked for by arrow name alone takes its size from the arrow.
        double t = (look.tickSize > 0.0 ? look.tickSize : look.arrowSize) / 2.0;
        // The diagonal is scaled so that it covers t along the line and t across it: size 2.5
        // makes a stroke from 1.25 before and below the end to 1.25 past and above it.
        OdGeVector3d slant = (u + perp).normal() * (t * std::sqrt(2.0));
        addLine(pieces, d1 - slant, d1 + slant, look.colorDimLine, look.weightDimLine);
        addLine(pieces, d2 - slant, d2 + slant, look.colorDimLine, look.weightDimLine);
    } else {
        // Tips touch the extension lines and point away from each other, the bodies lying between
        // them.
        addArrow(pieces, d1, -w, n, look);
        addArrow(pieces, d2, w, n, look);
    }

    if (!text.isEmpty() && h > 0.0) {
        OdDbMTextPtr t = OdDbMText::createObject();
        t->setContents(text);
        t->setTextHeight(h);
        // textMiddle is the centre of the text, so the attachment has to be the middle for the
        // location to match it.
        t->setAttachment(OdDb::kMiddleCenter);
        t->setNormal(n);
        t->setDirection(textDir);
        t->setLocation(textMiddle);
        if (look.textStyle) t->setTextStyle(OdDbObjectId(look.textStyle));
        t->setColorIndex(look.colorText);
        pieces.append(OdRxObjectPtr(t.get()));
    }

    // Added whatever was suppressed or left empty above, so the last three pieces can be counted
    // on.
    for (const OdGePoint3d& p : {in.xLine1, in.xLine2, d2}) {
        OdDbPointPtr pt = new OdDbPoint(p);
        pt->setNormal(n);
        pieces.append(OdRxObjectPtr(pt.get()));
    }
}

}  // namespace oddb
