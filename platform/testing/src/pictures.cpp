// What a test can tell of a picture without a person looking at it.
#include "vaelmor/testing.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>

namespace vaelmor::testing {

// Cairo hands back an error surface, not null, when it cannot load the file, so the status decides
// and one destroy serves both outcomes. The count starts at 0 only once the picture has loaded,
// which keeps an all-white page (0) apart from no picture (-1).
long inkOf(const std::string& png) {
    cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
    long ink = -1;
    if (cairo_surface_status(page) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(page);
        const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
        const int stride = cairo_image_surface_get_stride(page);
        const unsigned char* data = cairo_image_surface_get_data(page);
        const bool alpha = cairo_image_surface_get_format(page) == CAIRO_FORMAT_ARGB32;
        ink = 0;
        for (int y = 0; y < h; ++y) {
            // Rows lie stride bytes apart, which may be more than w * 4, so each row is found from
            // the byte pointer.
            const auto* row = reinterpret_cast<const unsigned*>(data + (size_t)y * (size_t)stride);
            for (int x = 0; x < w; ++x) {
                // Transparent counts as paper, as white does.
                if (alpha && (row[x] >> 24) == 0) continue;
                // Colours are stored multiplied by their alpha: half-transparent white is
                // 0x80808080 and so counts as ink.
                ink += (row[x] & 0xFFFFFF) != 0xFFFFFF;
            }
        }
    }
    cairo_surface_destroy(page);
    return ink;
}

// On false, width and height keep the caller's values.
bool pictureSize(const std::string& png, int& width, int& height) {
    cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
    const bool ok = cairo_surface_status(page) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        width = cairo_image_surface_get_width(page);
        height = cairo_image_surface_get_height(page);
    }
    cairo_surface_destroy(page);
    return ok;
}

// The checks do not stop the function: when the tool leaves no picture, ink is -1 and fails the
// minimum as well.
long expectLibreCadPicture(const std::string& dxf, const std::string& png, long minimumInk) {
    const std::string tool = requireTool("dxf-to-png");
    if (tool.empty()) return -1;
    std::string out;
    EXPECT_EQ(runCommand(tool + " '" + dxf + "' '" + png + "'", &out), 0) << dxf << "\n" << out;
    const long ink = inkOf(png);
    EXPECT_GE(ink, minimumInk) << "LibreCAD's picture of " << dxf << " is blank or missing: " << png;
    printf("LibreCAD's picture: %s\n", png.c_str());
    return ink;
}

}  // namespace vaelmor::testing
