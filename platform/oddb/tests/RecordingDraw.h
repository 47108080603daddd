// A world draw that records what entities draw, for the tests.
#pragma once

#include <string>
#include <vector>

#include "OdDbAll.h"

// Takes the place of a display: worldDraw calls the drawing methods, and each call becomes one
// RecordedPrimitive that a test can count and inspect. Traits last until they are set again, and
// add copies the colour and fill of that moment into the record. What radius holds depends on the
// call: a circle's radius, the sweep of an arc given by its centre, or the size of styled text.
struct RecordedPrimitive {
    std::string kind;                 // "circle", "arc", "polyline", "polygon", "text"
    std::vector<OdGePoint3d> points;  // vertices, or the centre of a circle
    double radius = 0.0;
    OdString text;
    OdUInt16 color = 0;
    OdGiFillType fill = kOdGiFillNever;
};

// One object is the world draw, its geometry and its traits, so a trait set through one interface
// is seen by the drawing calls of another.
class RecordingDraw : public OdGiWorldDraw, public OdGiWorldGeometry, public OdGiSubEntityTraits {
public:
    std::vector<RecordedPrimitive> primitives;

    OdGiWorldGeometry& geometry() const override { return const_cast<RecordingDraw&>(*this); }
    OdGiSubEntityTraits& subEntityTraits() const override { return const_cast<RecordingDraw&>(*this); }

    void circle(const OdGePoint3d& c, double r, const OdGeVector3d&) override { add("circle", {c}).radius = r; }
    void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override { add("circle", {a, b, c}); }
    void circularArc(const OdGePoint3d& c, double r, const OdGeVector3d&, const OdGeVector3d& start, double sweep,
                     OdGiArcType) override {
        // The start vector counts only as a direction. With centre (100,50), radius 10 and start
        // (2,0) the first point is (110,50); the centre follows it.
        OdGeVector3d s = start.normal() * r;
        add("arc", {c + s, c}).radius = sweep;
    }
    void circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType) override {
        add("arc", {a, b, c});
    }
    void polyline(OdInt32 n, const OdGePoint3d* v, const OdGeVector3d*, OdGsMarker) override {
        add("polyline", std::vector<OdGePoint3d>(v, v + n));
    }
    void polygon(OdInt32 n, const OdGePoint3d* v) override { add("polygon", std::vector<OdGePoint3d>(v, v + n)); }
    void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
              const OdString& msg) override {
        add("text", {p}).text = msg;
    }
    void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d& dir, const OdChar* msg, OdInt32 n, bool,
              const OdGiTextStyle* style) override {
        // The second point is the first moved by dir, so the text's direction can be worked out
        // from the record.
        RecordedPrimitive& r = add("text", {p, p + dir});
        r.text = OdString(msg, n);
        r.radius = style ? style->textSize() : 0.0;
    }
    void xline(const OdGePoint3d& a, const OdGePoint3d& b) override { add("xline", {a, b}); }
    void ray(const OdGePoint3d& a, const OdGePoint3d& b) override { add("ray", {a, b}); }

    void setColor(OdUInt16 c) override { m_color = c; }
    // Only the colour index is kept, and trueColor builds its answer from that.
    void setTrueColor(const OdCmEntityColor& c) override { m_color = c.colorIndex(); }
    void setLayer(OdDbStub* l) override { m_layer = l; }
    void setLineType(OdDbStub* l) override { m_linetype = l; }
    void setLineWeight(OdDb::LineWeight w) override { m_weight = w; }
    void setLineTypeScale(double s) override { m_ltscale = s; }
    void setFillType(OdGiFillType f) override { m_fill = f; }
    OdUInt16 color() const override { return m_color; }
    OdCmEntityColor trueColor() const override { OdCmEntityColor c; c.setColorIndex(m_color); return c; }
    OdDbStub* layer() const override { return m_layer; }
    OdDbStub* lineType() const override { return m_linetype; }
    OdDb::LineWeight lineWeight() const override { return m_weight; }
    double lineTypeScale() const override { return m_ltscale; }
    OdGiFillType fillType() const override { return m_fill; }

    // Counting does nothing, so a test can keep the object on the stack and no release deletes it.
    void addRef() override {}
    void release() override {}

private:
    // The reference is good only until the next primitive is added, which may move the vector's
    // contents. Callers use it at once to fill in radius or text.
    RecordedPrimitive& add(const char* kind, std::vector<OdGePoint3d> pts) {
        primitives.push_back(RecordedPrimitive{kind, std::move(pts), 0.0, OdString(), m_color, m_fill});
        return primitives.back();
    }

    OdUInt16 m_color = 7;
    OdDbStub* m_layer = nullptr;
    OdDbStub* m_linetype = nullptr;
    OdDb::LineWeight m_weight = OdDb::kLnWtByLayer;
    double m_ltscale = 1.0;
    OdGiFillType m_fill = kOdGiFillNever;
};
