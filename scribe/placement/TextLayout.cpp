// The layouts of a text placement; see TextLayout.h.
#include "scribe/placement/TextLayout.h"

#include <cmath>

#include "GeExtents3d.h"
#include "KpGlb.h"
#include "scribe/drawing/Geometry.h"
#include "scribe/text/TextUnits.h"

namespace {

// Works out where and how the texts of a placement stand, as plain PlacedText records, and turns
// one record into a text entity at the end. Typed lines go down in rows from one point, or are
// fitted between two points after their widths are measured. Library phrases have one layout for
// the preview and two for the result, vertical and upright. The layouts take their spacing and
// base from the PlacementSettings passed in, and an empty vector means that there is nothing to
// place.
const double kDegreesPerRadian = 57.29577951308232;
// A line narrower than this is not measured: it has no width to fit.
const double kSmallestWidth = 0.001;

}  // namespace

// Rows run at a right angle to the writing direction: at rotation 0 the angle is -90 degrees, so 2
// rows of 450 end 900 below p. A rotated placement carries its rows round with it.
OdGePoint3d RowsDown(const OdGePoint3d& p, double rows, const PlacementSettings& s) {
    return PolarPointDeg(p, rows * s.rowSpacing, s.rotation * kDegreesPerRadian - 90.0);
}

std::vector<PlacedText> LayOutTypedLines(const CStringArray& lines, const OdGePoint3d& at, const PlacementSettings& s) {
    std::vector<PlacedText> out;
    for (int i = 0; i < lines.GetSize(); ++i) {
        PlacedText t;
        t.text = lines[i];
        // An empty line still uses up its index, so a blank row stays blank in the result.
        t.position = t.alignment = RowsDown(at, i, s);
        t.height = s.HeightFor(lines[i]);
        t.rotation = s.rotation;
        t.verticalMode = OdDb::kTextVertMid;
        t.horizontalMode = s.HorizontalMode();
        t.widthFactor = s.widthFactor;
        out.push_back(t);
    }
    return out;
}

// Measures with a temporary text at rotation 0, where the extent along x is the width of the line.
// A failed measurement gives -1, which is below kSmallestWidth, so LayOutFittedLines passes over
// the line when it looks for the fit.
double MeasureLineWidth(const CString& line, double height, double widthFactor, const OdDbObjectId& style) {
    OdDbTextPtr probe = OdDbText::createObject();
    probe->setTextString(KpGlb::TransToOdStr(line));
    probe->setHeight(height);
    probe->setWidthFactor(widthFactor);
    probe->setRotation(0.0);
    if (!style.isNull()) probe->setTextStyle(style);
    OdGeExtents3d extents;
    if (probe->getGeomExtents(extents) != eOk || !extents.isValidExtents()) return -1.0;
    return extents.maxPoint().x - extents.minPoint().x;
}

