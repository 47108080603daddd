// The reading order of picked texts, against the order the text tools
// have always given: every text put before the first one read so far
// whose band lies wholly below its own, or that shares its band and
// stands right of it. Where the bands fall into rows (texts of a row
// reach into each other's bands, texts of two rows do not) that order is
// the rows from the top down, left to right, picking order among equal
// x; the sort gives it for every picking order. Where it does not
// (touching bands, bands chaining from row to row), the old order hangs
// on the picking order and the sort gives one order for all.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "scribe/text/ReadingOrder.h"

namespace {

std::vector<size_t> ByInsertion(const std::vector<TextBand>& bands) {
    std::vector<size_t> order;
    for (size_t i = 0; i < bands.size(); ++i) {
        const TextBand& p = bands[i];
        auto at = order.begin();
        for (; at != order.end(); ++at) {
            const TextBand& k = bands[*at];
            if (p.bottom() >= k.top()) break;
            const bool overlap = p.bottom() < k.top() && k.bottom() <= p.top();
            if (overlap && p.x < k.x) break;
        }
        order.insert(at, i);
    }
    return order;
}

std::vector<TextBand> Permuted(const std::vector<TextBand>& bands, const std::vector<size_t>& perm) {
    std::vector<TextBand> out;
    for (size_t i : perm) out.push_back(bands[i]);
    return out;
}

}  // namespace

TEST(ReadingOrder, ThreeTextsPickedBottomFirstReadTopRowLeftToRight) {
    // C (0,0), B (5,10), A (0,10), all 2.5 high, picked C, B, A.
    const std::vector<TextBand> picked = {{0, 0, 2.5}, {5, 10, 2.5}, {0, 10, 2.5}};
    EXPECT_EQ(ReadingOrder(picked), (std::vector<size_t>{2, 1, 0}));
    EXPECT_TRUE(ReadingOrder({}).empty());
}

TEST(ReadingOrder, RowsOfTextsReadAsTheyAlwaysWereInAnyPickingOrder) {
    std::mt19937 random(87);
    for (int layout = 0; layout < 200; ++layout) {
        // Rows down the sheet, each of its own height and a gap below; in a
        // row texts of heights within the row's, their y within a quarter of
        // the smallest height, x on a coarse grid so that some share an x.
        std::vector<TextBand> bands;
        const int rows = 1 + random() % 6;
        double y = 100, h = 1.0 + (random() % 8) * 0.5;
        for (int r = 0; r < rows; ++r) {
            const int texts = 1 + random() % 7;
            for (int t = 0; t < texts; ++t) {
                const double height = h * (0.8 + (random() % 5) * 0.1);
                const double dy = ((int)(random() % 9) - 4) * h * 0.05;
                bands.push_back({(double)(random() % 6) * 3.0, y + dy, height});
            }
            // Texts reach 0.8 of their row's height above and below its y.
            const double next = 1.0 + (random() % 8) * 0.5;
            y -= 0.8 * (h + next) + 0.5 + (random() % 4);
            h = next;
        }
        std::vector<size_t> perm(bands.size());
        for (size_t i = 0; i < perm.size(); ++i) perm[i] = i;
        for (int shuffle = 0; shuffle < 5; ++shuffle) {
            std::shuffle(perm.begin(), perm.end(), random);
            const std::vector<TextBand> picked = Permuted(bands, perm);
            ASSERT_EQ(ReadingOrder(picked), ByInsertion(picked)) << "layout " << layout << ", order " << shuffle;
        }
    }
}

TEST(ReadingOrder, TextsAtOneXInARowKeepThePickingOrder) {
    const std::vector<TextBand> picked = {{5, 0, 2.5}, {0, 0.2, 2.5}, {5, 0.1, 3.0}, {0, -0.2, 2.0}};
    EXPECT_EQ(ReadingOrder(picked), (std::vector<size_t>{1, 3, 0, 2}));
    EXPECT_EQ(ReadingOrder(picked), ByInsertion(picked));
}

TEST(ReadingOrder, TouchingOrChainingBandsGiveOneOrderForEveryPickingOrder) {
    // Rows that touch (the pitch equal to the height), and bands that chain
    // down: each reaches into the next, the first and the third apart.
    const std::vector<std::vector<TextBand>> layouts = {
        {{0, 5, 2.5}, {4, 5, 2.5}, {2, 2.5, 2.5}, {0, 0, 2.5}, {3, 0, 2.5}},
        {{0, 10, 4}, {5, 8, 4}, {1, 6, 4}, {9, 4, 4}, {2, 2, 4}},
    };
    for (const std::vector<TextBand>& bands : layouts) {
        std::vector<size_t> perm(bands.size());
        for (size_t i = 0; i < perm.size(); ++i) perm[i] = i;
        std::vector<const TextBand*> first;
        for (size_t i : ReadingOrder(bands)) first.push_back(&bands[i]);
        do {
            const std::vector<TextBand> picked = Permuted(bands, perm);
            std::vector<const TextBand*> read;
            for (size_t i : ReadingOrder(picked)) read.push_back(&bands[perm[i]]);
            EXPECT_EQ(read, first);
        } while (std::next_permutation(perm.begin(), perm.end()));
    }
    // The touching rows read as three rows, the top one first.
    const std::vector<TextBand> touching = layouts[0];
    EXPECT_EQ(ReadingOrder(touching), (std::vector<size_t>{0, 1, 2, 3, 4}));
}

TEST(ReadingOrder, ManyTextsInOneSort) {
    // 200 rows of 500 texts picked right to left, bottom row first.
    std::vector<TextBand> picked;
    for (int r = 0; r < 200; ++r)
        for (int c = 499; c >= 0; --c) picked.push_back({c * 10.0, r * 5.0, 2.5});
    const std::vector<size_t> order = ReadingOrder(picked);
    ASSERT_EQ(order.size(), picked.size());
    for (size_t k = 0; k < order.size(); ++k) {
        const int row = 199 - (int)(k / 500), column = (int)(k % 500);
        ASSERT_EQ(order[k], (size_t)(row * 500 + (499 - column))) << k;
    }
}
