// The reading order of texts picked in a drawing. A text's band, from its
// y less half its height to its y plus half its height, stands for the
// line it lies on. The texts are read by rows from the top down, each row
// from left to right; texts of one row at the same x keep the order they
// were picked in. A row is the texts whose band reaches into the band of
// the row's topmost text (above its bottom): the rows the text window's
// join (one "\r\n" between rows) finds again.
#pragma once

#include <cstddef>
#include <vector>

struct TextBand {
    double x = 0.0, y = 0.0, height = 0.0;
    double top() const { return y + height / 2; }
    double bottom() const { return y - height / 2; }
};

// The indices of the bands in reading order; one sort, not one search of
// the order found so far for every text.
std::vector<size_t> ReadingOrder(const std::vector<TextBand>& bands);
