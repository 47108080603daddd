// Painting recorded primitives with cairo into a PNG file.
#include "vaelmor/picture.h"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CmColor.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbEntity.h"
#include "DbLayerTableRecord.h"
#include "vaelmor/codepage.h"

namespace vaelmor::render {

namespace {

constexpr const char* kCjkFont = "WenQuanYi Micro Hei";

// World to pixel: plan view, y up.
struct ViewTransform {
    double scale = 1.0;
    double worldX = 0.0, worldY = 0.0;  // world point at the picture's centre
    double width = 0.0, height = 0.0;   // pixels

    double x(const OdGePoint3d& p) const { return width / 2 + (p.x - worldX) * scale; }
    double y(const OdGePoint3d& p) const { return height / 2 - (p.y - worldY) * scale; }
};

ViewTransform fit(const OdGeExtents3d& box, const PictureOptions& o) {
    ViewTransform t;
    t.width = o.width;
    t.height = o.height;
    if (!box.isValidExtents()) return t;
    double w = box.maxPoint().x - box.minPoint().x;
    double h = box.maxPoint().y - box.minPoint().y;
    double usableW = o.width * (1 - 2 * o.margin), usableH = o.height * (1 - 2 * o.margin);
    double sx = w > 1e-9 ? usableW / w : 0, sy = h > 1e-9 ? usableH / h : 0;
    t.scale = (sx > 0 && sy > 0) ? std::min(sx, sy) : std::max(sx, sy);
    if (!(t.scale > 0)) t.scale = 1.0;
    t.worldX = (box.minPoint().x + box.maxPoint().x) / 2;
    t.worldY = (box.minPoint().y + box.maxPoint().y) / 2;
    return t;
}

void setRgb(cairo_t* cr, unsigned rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void setColour(cairo_t* cr, const RecordedTraits& traits) {
    setRgb(cr, traits.trueColor ? pageColourOfRgb(traits.rgb) : pageColour(traits.color));
}

void paintChain(cairo_t* cr, const ViewTransform& t, const std::vector<OdGePoint3d>& pts, bool close) {
    if (pts.empty()) return;
    cairo_move_to(cr, t.x(pts[0]), t.y(pts[0]));
    if (pts.size() == 1) {
        // A dot: a zero-length line shows with a round cap.
        cairo_line_to(cr, t.x(pts[0]), t.y(pts[0]));
    }
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, t.x(pts[i]), t.y(pts[i]));
    if (close) cairo_close_path(cr);
}

// Each character at the place the font metric model gives it: a byte of GBK
// advances half a height, so a Chinese character is one height wide.
void paintText(cairo_t* cr, const ViewTransform& t, const RecordedPrimitive& p) {
    double h = p.height * t.scale;
    if (!(h >= 0.5) || p.text.isEmpty()) return;
    double angle = std::atan2(p.direction.y, p.direction.x);
    cairo_save(cr);
    cairo_translate(cr, t.x(p.position), t.y(p.position));
    cairo_rotate(cr, -angle);
    cairo_select_font_face(cr, kCjkFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t m;
    // A text drawn backward is the mirror image of the plain text, its
    // slant mirrored too.
    double mirror = p.backward ? -1 : 1;
    cairo_matrix_init(&m, h * p.widthFactor * mirror, 0, -std::tan(p.oblique) * h * mirror,
                      h * (p.upsideDown ? -1 : 1), 0, 0);
    cairo_set_font_matrix(cr, &m);
    double advance = 0.5 * h * p.widthFactor * (p.backward ? -1 : 1);
    double pen = 0;
    for (int i = 0; i < p.text.getLength(); ++i) {
        OdChar ch = p.text.getAt(i);
        std::wstring one(1, ch);
        std::string gbk = wideToGbk(one);
        int bytes = gbk.empty() ? 1 : (int)gbk.size();
        if (ch != L' ') {
            std::string utf8 = gbkToUtf8(gbk);
            cairo_move_to(cr, pen, 0);
            cairo_show_text(cr, utf8.c_str());
        }
        pen += advance * bytes;
    }
    cairo_restore(cr);
}

void paint(cairo_t* cr, const ViewTransform& t, const RecordedPrimitive& p) {
    setColour(cr, p.traits);
    cairo_set_line_width(cr, lineWidthPixels(p.traits.lineWeight));
    switch (p.kind) {
    case RecordedPrimitive::Polyline:
        paintChain(cr, t, p.points, false);
        cairo_stroke(cr);
        break;
    case RecordedPrimitive::Polygon:
        paintChain(cr, t, p.points, true);
        if (p.traits.fill == kOdGiFillAlways) {
            // An area of a true colour is that colour, however light (the
            // brightest cells of an illuminance map are near white); only
            // a line of it would vanish on the page.
            // Its outline is of the same colour, so that it keeps its size.
            if (p.traits.trueColor) setRgb(cr, p.traits.rgb & 0xFFFFFF);
            cairo_fill_preserve(cr);
        }
        cairo_stroke(cr);
        break;
    case RecordedPrimitive::Circle:
    case RecordedPrimitive::Arc: {
        RecordingWorldDraw one;
        one.add(p);
        double chord = std::max(0.5 / t.scale, 1e-9);
        auto chains = one.outlines(chord);
        if (!chains.empty()) {
            paintChain(cr, t, chains[0], p.kind == RecordedPrimitive::Circle);
            cairo_stroke(cr);
        }
        break;
    }
    case RecordedPrimitive::Text:
        paintText(cr, t, p);
        break;
    }
}

}  // namespace

unsigned pageColour(int index) {
    if (index == 7 || index <= 0 || index > 255) return 0x000000;
    return pageColourOfRgb(OdCmEntityColor::lookUpRGB((OdUInt16)index));
}

unsigned pageColourOfRgb(unsigned rgb) {
    rgb &= 0xFFFFFF;
    double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    // Colours that would vanish on the white page are darkened.
    double light = 0.299 * r + 0.587 * g + 0.114 * b;
    if (light > 0.85) {
        r *= 0.55;
        g *= 0.55;
        b *= 0.55;
        rgb = ((unsigned)(r * 255) << 16) | ((unsigned)(g * 255) << 8) | (unsigned)(b * 255);
    }
    return rgb;
}

double lineWidthPixels(OdDb::LineWeight weight) {
    if (weight < 0) return 1.0;
    // At 96 pixels per inch; the thinnest weights still show.
    return std::max(1.0, (int)weight / 100.0 * 96.0 / 25.4);
}

void attachLayerTraits(RecordingWorldDraw& r) {
    r.layerColor = [](OdDbStub* layer) -> OdUInt16 {
        OdDbObjectId id(layer);
        if (id.isNull() || !id.isValid()) return 7;
        OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(id.openObject().get());
        return record.isNull() ? (OdUInt16)7 : record->colorIndex();
    };
    r.layerLineWeight = [](OdDbStub* layer) -> OdDb::LineWeight {
        OdDbObjectId id(layer);
        if (id.isNull() || !id.isValid()) return OdDb::kLnWtByLwDefault;
        OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(id.openObject().get());
        return record.isNull() ? OdDb::kLnWtByLwDefault : record->lineWeight();
    };
}

void recordEntity(const OdDbEntity* entity, RecordingWorldDraw& into) {
    if (!entity || entity->visibility() != OdDb::kVisible) return;
    entity->setAttributes(&into.subEntityTraits());
    entity->worldDraw(&into);
}

bool isShown(const OdDbEntity* entity) {
    if (!entity || entity->visibility() != OdDb::kVisible) return false;
    OdDbObjectId layerId = entity->layerId();
    if (layerId.isNull() || !layerId.isValid()) return true;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId.openObject().get());
    return layer.isNull() || !(layer->isOff() || layer->isFrozen());
}

void recordDrawing(OdDbDatabase* database, RecordingWorldDraw& into) {
    if (!database) return;
    if (!into.layerColor) attachLayerTraits(into);
    // Points of a size relative to the view take it from the drawing's
    // extents (a picture shows the whole drawing), which must be current.
    if (database->getPDSIZE() <= 0.0 && (database->getPDMODE() & ~1) != 0) database->updateExt();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject().get());
    if (space.isNull()) return;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        if (isShown(entity.get())) recordEntity(entity.get(), into);
    }
}

