// The recording world draw: primitives with their traits, kept in order.
#include "vaelmor/recording_world_draw.h"

#include <algorithm>
#include <cmath>

#include "GiTextMetric.h"
#include "GiTextStyle.h"

namespace vaelmor::render {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

OdGeVector3d unitOr(const OdGeVector3d& v, const OdGeVector3d& fallback) {
    double n = v.length();
    return n > 1e-12 ? v / n : fallback;
}

// The counter-clockwise angle about normal from a to b, in [0, 2pi).
double angleAbout(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeVector3d& normal) {
    double angle = std::atan2(normal.dotProduct(a.crossProduct(b)), a.dotProduct(b));
    return angle < 0 ? angle + kTwoPi : angle;
}

OdGePoint3d pointOnArc(const RecordedPrimitive& p, double t) {
    OdGeVector3d side = p.normal.crossProduct(p.startVector);
    return p.center + (p.startVector * std::cos(t) + side * std::sin(t)) * p.radius;
}

}  // namespace

class RecordingWorldDraw::Traits : public OdGiSubEntityTraits {
public:
    explicit Traits(RecordingWorldDraw& owner) : owner_(owner) {}
    void addRef() override {}
    void release() override {}

    void setColor(OdUInt16 colorIndex) override {
        color_ = colorIndex;
        trueColor_ = false;
    }
    // A colour of the index table (or by layer, by block) set through its
    // true-colour form is still that index.
    void setTrueColor(const OdCmEntityColor& color) override {
        setColor(color.colorIndex());
        if (!color.isByColor()) return;
        trueColor_ = true;
        rgb_ = color.rgb();
    }
    void setLayer(OdDbStub* layerId) override { layer_ = layerId; }
    void setLineType(OdDbStub* linetypeId) override { linetype_ = linetypeId; }
    void setLineWeight(OdDb::LineWeight lineWeight) override { lineWeight_ = lineWeight; }
    void setLineTypeScale(double scale) override { linetypeScale_ = scale; }
    void setFillType(OdGiFillType fillType) override { fill_ = fillType; }

    OdUInt16 color() const override { return color_; }
    OdCmEntityColor trueColor() const override {
        OdCmEntityColor c;
        if (trueColor_) c.setRGB((OdUInt8)(rgb_ >> 16), (OdUInt8)(rgb_ >> 8), (OdUInt8)rgb_);
        else c.setColorIndex(color_);
        return c;
    }
    OdDbStub* layer() const override { return layer_; }
    OdDbStub* lineType() const override { return linetype_; }
    OdDb::LineWeight lineWeight() const override { return lineWeight_; }
    double lineTypeScale() const override { return linetypeScale_; }
    OdGiFillType fillType() const override { return fill_; }

    RecordedTraits resolved() const {
        RecordedTraits t;
        t.color = color_;
        if (color_ == 256) t.color = owner_.layerColor ? owner_.layerColor(layer_) : 7;
        // A colour "by block" outside any block draws as the default.
        if (t.color == 0 || t.color > 255) t.color = 7;
        t.trueColor = trueColor_;
        t.rgb = trueColor_ ? rgb_ : 0;
        t.lineWeight = lineWeight_;
        if (lineWeight_ == OdDb::kLnWtByLayer)
            t.lineWeight = owner_.layerLineWeight ? owner_.layerLineWeight(layer_) : OdDb::kLnWtByLwDefault;
        t.fill = fill_;
        return t;
    }

private:
    RecordingWorldDraw& owner_;
    OdUInt16 color_ = 7;
    bool trueColor_ = false;
    OdUInt32 rgb_ = 0;
    OdDbStub* layer_ = nullptr;
    OdDbStub* linetype_ = nullptr;
    OdDb::LineWeight lineWeight_ = OdDb::kLnWtByLwDefault;
    double linetypeScale_ = 1.0;
    OdGiFillType fill_ = kOdGiFillNever;
};

class RecordingWorldDraw::Geometry : public OdGiWorldGeometry {
public:
    explicit Geometry(RecordingWorldDraw& owner) : owner_(owner) {}

    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override {
        RecordedPrimitive p = start(RecordedPrimitive::Circle);
        p.center = center;
        p.radius = std::fabs(radius);
        p.normal = unitOr(normal, OdGeVector3d(0, 0, 1));
        p.startVector = unitOr(p.normal.perpVector(), OdGeVector3d(1, 0, 0));
        p.sweep = kTwoPi;
        owner_.primitives_.push_back(p);
    }

