// Single-line texts, attributes and attribute definitions, measured with
// the library's font metric model.
#include "DbText.h"

#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbDatabase.h"
#include "DbTextStyleTableRecord.h"
#include "DxfIo.h"
#include "FiniteValues.h"
#include "GeHelpers.h"
#include "GePlane.h"
#include "GiTextMetric.h"
#include "GiTextStyle.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Stores a single-line text as position, alignment point, modes, angles and mirror flags, and
// works out from these where the string really sits. Drawing, bounding points and adjustAlignment
// go through layout, which turns the alignment modes into an origin, height, width factor and
// rotation. Points are held in world coordinates; DXF carries them in the text's own plane, so
// writing converts them and dxfInEnd converts them back once the groups are in. Attributes and
// their definitions reuse this code, adding a tag, flags and a field length, with their own
// meaning for DXF group 73.
ODDB_DEFINE_MEMBERS(OdDbText, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText)
ODDB_DEFINE_MEMBERS(OdDbAttribute, OdDbText)

using namespace oddb;

// The value is checked before write access is asserted and before the field is assigned.
void OdDbText::setPosition(const OdGePoint3d& p) {
    oddb::requireFinite(p, L"A text's position");
    assertWriteEnabled();
    m_position = p;
}
void OdDbText::setAlignmentPoint(const OdGePoint3d& p) {
    oddb::requireFinite(p, L"A text's alignment point");
    assertWriteEnabled();
    m_alignment = p;
}
// Left and baseline together mean that the position alone places the text. With any other pair
// layout uses the alignment point, and the DXF writer emits it.
bool OdDbText::isDefaultAlignment() const { return m_horzMode == OdDb::kTextLeft && m_vertMode == OdDb::kTextBase; }
void OdDbText::setTextString(const OdString& t) { assertWriteEnabled(); m_text = t; }
void OdDbText::setHeight(double h) {
    oddb::requireFinite(h, L"A text's height");
    assertWriteEnabled();
    m_height = h;
}
void OdDbText::setWidthFactor(double f) {
    oddb::requireFinite(f, L"A text's width factor");
    assertWriteEnabled();
    m_widthFactor = f;
}
void OdDbText::setRotation(double a) { assertWriteEnabled(); m_rotation = a; }
void OdDbText::setOblique(double a) { assertWriteEnabled(); m_oblique = a; }
void OdDbText::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }
// Kept at unit length because the thickness is multiplied by this vector to get the extrusion
// offset.
void OdDbText::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }
void OdDbText::setTextStyle(OdDbObjectId id) { assertWriteEnabled(); m_style = (OdDbStub*)id; }
// Changes the mode alone. The stored position stays as it was until adjustAlignment recomputes it,
// though drawing and bounding points already follow the new mode through layout.
void OdDbText::setHorizontalMode(OdDb::TextHorzMode m) { assertWriteEnabled(); m_horzMode = (OdInt8)m; }
void OdDbText::setVerticalMode(OdDb::TextVertMode m) { assertWriteEnabled(); m_vertMode = (OdInt8)m; }
void OdDbText::mirrorInX(bool v) { assertWriteEnabled(); m_mirrorX = v; }
void OdDbText::mirrorInY(bool v) { assertWriteEnabled(); m_mirrorY = v; }

void OdDbText::copyFrom(const OdRxObject* source) {
    OdDbEntity::copyFrom(source);
    // The cast needs the class check: a source that is not a text passes on its entity properties
    // and nothing more.
    if (source && source->isKindOf(OdDbText::desc())) copyTextData(*static_cast<const OdDbText*>(source));
}

// Shared by copyFrom and setAttributeFromBlock, so a new text field has to be added here to
// survive both. m_alignmentRead is left out because it matters just while DXF groups are being
// read.
void OdDbText::copyTextData(const OdDbText& o) {
    m_position = o.m_position;
    m_alignment = o.m_alignment;
    m_text = o.m_text;
    m_style = o.m_style;
    m_height = o.m_height;
    m_widthFactor = o.m_widthFactor;
    m_rotation = o.m_rotation;
    m_oblique = o.m_oblique;
    m_thickness = o.m_thickness;
    m_normal = o.m_normal;
    m_horzMode = o.m_horzMode;
    m_vertMode = o.m_vertMode;
    m_mirrorX = o.m_mirrorX;
    m_mirrorY = o.m_mirrorY;
}