bool writePng(const std::vector<const RecordingWorldDraw*>& layers, const std::string& linuxPath,
              const PictureOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0 || options.width > 20000 || options.height > 20000) {
        error = "the picture size is out of range";
        return false;
    }
    OdGeExtents3d box;
    bool any = false;
    if (options.useWindow) {
        box = options.window;
        any = box.isValidExtents();
    } else {
        for (const auto* layer : layers) {
            if (!layer || layer->empty()) continue;
            OdGeExtents3d e = layer->extents();
            if (!e.isValidExtents()) continue;
            if (!any) box = e;
            else box.addExt(e);
            any = true;
        }
    }
    ViewTransform t = any ? fit(box, options) : ViewTransform{1.0, 0, 0, (double)options.width, (double)options.height};

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, options.width, options.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto* layer : layers)
        if (layer)
            for (const auto& p : layer->primitives()) paint(cr, t, p);
    cairo_destroy(cr);

    std::string temp = linuxPath + ".tmp-" + std::to_string(getpid());
    cairo_status_t status = cairo_surface_write_to_png(surface, temp.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::remove(temp.c_str());
        error = std::string("cannot write ") + linuxPath + ": " + cairo_status_to_string(status);
        return false;
    }
    if (std::rename(temp.c_str(), linuxPath.c_str()) != 0) {
        error = "cannot write " + linuxPath + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace vaelmor::render