// Works in two passes: the first finds the one height or width factor at which the widest line
// spans the distance from a to b, the second places the lines with it. With a fixed height the
// width factor gives way, otherwise the height does.
std::vector<PlacedText> LayOutFittedLines(const CStringArray& lines, const OdGePoint3d& a, const OdGePoint3d& b,
                                          bool fixedHeight, const PlacementSettings& s) {
    std::vector<PlacedText> out;
    const double distance = a.distanceTo(b);
    // The height is a divisor further down, so zero has to be refused here.
    if (distance < kSmallestWidth || s.chineseHeight <= 0.0) return out;
    const OdGeVector3d normal = s.ucsX.crossProduct(s.ucsY).normal();
    const OdGeVector3d direction = (b - a).normal();
    // The normal as reference makes this a full-turn angle, so a drag to the left or downwards
    // keeps its own direction.
    const double angle = s.ucsX.angleTo(direction, normal);
    // A quarter turn clockwise about the normal: for a drag along x the rows go towards -y, below
    // the first line.
    const OdGeVector3d across = OdGeVector3d(direction).rotateBy(-M_PI / 2, normal);
    // The fit: the narrowest room any measured line leaves.
    double height = -1.0, widthFactor = -1.0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const double w = MeasureLineWidth(lines[i], s.chineseHeight, s.widthFactor, s.style);
        if (w <= kSmallestWidth) continue;
        if (fixedHeight) {
            const double fit = distance * s.widthFactor / w;
            if (widthFactor < 0.0 || fit < widthFactor) widthFactor = fit;
        } else {
            // The same proportion for the height: 300 high and 1200 wide becomes 250 high over a
            // distance of 1000.
            const double fit = distance * s.chineseHeight / w;
            if (height < 0.0 || fit < height) height = fit;
        }
    }
    // Still negative means that no line had a measurable width, so there is nothing to fit.
    if (fixedHeight ? widthFactor < 0.0 : height < 0.0) return out;
    if (fixedHeight) height = s.chineseHeight;
    else widthFactor = s.widthFactor;
    // Row spacing shrinks or grows with the height: at 250 instead of 300, a spacing of 450
    // becomes 375.
    const double rowStep = height / s.chineseHeight * s.rowSpacing;
    for (int i = 0; i < lines.GetSize(); ++i) {
        PlacedText t;
        t.text = lines[i];
        t.position = t.alignment = a + across * (i * rowStep);
        t.height = height;
        t.rotation = angle;
        t.horizontalMode = OdDb::kTextLeft;
        t.verticalMode = OdDb::kTextBase;
        t.widthFactor = widthFactor;
        out.push_back(t);
    }
    return out;
}

// Position and alignment point hold the same point in the layouts here, so the text stands right
// whether its modes make it use the one or the other. The new text is in no database yet; adding
// it is left to the caller.
OdDbTextPtr MakePlacedText(const PlacedText& placed, const PlacementSettings& s) {
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(placed.position);
    if (!s.style.isNull()) text->setTextStyle(s.style);
    text->setTextString(KpGlb::TransToOdStr(placed.text));
    text->setHeight(placed.height);
    text->setRotation(placed.rotation);
    text->setVerticalMode((OdDb::TextVertMode)placed.verticalMode);
    text->setHorizontalMode((OdDb::TextHorzMode)placed.horizontalMode);
    text->setWidthFactor(placed.widthFactor);
    text->setAlignmentPoint(placed.alignment);
    return text;
}

namespace {

// The upright English of a vertical phrase: turned by 1.57075, not π/2.
const double kUprightRotation = 1.57075;

CString Trimmed(CString text) {
    text.Trim(" \t\r\n");
    return text;
}

PlacedText PhraseText(const CString& text, const OdGePoint3d& at, double height, double rotation, int horizontal,
                      int vertical, const PlacementSettings& s) {
    PlacedText t;
    t.text = text;
    t.position = t.alignment = at;
    t.height = height;
    t.rotation = rotation;
    t.horizontalMode = horizontal;
    t.verticalMode = vertical;
    t.widthFactor = s.widthFactor;
    return t;
}

// Appends after what lines already holds, which keeps the English at index 0 in the preview.
void AddCharacters(const CString& phrase, CStringArray& lines) {
    CStringArray characters;
    SplitPhraseCharacters(phrase, characters);
    lines.Append(characters);
}

}  // namespace