// Gives the directions in which the text advances and rises. Up is normal x direction, so a normal
// of (0,0,1) and a direction of (1,0,0) give (0,1,0); the mirror flags then reverse either axis
// independently.
void OdDbText::textAxes(OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
    OdGeVector3d d = ocsDirection(m_rotation, m_normal);
    OdGeVector3d up = m_normal.normal().crossProduct(d);
    xAxis = m_mirrorX ? -d : d;
    yAxis = m_mirrorY ? -up : up;
}

// Computes the effective placement without changing the text. The outputs start as the stored
// values, which are already the answer for default alignment; the other modes override what they
// derive.
void OdDbText::layout(OdGePoint3d& origin, double& height, double& widthFactor, double& rotation) const {
    height = m_height;
    widthFactor = m_widthFactor;
    rotation = m_rotation;
    origin = m_position;
    if (isDefaultAlignment()) return;
    int bytes = OdGiTextMetric::byteLength(displayedText());
    if (m_horzMode == OdDb::kTextAlign || m_horzMode == OdDb::kTextFit) {
        // The text runs from the position to the alignment point.
        OdGeVector3d run = m_alignment - m_position;
        double len = run.length();
        // A zero-length run has no direction and an empty string would divide by zero, so both
        // keep the stored values.
        if (len > 0.0 && bytes > 0) {
            rotation = ocsAngle(run, m_normal);
            // Aligned text keeps its width factor and solves for height; fitted text keeps its
            // height and solves for the factor. With a run of 10 and 4 bytes, a factor of 1 gives
            // height 10 / (4 * 0.5 * 1) = 5, while a fixed height of 2 gives factor 10 / (4 * 0.5
            // * 2) = 2.5.
            if (m_horzMode == OdDb::kTextAlign) height = len / (bytes * 0.5 * m_widthFactor);
            else widthFactor = height > 0.0 ? len / (bytes * 0.5 * height) : m_widthFactor;
        }
        // The origin remains the position here, and the vertical mode plays no part in aligned or
        // fitted text.
        return;
    }
    double w = bytes * OdGiTextMetric::byteAdvance(height, widthFactor);
    // Offsets from the text's origin to its alignment point, measured along the text's own axes. A
    // centred text 8 wide gets dx = 4, a right-aligned one dx = 8.
    double dx = 0.0, dy = 0.0;
    switch (m_horzMode) {
        case OdDb::kTextCenter: dx = w / 2.0; break;
        case OdDb::kTextRight: dx = w; break;
        case OdDb::kTextMid: dx = w / 2.0; break;
        default: break;
    }
    // The middle mode centres in both directions and so takes precedence over the vertical mode.
    // For height 2, middle gives dy = 1 and top gives 2; the remaining vertical modes leave 0.
    if (m_horzMode == OdDb::kTextMid) dy = height / 2.0;
    else if (m_vertMode == OdDb::kTextVertMid) dy = height / 2.0;
    else if (m_vertMode == OdDb::kTextTop) dy = height;
    OdGeVector3d xAxis, yAxis;
    textAxes(xAxis, yAxis);
    // Stepping back along the mirrored axes keeps the alignment point fixed when the text is
    // mirrored.
    origin = m_alignment - xAxis * dx - yAxis * dy;
}

// Writes the result of layout into the fields, so that position, height, width factor and rotation
// agree with the alignment. Under default alignment the dependency is reversed and the alignment
// point follows the position.
void OdDbText::adjustAlignment(OdDbDatabase*) {
    assertWriteEnabled();
    if (isDefaultAlignment()) {
        m_alignment = m_position;
        return;
    }
    OdGePoint3d origin;
    double h, wf, rot;
    layout(origin, h, wf, rot);
    m_position = origin;
    m_height = h;
    m_widthFactor = wf;
    m_rotation = rot;
}

// Returns the corners of the text box in the order bottom start, bottom end, top start, top end,
// which is not a walk around the outline.
void OdDbText::getBoundingPoints(OdGePoint3dArray& points) const {
    points.clear();
    OdGePoint3d o;
    double h, wf, rot;
    layout(o, h, wf, rot);
    double w = OdGiTextMetric::width(displayedText(), h, wf);
    // The axes are rebuilt from the rotation that layout returned. textAxes would use the stored
    // rotation, which can differ for aligned and fitted text.
    OdGeVector3d d = ocsDirection(rot, m_normal), up = m_normal.normal().crossProduct(d);
    OdGeVector3d xAxis = m_mirrorX ? -d : d, yAxis = m_mirrorY ? -up : up;
    // Obliquing slants the box: its top edge moves along the baseline.
    OdGeVector3d slant = xAxis * (h * std::tan(m_oblique));
    points.append(o);
    points.append(o + xAxis * w);
    // With height 2 and an oblique angle of 45 degrees, both top corners move 2 along the
    // baseline.
    points.append(o + yAxis * h + slant);
    points.append(o + xAxis * w + yAxis * h + slant);
}

