// The pixel pen: strokes with both ends, kept inside the cell they are
// drawn in, so that the pictures of a strip never run into each other.
#include <gtest/gtest.h>

#include "vaelmor/afx/pixelpen.h"

using vaelmor::afx::blankPicture;
using vaelmor::afx::ImageResource;
using vaelmor::afx::PixelPen;

namespace {

const uint32_t kGround = 0xFFD4D0C8, kInk = 0xFF202020;

uint32_t at(const ImageResource& image, int x, int y) { return image.argb[(size_t)(y * image.width + x)]; }

int inked(const ImageResource& image) {
    int n = 0;
    for (uint32_t p : image.argb) n += p == kInk;
    return n;
}

}  // namespace

TEST(PixelPen, ABlankPictureIsAllGround) {
    ImageResource image = blankPicture(7u, 5, 3, kGround);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    ASSERT_EQ(image.argb.size(), 15u);
    EXPECT_EQ(inked(image), 0);
    EXPECT_EQ(image.argb[14], kGround);
}

TEST(PixelPen, AStrokeHasBothEndsAndOnePixelAColumn) {
    ImageResource image = blankPicture(1u, 10, 10, kGround);
    PixelPen pen(image);
    pen.line(1, 2, 8, 5, kInk);
    EXPECT_EQ(at(image, 1, 2), kInk);
    EXPECT_EQ(at(image, 8, 5), kInk);
    EXPECT_EQ(inked(image), 8) << "a flat stroke: one pixel in each of its 8 columns";
    ImageResource down = blankPicture(1u, 10, 10, kGround);
    PixelPen(down).line(3, 9, 3, 0, kInk);
    EXPECT_EQ(inked(down), 10);
}

TEST(PixelPen, ACellKeepsItsStrokesToItself) {
    ImageResource strip = blankPicture(2u, 20, 4, kGround);
    PixelPen pen(strip, 0, 10);
    pen.line(0, 1, 15, 1, kInk);  // runs past the first cell's edge
    EXPECT_EQ(at(strip, 9, 1), kInk);
    EXPECT_EQ(at(strip, 10, 1), kGround);
    pen.setCell(10, 10);
    pen.dot(0, 0, kInk);
    pen.dot(-1, 0, kInk);
    pen.dot(0, 4, kInk);
    EXPECT_EQ(at(strip, 10, 0), kInk);
    EXPECT_EQ(at(strip, 9, 0), kGround);
    EXPECT_EQ(inked(strip), 11);
}

TEST(PixelPen, BoxesAndCirclesAreOutlines) {
    ImageResource image = blankPicture(3u, 12, 12, kGround);
    PixelPen pen(image);
    pen.box(1, 1, 5, 4, kInk);
    EXPECT_EQ(inked(image), 14);
    EXPECT_EQ(at(image, 3, 2), kGround) << "the inside stays";
    ImageResource round = blankPicture(3u, 12, 12, kGround);
    PixelPen(round).circle(6, 6, 4, kInk);
    for (auto [x, y] : {std::pair{10, 6}, {2, 6}, {6, 10}, {6, 2}}) EXPECT_EQ(at(round, x, y), kInk) << x << "," << y;
    EXPECT_EQ(at(round, 6, 6), kGround);
}