// For a vertical phrase in both languages the offsets match those of LayOutVerticalPhrase, so a
// change to one has to be made in the other. The indexes differ by one, because the English takes
// index 0 here and the characters start at 1.
std::vector<PlacedText> LayOutPhrasePreview(const PhraseChoice& c, const OdGePoint3d& b, const PlacementSettings& s) {
    std::vector<PlacedText> out;
    if (!c.open || (!c.useChinese && !c.useEnglish)) return out;
    CStringArray lines;
    const bool both = c.useChinese && c.useEnglish;
    if (!c.vertical || !c.useChinese) {
        if (c.useChinese) lines.Add(Trimmed(c.chinese));
        if (c.useEnglish) lines.Add(Trimmed(c.english));
    } else {
        // Added even when it is empty, so that the characters keep counting from 1.
        if (both) lines.Add(Trimmed(c.english));
        AddCharacters(c.chinese, lines);
    }
    const int n = (int)lines.GetSize();
    const double R = s.rowSpacing, H = s.chineseHeight, wf = s.widthFactor;
    const int J = s.HorizontalMode();
    if (!c.vertical) {
        for (int i = 0; i < n; ++i)
            out.push_back(PhraseText(lines[i], RowsDown(b, i, s), s.HeightFor(lines[i]), s.rotation, J,
                                     OdDb::kTextVertMid, s));
        return out;
    }
    if (!c.useChinese) {
        // The shift follows the rotation: practically none at 0, one full row spacing along x at a
        // quarter turn.
        const OdGePoint3d at(b.x + R * std::cos(s.rotation - M_PI / 2), b.y, 0.0);
        out.push_back(PhraseText(lines[0], at, s.HeightFor(lines[0]), kUprightRotation, J, OdDb::kTextBottom, s));
        return out;
    }
    if (!both) {
        for (int i = 0; i < n; ++i) {
            const int h = s.base == 1 ? OdDb::kTextMid : s.base == 2 ? OdDb::kTextRight : OdDb::kTextLeft;
            const int v = s.base == 1 ? OdDb::kTextVertMid : OdDb::kTextBottom;
            out.push_back(PhraseText(lines[i], RowsDown(b, i, s), s.HeightFor(lines[i]), s.rotation, h, v, s));
        }
        return out;
    }
    const bool english = !lines[0].IsEmpty();
    // The characters move aside by one row spacing only when there is English to make room for.
    const double o = english ? R : 0.0;
    for (int i = 0; i < n; ++i) {
        if (i == 0 && english) {
            out.push_back(PhraseText(lines[0], b, s.englishHeight, kUprightRotation, J,
                                     s.base == 1 ? OdDb::kTextVertMid : OdDb::kTextBottom, s));
            continue;
        }
        OdGePoint3d at;
        int h, v;
        if (s.base == 1) {
            // The column is spread about b: with four characters n is 5 and the offsets are 1.5,
            // 0.5, -0.5 and -1.5 rows. The division is between integers, so three characters get
            // 0.5, -0.5 and -1.5.
            at.set(b.x + wf * H - o, b.y + ((n - 1) / 2 - i + 1) * R - R / 2, b.z);
            h = OdDb::kTextMid;
            v = OdDb::kTextVertMid;
        } else if (s.base == 2) {
            // Row i - 1 counts the characters from 0; the first has its bottom one text height
            // below b.
            at.set(b.x + (english ? wf * H - R : 0.0), b.y - (i - 1) * R - H, b.z);
            h = OdDb::kTextRight;
            v = OdDb::kTextBottom;
        } else {
            // The column is built upwards from b: the last character stands at b.y, the first of
            // four 3 rows above it.
            at.set(b.x - o, b.y + (n - 1 - i) * R, b.z);
            h = OdDb::kTextLeft;
            v = OdDb::kTextBottom;
        }
        out.push_back(PhraseText(lines[i], at, H, s.rotation, h, v, s));
    }
    return out;
}