OdResult OdDbText::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    OdGePoint3dArray pts;
    getBoundingPoints(pts);
    for (const auto& p : pts) {
        ext.addPoint(p);
        // Thickness extrudes the box along the normal, so the far copy of each corner counts too.
        // A negative thickness extends the other way.
        if (m_thickness != 0.0) ext.addPoint(p + m_normal * m_thickness);
    }
    return eOk;
}

OdResult OdDbText::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    plane.set(m_position, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

// Transforms the two text axes as vectors, then reads the new rotation, mirror flags, height and
// width factor back from them.
OdResult OdDbText::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    OdGeVector3d xAxis, yAxis;
    textAxes(xAxis, yAxis);
    OdGeVector3d X = m * xAxis, Y = m * yAxis;
    // A collapsed axis has no direction and would break the divisions below. Returning here leaves
    // the text unchanged.
    if (X.isZeroLength() || Y.isZeroLength()) return eCannotScaleNonUniformly;
    OdGeVector3d n = transformNormal(m, m_normal);
    // Describe the transformed axes as a rotation and mirror flags of the
    // new plane, preferring a text that is not upside down.
    auto fit = [&](bool mirrorX, double& rotation, bool& mirrorY) {
        OdGeVector3d d = (mirrorX ? -X : X).normal();
        rotation = ocsAngle(d, n);
        OdGeVector3d up = n.crossProduct(d);
        // The transformed up axis pointing against normal x direction means that the text is
        // flipped vertically for this choice of direction.
        mirrorY = Y.dotProduct(up) < 0.0;
    };
    double rotA, rotB;
    bool mirYA, mirYB;
    fit(false, rotA, mirYA);
    fit(true, rotB, mirYB);
    // Reversing the direction also reverses up, so where the first fit needs a vertical flip the
    // second does not. With X = (1,0,0), Y = (0,-1,0) and n = (0,0,1), the first fit is upside
    // down; the second turns the direction to (-1,0,0) and needs just the backward flag.
    bool useB = mirYA && !mirYB;
    assertWriteEnabled();
    // Must be taken before m_normal is replaced, since the extrusion vector is built from the old
    // normal.
    OdGeVector3d thick = m * (m_normal * m_thickness);
    m_position = m * m_position;
    m_alignment = m * m_alignment;
    m_normal = n;
    // Projecting onto the new normal keeps the sign, so the thickness turns negative if the
    // extrusion now runs against the normal.
    m_thickness = thick.dotProduct(n);
    m_rotation = useB ? rotB : rotA;
    m_mirrorX = useB;
    m_mirrorY = useB ? mirYB : mirYA;
    double sx = X.length(), sy = Y.length();
    // Height follows the up axis and the width factor takes up the difference. With sx = 6 and sy
    // = 2, height 1 becomes 2 and factor 1 becomes 3, so the width, proportional to their product,
    // grows 6 times.
    m_height *= sy;
    m_widthFactor *= sx / sy;
    return eOk;
}

bool OdDbText::worldDraw(OdGiWorldDraw* wd) const {
    OdGePoint3d origin;
    double h, wf, rot;
    layout(origin, h, wf, rot);
    OdGiTextStyle style;
    if (m_style) giFromDbTextStyle(OdDbObjectId(m_style), style);
    // The text's own values are set after the style record is loaded, so that they override those
    // of the record.
    style.setTextSize(h);
    style.setXScale(wf);
    style.setObliquingAngle(m_oblique);
    style.setBackward(m_mirrorX);
    style.setUpsideDown(m_mirrorY);
    OdString s = displayedText();
    wd->geometry().text(origin, m_normal, ocsDirection(rot, m_normal), s.c_str(), s.getLength(), false, &style);
    return true;
}

void OdDbText::subSetDatabaseDefaults(OdDbDatabase* db, bool) {
    if (db) m_style = (OdDbStub*)db->getTEXTSTYLE();
}

void OdDbText::subCompleteReferences(OdDbDatabase* db) {
    // Replaces a style that is missing, has no object loaded or belongs to another database. The
    // database's current text style is tried first, then its standard one. The database must not
    // be null.
    if (!m_style || !m_style->object || m_style->db != db) {
        m_style = (OdDbStub*)db->getTEXTSTYLE();
        if (!m_style) m_style = (OdDbStub*)db->getTextStyleStandardId();
    }
}