    void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override {
        OdGePoint3d center;
        OdGeVector3d normal;
        if (!circumcentre(a, b, c, center, normal)) {
            OdGePoint3d pts[3] = {a, b, c};
            polyline(3, pts, nullptr, -1);
            return;
        }
        circle(center, center.distanceTo(a), normal);
    }

    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweepAngle, OdGiArcType) override {
        RecordedPrimitive p = start(RecordedPrimitive::Arc);
        p.center = center;
        p.radius = std::fabs(radius);
        p.normal = unitOr(normal, OdGeVector3d(0, 0, 1));
        p.startVector = unitOr(startVector, OdGeVector3d(1, 0, 0));
        p.sweep = sweepAngle;
        if (p.sweep < 0) {
            // The same arc drawn from its other end.
            p.startVector = unitOr(OdGeVector3d(p.startVector).rotateBy(p.sweep, p.normal), OdGeVector3d(1, 0, 0));
            p.sweep = -p.sweep;
        }
        owner_.primitives_.push_back(p);
    }

    void circularArc(const OdGePoint3d& s, const OdGePoint3d& m, const OdGePoint3d& e, OdGiArcType) override {
        OdGePoint3d center;
        OdGeVector3d normal;
        if (!circumcentre(s, m, e, center, normal)) {
            OdGePoint3d pts[3] = {s, m, e};
            polyline(3, pts, nullptr, -1);
            return;
        }
        RecordedPrimitive p = start(RecordedPrimitive::Arc);
        p.center = center;
        p.radius = center.distanceTo(s);
        p.normal = normal;
        p.startVector = unitOr(s - center, OdGeVector3d(1, 0, 0));
        p.sweep = angleAbout(s - center, e - center, normal);
        owner_.primitives_.push_back(p);
    }

    void polyline(OdInt32 n, const OdGePoint3d* vertices, const OdGeVector3d*, OdGsMarker) override {
        if (n <= 0 || !vertices) return;
        RecordedPrimitive p = start(RecordedPrimitive::Polyline);
        p.points.assign(vertices, vertices + n);
        owner_.primitives_.push_back(p);
    }

    void polygon(OdInt32 n, const OdGePoint3d* vertices) override {
        if (n <= 0 || !vertices) return;
        RecordedPrimitive p = start(RecordedPrimitive::Polygon);
        p.points.assign(vertices, vertices + n);
        owner_.primitives_.push_back(p);
    }

    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              double height, double width, double oblique, const OdString& msg) override {
        RecordedPrimitive p = start(RecordedPrimitive::Text);
        p.position = position;
        p.normal = unitOr(normal, OdGeVector3d(0, 0, 1));
        p.direction = unitOr(direction, OdGeVector3d(1, 0, 0));
        p.height = height;
        p.widthFactor = width > 0 ? width : 1.0;
        p.oblique = oblique;
        p.text = msg;
        owner_.primitives_.push_back(p);
    }

    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* msg, OdInt32 length, bool, const OdGiTextStyle* style) override {
        if (!msg) return;
        OdString s = length < 0 ? OdString(msg) : OdString(msg, length);
        RecordedPrimitive p = start(RecordedPrimitive::Text);
        p.position = position;
        p.normal = unitOr(normal, OdGeVector3d(0, 0, 1));
        p.direction = unitOr(direction, OdGeVector3d(1, 0, 0));
        p.height = style ? style->textSize() : 1.0;
        p.widthFactor = style && style->xScale() > 0 ? style->xScale() : 1.0;
        p.oblique = style ? style->obliquingAngle() : 0.0;
        p.backward = style && style->isBackward();
        p.upsideDown = style && style->isUpsideDown();
        p.text = s;
        owner_.primitives_.push_back(p);
    }

    // Unbounded lines have no place in a picture of the drawing's extents.
    void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
    void ray(const OdGePoint3d&, const OdGePoint3d&) override {}

private:
    RecordedPrimitive start(RecordedPrimitive::Kind kind) const {
        RecordedPrimitive p;
        p.kind = kind;
        p.traits = owner_.currentTraits();
        return p;
    }

    static bool circumcentre(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                             OdGePoint3d& center, OdGeVector3d& normal) {
        OdGeVector3d ab = b - a, ac = c - a;
        OdGeVector3d n = ab.crossProduct(ac);
        double n2 = n.lengthSqrd();
        if (n2 < 1e-20 * std::max(1.0, ab.lengthSqrd() * ac.lengthSqrd())) return false;
        OdGeVector3d toCentre = (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2.0 * n2);
        center = a + toCentre;
        normal = n / std::sqrt(n2);
        return true;
    }

    RecordingWorldDraw& owner_;
};

