// The builders of the underline, circle and chain annotations; see
// CircleBuilders.h.
#include "rovadad/builders/CircleBuilders.h"

#include <cmath>

#include "KpGeo.h"
#include <cstdlib>

#include "odre.h"
#include "rovadad/builders/CurveTexts.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "sds.h"

namespace {

const double kPi = 3.14159265358979323846;

OdGePoint3dArray pair(const OdGePoint3d& a, const OdGePoint3d& b) {
    OdGePoint3dArray points;
    points.append(a);
    points.append(b);
    return points;
}

// Must come after the last add call of an annotation, as it groups what the writer lists as drawn
// at that moment.
DrawnAnnotation grouped(AnnotationWriter& writer) {
    DrawnAnnotation drawn;
    drawn.ids = writer.drawn();
    drawn.group = GroupAnnotation(writer.database(), drawn.ids);
    return drawn;
}

// The height of the circle texts, as the preview sizes them.
double circleTextHeight(double diameter, double k, int mode) {
    // One text gets twice the height that two texts get before their own factor. For diameter 10
    // and k 2 the heights are 12.726 in mode 0, 5.0904 in mode 1 and 6.363 otherwise.
    if (mode == 0) return diameter * k * 0.6363;
    return diameter * k * 0.31815 * (mode == 1 ? 0.8 : 1.0);
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A trailing letter's next; z and Z come back to a and A.
char nextLetter(char c) {
    if (c == 'z') return 'a';
    if (c == 'Z') return 'A';
    return (char)(c + 1);
}

// The text with its trailing run of digits one higher, carried leftwards
// and as wide as it was unless it grows: "A9" gives "A10", "09" gives "10".
CString withTrailingNumberStepped(const CString& text) {
    CString stepped = text;
    for (int i = text.GetLength() - 1; i >= 0; --i) {
        // The text must end in a digit. The loop moves left only while the next character is a
        // digit too, so this test meets digits alone. "A99" turns into "A90", then "A00", and at
        // the letter a 1 is put in to give "A100".
        if (text[i] < '9') {
            stepped.SetAt(i, (char)(text[i] + 1));
            return stepped;
        }
        stepped.SetAt(i, '0');
        if (i == 0 || !isDigit(text[i - 1])) return stepped.Left(i) + "1" + stepped.Mid(i);
    }
    return stepped;
}

// The last character of the text, when it is a single byte; 0 otherwise
// (a double-byte character's trail may look like a letter or a digit).
char lastSingleByte(const CString& text) {
    const std::vector<CString> chars = TextCharacters(text);
    if (chars.empty() || chars.back().GetLength() != 1) return 0;
    return chars.back()[0];
}

}  // namespace

// A final letter steps by itself with no carry, so "Az" gives "Aa". A text ending in neither a
// letter nor a digit is replaced by its leading number plus one: "12)" gives "13", and an empty
// text gives "1".
CString IncrementSingleText(const CString& text) {
    const char c = lastSingleByte(text);
    if (isLetter(c)) return text.Left(text.GetLength() - 1) + nextLetter(c);
    if (isDigit(c)) return withTrailingNumberStepped(text);
    CString next;
    next.Format("%d", atoi(text) + 1);
    return next;
}

// Unlike IncrementSingleText, a text that ends in neither a letter nor a digit, or is empty, comes
// back unchanged.
CString IncrementPairText(const CString& text) {
    const char c = lastSingleByte(text);
    if (isLetter(c)) return text.Left(text.GetLength() - 1) + nextLetter(c);
    if (isDigit(c)) return withTrailingNumberStepped(text);
    return text;
}

// p is the left end of the lower of two parallel lines. With k 2 both are 60 long and the bar lies
// 3 above. measure is used for placing the texts.
UnderlineFigure ComputeUnderlineFigure(const OdGePoint3d& p, const CString& upper, const CString& scale, double k,
                                       const OdGiTextStyle& measure) {
    UnderlineFigure f;
    f.line[0] = p;
    f.line[1] = OdGePoint3d(p.x + 30 * k, p.y, p.z);
    f.bar[0] = OdGePoint3d(p.x, p.y + 1.5 * k, p.z);
    f.bar[1] = OdGePoint3d(p.x + 30 * k, p.y + 1.5 * k, p.z);
    f.upper = upper;
    if (!upper.IsEmpty()) f.upperAt = CentreTextPosition(f.bar[0], f.bar[1], kPi, kPi / 2, upper, measure);
    // An empty or "0" scale leaves lower empty, which WriteUnderline takes as the sign to draw no
    // scale text.
    if (!scale.IsEmpty() && scale != "0") {
        f.lower = "1: " + scale;
        f.lowerAt = CentreTextPosition(f.line[0], f.line[1], kPi, 3 * kPi / 2, f.lower, measure);
        f.lowerAt.y -= 6 * k;
    }
    return f;
}

// The scale ratio comes from the writer's rules, so the figure is sized by the same rules the
// writer holds. An empty text adds no entity.
DrawnAnnotation WriteUnderline(AnnotationWriter& writer, const OdGePoint3d& p, const CString& upper,
                               const CString& scale, const OdGiTextStyle& measure) {
    const UnderlineFigure f = ComputeUnderlineFigure(p, upper, scale, writer.rules().sizes.scaleRatio, measure);
    writer.addLine(f.line[0], f.line[1]);
    if (!f.upper.IsEmpty()) writer.addText(f.upperAt, f.upper, 0.0);
    writer.addPolyline(pair(f.bar[0], f.bar[1]), 0.2, false);
    if (!f.lower.IsEmpty()) writer.addText(f.lowerAt, f.lower, 0.0);
    return grouped(writer);
}

OdGePoint3d CircleCentre(const CircleParts& parts, double k) {
    const double rho = parts.diameter * k / 2;
    // For other kinds the picked point is the lowest point of the circle, so the centre lies one
    // radius above it.
    if (parts.kind != 8) return OdGePoint3d(parts.start.x, parts.start.y + rho, parts.start.z);
    // The circle stands on the leader's end, as its preview shows it.
    const double a = std::atan2(parts.end.y - parts.start.y, parts.end.x - parts.start.x);
    // The centre lies one radius beyond the leader's end, in the leader's direction, so the leader
    // stops on the rim. A leader from (0, 0) to (3, 4) with radius 5 gives the centre (6, 8). A
    // leader without length counts as pointing along x.
    return KpGeo::Polar(OdGePoint3d(parts.end.x, parts.end.y, 0.0), a, rho);
}

DrawnAnnotation WriteCircleAnnotation(AnnotationWriter& writer, const CircleParts& parts) {
    AnnotationTextRules& rules = writer.rules();
    const double k = rules.sizes.scaleRatio;
    const double d = parts.diameter * k;
    const double rho = d / 2;
    // rules refers to the writer's own rules. addText is given no height, so kind, mode and height
    // have to be set before the first text is added.
    rules.kind = parts.kind;
    rules.circleTextMode = parts.mode;
    rules.circleTextHeight = circleTextHeight(parts.diameter, k, parts.mode);
    if (parts.kind == 8) writer.addLine(parts.start, parts.end);
    const OdGePoint3d c = CircleCentre(parts, k);
    writer.addCircle(c, rho);
    // Mode 0 has one text at the centre, mode 1 a horizontal diameter with a text above and below
    // it, and any other mode a diagonal with a text on each side.
    if (parts.mode == 0) {
        if (!parts.single.IsEmpty()) writer.addText(c, parts.single, 0.0);
    } else if (parts.mode == 1) {
        writer.addLine(OdGePoint3d(c.x - rho, c.y, c.z), OdGePoint3d(c.x + rho, c.y, c.z));
        if (!parts.upper.IsEmpty()) writer.addText(OdGePoint3d(c.x, c.y + d / 4, c.z), parts.upper, 0.0);
        if (!parts.lower.IsEmpty()) writer.addText(OdGePoint3d(c.x, c.y - d / 4, c.z), parts.lower, 0.0);
    } else {
        // The diagonal runs on past the circle by one radius, as it always has.
        writer.addLine(KpGeo::Polar(c, kPi / 4, rho), KpGeo::Polar(c, 5 * kPi / 4, d));
        // Moving by q in both x and y puts the text d / 4 from the centre, square to the diagonal,
        // the same distance as in mode 1. For d 8, q is about 1.414 and the distance is 2.
        const double q = d / (4 * std::sqrt(2.0));
        if (!parts.upper.IsEmpty()) writer.addText(OdGePoint3d(c.x - q, c.y + q, c.z), parts.upper, 0.0);
        if (!parts.lower.IsEmpty()) writer.addText(OdGePoint3d(c.x + q, c.y - q, c.z), parts.lower, 0.0);
    }
    return grouped(writer);
}

// Draws the leader from start to end and then a row of touching circles carrying on in its
// direction, one for each text that is not blank.
DrawnAnnotation WriteCircleChain(AnnotationWriter& writer, const OdGePoint3d& start, const OdGePoint3d& end,
                                 double diameter, const std::vector<CString>& texts) {
    AnnotationTextRules& rules = writer.rules();
    const double k = rules.sizes.scaleRatio;
    const double d = diameter * k;
    rules.kind = 9;
    // Each circle holds one text, so the height is that of mode 0.
    rules.circleTextHeight = circleTextHeight(diameter, k, 0);
    writer.addLine(start, end);
    const double a = std::atan2(end.y - start.y, end.x - start.x);
    OdGePoint3d c = end;
    bool first = true;
    for (CString text : texts) {
        text.Trim();
        // A blank text takes no place in the row, so it leaves no gap. If every text is blank,
        // just the leader is drawn.
        if (text.IsEmpty()) continue;
        // The first centre is a radius beyond the leader's end, each later one a full diameter
        // further. For d 10 and a leader ending at (20, 0) along x, the centres are at x 25, 35
        // and 45.
        c = KpGeo::Polar(c, a, first ? d / 2 : d);
        first = false;
        writer.addCircle(c, d / 2);
        writer.addText(c, text, 0.0);
    }
    return grouped(writer);
}

void BuildUnderlineAnnotation() {
    AnnotationDragState& state = DragState();
    PaletteState& settings = Palette();
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    // The palette's left section text goes above the bar, and its right section text serves as the
    // scale.
    WriteUnderline(writer, state.anchorPoint, settings.sectionLeft, settings.sectionRight, state.previewTextStyle);
    sds_regenall();
}

void BuildCircleAnnotation() {
    AnnotationDragState& state = DragState();
    PaletteState& settings = Palette();
    AnnotationPalette* palette = RovadadGlobals().annotationPalette;
    CircleParts parts;
    parts.kind = settings.activeKind;
    parts.start = state.anchorPoint;
    parts.end = state.bendPoint;
    parts.diameter = state.circleDiameter;
    parts.mode = settings.circleTextMode;
    // Without a palette the single text stays empty, so mode 0 draws a circle with no text in it,
    // and nothing is stepped afterwards.
    if (palette) {
        parts.single = palette->ControlText(1037);
        parts.single.Trim();
    }
    parts.upper = settings.sectionLeft;
    parts.lower = settings.sectionRight;
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    WriteCircleAnnotation(writer, parts);
    // Stepping comes after the drawing, so the circle keeps the text that was entered and the
    // palette shows the next one. In the modes with two texts the upper one steps and the lower
    // one stays.
    if (palette && palette->IsChecked(1035)) {
        if (parts.mode == 0) palette->SetControlText(1037, IncrementSingleText(parts.single));
        else palette->SetControlText(1052, IncrementPairText(parts.upper));
    }
    sds_regenall();
}

void BuildCircleChain() {
    AnnotationDragState& state = DragState();
    std::vector<CString> texts;
    // Blank lines may be passed on as they are, since WriteCircleChain trims and skips them.
    for (int i = 0; i < Palette().upperLines.GetSize(); ++i) texts.push_back(Palette().upperLines[i]);
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    WriteCircleChain(writer, state.anchorPoint, state.bendPoint, state.circleDiameter, texts);
    sds_regenall();
}