// Writes the groups common to texts and attributes. Attributes pass false because they use 73 for
// the field length and write their vertical mode as 74 under their own subclass.
void OdDbText::dxfOutTextFields(OdDxfOut& out, bool withVerticalMode) const {
    out.subclass("AcDbText");
    if (m_thickness != 0.0) out.real(39, m_thickness);
    out.point(10, wcsToOcs(m_position, m_normal));
    out.real(40, m_height);
    out.str(1, m_text);
    if (m_rotation != 0.0) out.angle(50, normalizeAngle(m_rotation));
    if (m_widthFactor != 1.0) out.real(41, m_widthFactor);
    if (m_oblique != 0.0) out.angle(51, m_oblique);
    out.nameOr(7, m_style, "Standard");
    // Backward is bit 2 and upside down is bit 4, so a text with both writes 6.
    int gen = (m_mirrorX ? 2 : 0) | (m_mirrorY ? 4 : 0);
    if (gen) out.i16(71, gen);
    if (m_horzMode) out.i16(72, m_horzMode);
    if (!isDefaultAlignment()) out.point(11, wcsToOcs(m_alignment, m_normal));
    out.normal(m_normal);
    if (withVerticalMode) {
        out.subclass("AcDbText");
        if (m_vertMode) out.i16(73, m_vertMode);
    }
}

void OdDbText::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    dxfOutTextFields(out, true);
}

// Stores values as they arrive and leaves unknown groups to the entity. Points stay in plane
// coordinates here, because the normal they depend on may not have been read yet.
bool OdDbText::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 39: m_thickness = in.real(g); return true;
        case 10: m_position.x = in.real(g); return true;
        case 20: m_position.y = in.real(g); return true;
        case 30: m_position.z = in.real(g); return true;
        // Notes that an alignment point was present, which its coordinates alone could not tell
        // dxfInEnd.
        case 11: m_alignment.x = in.real(g); m_alignmentRead = true; return true;
        case 21: m_alignment.y = in.real(g); return true;
        case 31: m_alignment.z = in.real(g); return true;
        case 40: m_height = in.real(g); return true;
        case 1: m_text = in.str(g); return true;
        case 50: m_rotation = in.angle(g); return true;
        case 41: m_widthFactor = in.real(g); return true;
        case 51: m_oblique = in.angle(g); return true;
        case 7: m_style = in.textStyle(g); return true;
        case 71: {
            int f = in.i16(g);
            m_mirrorX = (f & 2) != 0;
            m_mirrorY = (f & 4) != 0;
            return true;
        }
        case 72: {
            int m = in.i16(g);
            // A mode outside 0 to 5 falls back to 0, left.
            m_horzMode = (OdInt8)(m >= 0 && m <= 5 ? m : 0);
            return true;
        }
        case 73: {
            int m = in.i16(g);
            m_vertMode = (OdInt8)(m >= 0 && m <= 3 ? m : 0);
            return true;
        }
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}

void OdDbText::dxfInEnd(OdDxfIn& in) {
    // Converted first, so that the fallback on the next line yields a world point as well.
    m_position = ocsToWcs(m_position, m_normal);
    m_alignment = m_alignmentRead ? ocsToWcs(m_alignment, m_normal) : m_position;
    m_alignmentRead = false;
    // Without a style group, the usual lookup is run on a made-up group naming Standard.
    if (!m_style) {
        OdDxfGroup g;
        g.value = "Standard";
        m_style = in.textStyle(g);
    }
}

// --- Attribute definition

void OdDbAttributeDefinition::setTag(const OdString& t) { assertWriteEnabled(); m_tag = t; }
void OdDbAttributeDefinition::setPrompt(const OdString& p) { assertWriteEnabled(); m_prompt = p; }
// Each of these setters changes one bit and keeps the others: clearing bit 1 in flags of 9 leaves
// 8.
void OdDbAttributeDefinition::setInvisible(bool v) { assertWriteEnabled(); m_flags = (OdInt16)(v ? m_flags | 1 : m_flags & ~1); }
void OdDbAttributeDefinition::setConstant(bool v) { assertWriteEnabled(); m_flags = (OdInt16)(v ? m_flags | 2 : m_flags & ~2); }
void OdDbAttributeDefinition::setVerifiable(bool v) { assertWriteEnabled(); m_flags = (OdInt16)(v ? m_flags | 4 : m_flags & ~4); }
void OdDbAttributeDefinition::setPreset(bool v) { assertWriteEnabled(); m_flags = (OdInt16)(v ? m_flags | 8 : m_flags & ~8); }
void OdDbAttributeDefinition::setFieldLength(int l) { assertWriteEnabled(); m_fieldLength = (OdInt16)l; }
void OdDbAttributeDefinition::setLockPositionInBlock(bool v) { assertWriteEnabled(); m_lockPosition = v; }