RecordingWorldDraw::RecordingWorldDraw() : geometry_(new Geometry(*this)), traits_(new Traits(*this)) {
    // Lives on the stack or as a member: no smart pointer owns it.
    m_nRefCounter = 1;
}

RecordingWorldDraw::~RecordingWorldDraw() {
    delete geometry_;
    delete traits_;
}

OdGiWorldGeometry& RecordingWorldDraw::geometry() const { return *geometry_; }
OdGiSubEntityTraits& RecordingWorldDraw::subEntityTraits() const { return *traits_; }
RecordedTraits RecordingWorldDraw::currentTraits() const { return traits_->resolved(); }

void RecordingWorldDraw::replay(OdGiWorldDraw& target) const {
    OdGiSubEntityTraits& traits = target.subEntityTraits();
    OdGiWorldGeometry& g = target.geometry();
    for (const auto& p : primitives_) {
        if (p.traits.trueColor)
            traits.setTrueColor(OdCmEntityColor((OdUInt8)(p.traits.rgb >> 16), (OdUInt8)(p.traits.rgb >> 8),
                                                (OdUInt8)p.traits.rgb));
        else
            traits.setColor(p.traits.color);
        traits.setLineWeight(p.traits.lineWeight);
        traits.setFillType(p.traits.fill);
        switch (p.kind) {
        case RecordedPrimitive::Polyline: g.polyline((OdInt32)p.points.size(), p.points.data()); break;
        case RecordedPrimitive::Polygon: g.polygon((OdInt32)p.points.size(), p.points.data()); break;
        case RecordedPrimitive::Circle: g.circle(p.center, p.radius, p.normal); break;
        case RecordedPrimitive::Arc: g.circularArc(p.center, p.radius, p.normal, p.startVector, p.sweep); break;
        case RecordedPrimitive::Text: {
            OdGiTextStyle style;
            style.setTextSize(p.height);
            style.setXScale(p.widthFactor);
            style.setObliquingAngle(p.oblique);
            style.setBackward(p.backward);
            style.setUpsideDown(p.upsideDown);
            g.text(p.position, p.normal, p.direction, p.text.c_str(), p.text.getLength(), true, &style);
            break;
        }
        }
    }
}

void textCorners(const RecordedPrimitive& t, OdGePoint3d corners[4]) {
    OdGiTextMetric::boxCorners(t.position, t.direction, t.normal, t.text, t.height, t.widthFactor, t.oblique,
                               t.backward, t.upsideDown, corners);
}

std::vector<std::vector<OdGePoint3d>> RecordingWorldDraw::outlines(double chord) const {
    std::vector<std::vector<OdGePoint3d>> out;
    if (!(chord > 0)) chord = 1.0;
    for (const auto& p : primitives_) {
        std::vector<OdGePoint3d> chain;
        switch (p.kind) {
        case RecordedPrimitive::Polyline: chain = p.points; break;
        case RecordedPrimitive::Polygon:
            chain = p.points;
            if (!chain.empty()) chain.push_back(chain.front());
            break;
        case RecordedPrimitive::Circle:
        case RecordedPrimitive::Arc: {
            double length = p.radius * p.sweep;
            int n = (int)std::ceil(length / chord);
            n = std::clamp(n, 8, 720);
            for (int i = 0; i <= n; ++i) chain.push_back(pointOnArc(p, p.sweep * i / n));
            break;
        }
        case RecordedPrimitive::Text: {
            OdGePoint3d c[4];
            textCorners(p, c);
            chain.assign(c, c + 4);
            chain.push_back(c[0]);
            break;
        }
        }
        out.push_back(std::move(chain));
    }
    return out;
}

OdGeExtents3d RecordingWorldDraw::extents() const {
    OdGeExtents3d box;
    bool any = false;
    auto add = [&](const OdGePoint3d& pt) {
        if (!any) box.set(pt, pt);
        else box.addPoint(pt);
        any = true;
    };
    for (const auto& p : primitives_) {
        switch (p.kind) {
        case RecordedPrimitive::Circle:
        case RecordedPrimitive::Arc: {
            int n = 64;
            for (int i = 0; i <= n; ++i) add(pointOnArc(p, p.sweep * i / n));
            break;
        }
        case RecordedPrimitive::Text: {
            OdGePoint3d c[4];
            textCorners(p, c);
            for (auto& pt : c) add(pt);
            break;
        }
        default:
            for (const auto& pt : p.points) add(pt);
        }
    }
    return box;
}

}  // namespace vaelmor::render
