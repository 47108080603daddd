// A PNG file read back for its pixels, so that tests can say what colour a
// picture has at a place and how much of a box is painted.
#pragma once

#include <string>
#include <vector>

class PngPixels {
public:
    // Empty (width 0) when the file is not a PNG.
    explicit PngPixels(const std::string& linuxPath);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0x00RRGGBB; white outside the picture.
    unsigned at(int x, int y) const;
    // The pixels of a box (corners included) that are not white.
    int painted(int x0, int y0, int x1, int y1) const;
    // The pixels of a box that show a colour: painted with it over the
    // white page, at least a third covered (lines are drawn smooth, so an
    // edge pixel is a blend of the colour and white).
    int showing(unsigned rgb, int x0, int y0, int x1, int y1) const;
    static bool shows(unsigned pixel, unsigned rgb);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned> pixels_;  // row by row from the top
};
