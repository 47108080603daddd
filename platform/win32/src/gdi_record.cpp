// The recording of drawing calls: tests of a preview look at which lines,
// arcs and texts it asked for, with the arguments as given, rather than at
// pixels alone.
#include "gdi_internal.h"

#include <sstream>

namespace vaelmor::gdi {

std::string GdiCall::toString() const {
    std::ostringstream out;
    out << name << '(';
    for (size_t i = 0; i < args.size(); ++i) out << (i ? "," : "") << args[i];
    if (!text.empty()) out << (args.empty() ? "" : ",") << '"' << text << '"';
    out << ')';
    return out.str();
}

std::string GdiCallLog::text() const {
    std::string out;
    for (const GdiCall& c : calls_) out += c.toString() + "\n";
    return out;
}

std::vector<GdiCall> GdiCallLog::named(const std::string& name) const {
    std::vector<GdiCall> out;
    for (const GdiCall& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::shared_ptr<GdiCallLog> startRecording(HDC hdc) {
    auto log = std::make_shared<GdiCallLog>();
    recordInto(hdc, log);
    return log;
}

void recordInto(HDC hdc, std::shared_ptr<GdiCallLog> log) {
    if (detail::DeviceContext* dc = detail::findDC(hdc)) dc->log = std::move(log);
}

std::shared_ptr<GdiCallLog> recording(HDC hdc) {
    detail::DeviceContext* dc = detail::findDC(hdc);
    return dc ? dc->log : nullptr;
}

}  // namespace vaelmor::gdi

namespace vaelmor::gdi::detail {

void record(DeviceContext& dc, const char* name, std::initializer_list<long> args, std::string text) {
    if (!dc.log) return;
    dc.log->add(GdiCall{name, std::vector<long>(args), std::move(text)});
}

std::string describeObject(GdiObject* o) {
    std::string kind;
    switch (o->kind) {
    case Kind::Pen: kind = "pen"; break;
    case Kind::Brush: kind = "brush"; break;
    case Kind::Font: kind = std::string("font ") + static_cast<Font*>(o)->lf.lfFaceName; break;
    case Kind::Bitmap: kind = "bitmap"; break;
    case Kind::Region: kind = "region"; break;
    case Kind::Icon: kind = "icon"; break;
    }
    if (o->stockIndex >= 0 && o->stockIndex < 1000) kind = "stock " + std::to_string(o->stockIndex) + " " + kind;
    return kind;
}

std::vector<long> objectArgs(GdiObject* o) {
    switch (o->kind) {
    case Kind::Pen: {
        Pen* p = static_cast<Pen*>(o);
        return {p->style, p->width, (long)p->color};
    }
    case Kind::Brush: {
        Brush* b = static_cast<Brush*>(o);
        return {b->style, (long)b->color, b->hatch};
    }
    case Kind::Font: {
        const LOGFONTA& f = static_cast<Font*>(o)->lf;
        return {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight,
                f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet};
    }
    case Kind::Bitmap: {
        const PixelBuffer& pb = *static_cast<Bitmap*>(o)->pixels;
        return {pb.width, pb.height};
    }
    default: return {};
    }
}

}  // namespace vaelmor::gdi::detail
