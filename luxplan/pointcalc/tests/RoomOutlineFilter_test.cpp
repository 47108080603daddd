// The room grid's point test must answer as KpGeo::IsPointInPolygon does
// (non-zero: inside or on the outline) for every point: lattice points on
// the edges and the corners, points a hair inside, outside and across an
// edge, and points well away, on a rectangle, an L-shape, a slanted
// triangle, a star whose arms cross and an outline of two corners.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "KpGeo.h"
#include "luxplan/core/RoomOutlineFilter.h"

namespace {

OdGePoint3dArray ringOf(const std::vector<std::pair<double, double>>& corners) {
    OdGePoint3dArray ring;
    for (const auto& c : corners) ring.append(OdGePoint3d(c.first, c.second, 0));
    return ring;
}

}  // namespace

TEST(RoomOutlineFilter, AnswersAsKpGeoForPointsOnNearAndAwayFromTheOutline) {
    const std::vector<std::vector<std::pair<double, double>>> outlines = {
        {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}},
        {{0, 0}, {10000, 0}, {10000, 3000}, {5000, 3000}, {5000, 6000}, {0, 6000}},
        {{0, 0}, {7000, 1300}, {2100, 5900}},
        {{5000, 0}, {6200, 9000}, {0, 3000}, {10000, 3000}, {3800, 9000}},
        {{0, 0}, {6000, 6000}},
    };
    std::mt19937 random(44);
    std::uniform_real_distribution<double> anywhere(-500, 10500), hair(-2e-3, 2e-3);
    for (size_t o = 0; o < outlines.size(); ++o) {
        const OdGePoint3dArray ring = ringOf(outlines[o]);
        RoomOutlineFilter filter(ring);
        std::vector<OdGePoint3d> points;
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 24; ++j) points.emplace_back(i * 250.0, j * 250.0, 0);
        for (int k = 0; k < 2000; ++k) points.emplace_back(anywhere(random), anywhere(random), 0);
        // Along each edge, on it and a hair beside it.
        for (unsigned e = 0; e < ring.size(); ++e) {
            const OdGePoint3d& a = ring[e];
            const OdGePoint3d& b = ring[(e + 1) % ring.size()];
            for (int k = 0; k <= 50; ++k) {
                const double t = k / 50.0;
                const OdGePoint3d on(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0);
                points.push_back(on);
                points.emplace_back(on.x + hair(random), on.y + hair(random), 0);
            }
        }
        int differences = 0;
        for (const OdGePoint3d& p : points) {
            OdGePoint3dArray copy = ring;
            const bool expected = KpGeo::IsPointInPolygon(copy, p) > 0;
            if (filter.Contains(p) != expected && ++differences <= 5)
                ADD_FAILURE() << "outline " << o << " point " << p.x << "," << p.y << ": KpGeo says " << expected;
        }
        EXPECT_EQ(differences, 0) << "outline " << o;
    }
}