bool OdDbAttributeDefinition::worldDraw(OdGiWorldDraw* wd) const {
    // Invisibility alone does not hide a definition; it must be constant too.
    if (isConstant() && isInvisible()) return true;
    return OdDbText::worldDraw(wd);
}

void OdDbAttributeDefinition::dxfOutFields(OdDxfOut& out) const {
    // Calls the entity's writer directly, because the text's own would write group 73 as the
    // vertical mode.
    OdDbEntity::dxfOutFields(out);
    dxfOutTextFields(out, false);
    out.subclass("AcDbAttributeDefinition");
    out.str(3, m_prompt);
    out.str(2, m_tag);
    out.i16(70, m_flags);
    if (m_fieldLength) out.i16(73, m_fieldLength);
    if (verticalMode()) out.i16(74, verticalMode());
    if (m_lockPosition) out.i16(280, 1);
}

bool OdDbAttributeDefinition::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 3: m_prompt = in.str(g); return true;
        case 2: m_tag = in.str(g); return true;
        case 70: m_flags = (OdInt16)in.i16(g); return true;
        // Has to be caught before the text's reader, which would take 73 for the vertical mode.
        case 73: m_fieldLength = (OdInt16)in.i16(g); return true;
        case 74: {
            OdDxfGroup v = g;
            // Renumbering a copy of the group lets the text's reader store the vertical mode with
            // its range check.
            v.code = 73;
            return OdDbText::dxfInField(in, v);
        }
        case 280: m_lockPosition = in.i16(g) != 0; return true;
        default: return OdDbText::dxfInField(in, g);
    }
}

// --- Attribute

void OdDbAttribute::setTag(const OdString& t) { assertWriteEnabled(); m_tag = t; }
void OdDbAttribute::setInvisible(bool v) { assertWriteEnabled(); m_flags = (OdInt16)(v ? m_flags | 1 : m_flags & ~1); }
void OdDbAttribute::setFieldLength(int l) { assertWriteEnabled(); m_fieldLength = (OdInt16)l; }

// Makes this attribute an instance of the definition: properties, text and flags are copied in
// block coordinates, then moved by the block's transform. A null definition changes nothing.
void OdDbAttribute::setAttributeFromBlock(const OdDbAttributeDefinition* def, const OdGeMatrix3d& blockTransform) {
    if (!def) return;
    assertWriteEnabled();
    setPropertiesFrom(def);
    copyTextData(*def);
    m_tag = def->tag();
    m_flags = (OdInt16)((def->isInvisible() ? 1 : 0) | (def->isConstant() ? 2 : 0) | (def->isVerifiable() ? 4 : 0) |
                        (def->isPreset() ? 8 : 0));
    m_fieldLength = (OdInt16)def->fieldLength();
    m_lockPosition = def->lockPositionInBlock();
    // setXData merges by application, so applications that the attribute has and the definition
    // lacks keep their data.
    setXData(def->xData().get());
    // Comes last because copyTextData overwrites the geometry, which would discard an earlier
    // transform.
    transformBy(blockTransform);
}

// For an attribute whose fields are already set in block coordinates. Each call applies the
// transform again.
void OdDbAttribute::setAttributeFromBlock(const OdGeMatrix3d& blockTransform) { transformBy(blockTransform); }

bool OdDbAttribute::worldDraw(OdGiWorldDraw* wd) const {
    // Unlike a definition, an attribute is hidden by this flag alone.
    if (isInvisible()) return true;
    return OdDbText::worldDraw(wd);
}

void OdDbAttribute::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    dxfOutTextFields(out, false);
    out.subclass("AcDbAttribute");
    out.str(2, m_tag);
    out.i16(70, m_flags);
    if (m_fieldLength) out.i16(73, m_fieldLength);
    if (verticalMode()) out.i16(74, verticalMode());
    if (m_lockPosition) out.i16(280, 1);
}

bool OdDbAttribute::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 2: m_tag = in.str(g); return true;
        case 70: m_flags = (OdInt16)in.i16(g); return true;
        case 73: m_fieldLength = (OdInt16)in.i16(g); return true;
        // As in the definition, 74 carries the vertical mode, since 73 is the field length.
        case 74: {
            OdDxfGroup v = g;
            v.code = 73;
            return OdDbText::dxfInField(in, v);
        }
        case 280: m_lockPosition = in.i16(g) != 0; return true;
        default: return OdDbText::dxfInField(in, g);
    }
}
