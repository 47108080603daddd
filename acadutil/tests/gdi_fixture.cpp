// GDI fixtures of acadutil's tests.
#include "gdi_fixture.h"

#include "vaelmor/testing.h"

namespace acadutiltest {

// Lets tests check drawing by the GDI calls made and by the picture they leave. RecordedDC records
// on a surface of its own; WindowPicture swaps the window hooks, so that window device contexts
// open over one shared bitmap and log. Those are file-wide, so only one WindowPicture may live at
// a time.
RecordedDC::RecordedDC(int width, int height) : hdc_(vaelmor::gdi::createSurfaceDC(width, height)) {
    log_ = vaelmor::gdi::startRecording(hdc_);
    dc_.Attach(hdc_);
}

RecordedDC::~RecordedDC() {
    // An attached CDC deletes its handle when destroyed, so without this the context would be
    // deleted twice.
    dc_.Detach();
    DeleteDC(hdc_);
}

std::string calls(const std::vector<vaelmor::gdi::GdiCall>& list) {
    std::string out;
    for (const vaelmor::gdi::GdiCall& c : list) out += c.toString() + " ";
    return out;
}

namespace {

// File-wide because the hooks are plain functions that are given no object.
HBITMAP picture = nullptr;
std::shared_ptr<vaelmor::gdi::GdiCallLog> pictureLog;
vaelmor::gdi::WindowDCHooks windowLayerHooks{};  // put back when the picture goes

HDC windowDC(HWND) {
    HDC dc = vaelmor::gdi::createBitmapDC(picture);
    vaelmor::gdi::recordInto(dc, pictureLog);
    return dc;
}

int releaseWindowDC(HWND, HDC dc) { return DeleteDC(dc) ? 1 : 0; }

}  // namespace

WindowPicture::WindowPicture(int width, int height, COLORREF fill) {
    HDC screen = GetDC(nullptr);
    picture = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HDC painter = vaelmor::gdi::createBitmapDC(picture);
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(painter, &all, brush);
    DeleteObject(brush);
    DeleteDC(painter);
    // Created after the background is filled, so the fill is not among the recorded calls.
    pictureLog = std::make_shared<vaelmor::gdi::GdiCallLog>();
    windowLayerHooks = vaelmor::gdi::windowDCHooks();
    static const vaelmor::gdi::WindowDCHooks hooks{windowDC, nullptr, releaseWindowDC, nullptr, nullptr, nullptr};
    vaelmor::gdi::setWindowDCHooks(&hooks);
}

WindowPicture::~WindowPicture() {
    // The hooks go back first, so no window opens a context over a deleted bitmap.
    vaelmor::gdi::setWindowDCHooks(&windowLayerHooks);
    DeleteObject(picture);
    picture = nullptr;
}

std::vector<vaelmor::gdi::GdiCall> WindowPicture::named(const char* name) const { return pictureLog->named(name); }

void WindowPicture::clear() { pictureLog->clear(); }

std::string WindowPicture::save(const std::string& name) const {
    std::string path = vaelmor::testing::makeTempDir("pictures") + name;
    return vaelmor::gdi::writePng(picture, path) ? path : "";
}

}  // namespace acadutiltest