std::vector<PlacedText> LayOutVerticalPhrase(const PhraseChoice& c, const OdGePoint3d& b, const PlacementSettings& s) {
    std::vector<PlacedText> out;
    if (!c.open || !c.vertical || (!c.useChinese && !c.useEnglish)) return out;
    const double R = s.rowSpacing, H = s.chineseHeight, wf = s.widthFactor;
    const int J = s.HorizontalMode();
    bool englishWritten = false;
    if (c.useEnglish) {
        const CString english = Trimmed(c.english);
        if (!english.IsEmpty()) {
            out.push_back(PhraseText(english, b, s.HeightFor(english), kUprightRotation, J,
                                     s.base == 1 ? OdDb::kTextVertMid : OdDb::kTextBase, s));
            // Stays false for an English phrase that is blank after trimming, and the characters
            // then keep their place without the sideways shift.
            englishWritten = true;
        }
    }
    if (!c.useChinese) return out;
    CStringArray characters;
    SplitPhraseCharacters(c.chinese, characters);
    const int n = (int)characters.GetSize();
    for (int i = 0; i < n; ++i) {
        const CString& ch = characters[i];
        // Characters alone follow the rotation through RowsDown; beside English the column below
        // is offset along x and y directly.
        if (!c.useEnglish) {
            const int h = s.base == 1 ? OdDb::kTextMid : s.base == 2 ? OdDb::kTextRight : OdDb::kTextLeft;
            const int v = s.base == 1 ? OdDb::kTextVertMid : OdDb::kTextBottom;
            out.push_back(PhraseText(ch, RowsDown(b, i, s), s.HeightFor(ch), s.rotation, h, v, s));
            continue;
        }
        const double o = englishWritten ? R : 0.0;
        OdGePoint3d at;
        int h, v;
        if (s.base == 1) {
            // Here n counts the characters alone, so n / 2 equals the preview's (n - 1) / 2: four
            // characters again start 1.5 rows above b.
            at.set(b.x + wf * H - o, b.y + (n / 2 - i) * R - R / 2, b.z);
            h = OdDb::kTextMid;
            v = OdDb::kTextVertMid;
        } else if (s.base == 2) {
            // With a factor of 0.8, a height of 300 and a spacing of 450, the column beside
            // English moves 210 to the left.
            at.set(o != 0.0 ? b.x + wf * H - o : b.x, b.y - i * R - H, b.z);
            h = OdDb::kTextRight;
            v = OdDb::kTextBottom;
        } else {
            at.set(b.x - o, b.y + (n - 1 - i) * R, b.z);
            h = OdDb::kTextLeft;
            v = OdDb::kTextBottom;
        }
        out.push_back(PhraseText(ch, at, s.HeightFor(ch), s.rotation, h, v, s));
    }
    return out;
}

// Places one phrase at b, or the Chinese with the English one row below it. Outside base 1 the
// text is aligned on its baseline, so its point is first moved down by half its height to centre
// it on b.
std::vector<PlacedText> LayOutUprightPhrase(const PhraseChoice& c, const OdGePoint3d& b, const PlacementSettings& s) {
    std::vector<PlacedText> out;
    if (!c.open || c.vertical || (!c.useChinese && !c.useEnglish)) return out;
    const int J = s.HorizontalMode();
    const int v = s.base == 1 ? OdDb::kTextVertMid : OdDb::kTextBase;
    const double down = s.rotation * kDegreesPerRadian - 90.0;
    // True when exactly one language is chosen, as both being off was refused above.
    if (c.useChinese != c.useEnglish) {
        const CString p = Trimmed(c.useChinese ? c.chinese : c.english);
        if (p.IsEmpty()) return out;
        const double h = s.HeightFor(p);
        const OdGePoint3d at = s.base == 1 ? b : PolarPointDeg(b, h / 2, down);
        out.push_back(PhraseText(p, at, h, s.rotation, J, v, s));
        return out;
    }
    const CString chinese = Trimmed(c.chinese);
    const CString english = Trimmed(c.english);
    // With both languages chosen the Chinese leads: if it is blank, the English is not placed
    // either.
    if (chinese.IsEmpty()) return out;
    const double H = s.chineseHeight, E = s.englishHeight;
    out.push_back(PhraseText(chinese, s.base == 1 ? b : PolarPointDeg(b, H / 2, down), H, s.rotation, J, v, s));
    if (!english.IsEmpty()) {
        const OdGePoint3d q = s.base == 1 ? b : PolarPointDeg(b, E / 2, down);
        // With a height of 200 and a spacing of 450 the baseline is 550 below b, or 450 in base 1,
        // where q is b itself.
        out.push_back(PhraseText(english, RowsDown(q, 1, s), E, s.rotation, J, OdDb::kTextBase, s));
    }
    return out;
}
