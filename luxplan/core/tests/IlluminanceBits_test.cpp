// The prepared luminaires' sums, pinned to the bit. The kernels of many
// points are tuned for speed again and again; whatever they become, every
// luminaire must give at every point exactly the double it gave when the
// values were taken as the reference, so that no drawing's results move.
// The room mixes the cases the kernels tell apart: curves of several
// shapes (falling, flat, a batwing, a narrow beam, a missing row), planes
// straight, swapped and turned by other angles, tilted luminaires, points
// straight below, behind and at an eye's height, another scale, and rings
// of points that lie within a hair of a whole degree's boundary, where the
// kernels hand the point to the steps. Each case is summed into a running
// digest of its doubles' bits. Every kernel set the processor runs is
// held to them: the portable one, which a processor without AVX2 runs,
// gives the same bits as the fastest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <afx.h>

#include "IlluminanceKernels.h"
#include "luxplan/core/PointIlluminance.h"

namespace {

const double kPi = 3.14159265358979323846;

CurveArray curveOf(const std::vector<int>& rows) {
    CurveArray c;
    c.empty = false;
    for (size_t i = 0; i < (size_t)CurveArray::kRows; ++i) c.rows[i] = rows[i];
    return c;
}

const CurveArray kFalling = curveOf({200, 199, 197, 193, 188, 181, 173, 164, 153, 141, 128, 114, 99, 83, 67, 50, 33, 17, 5});
const CurveArray kSoft = curveOf({200, 198, 192, 182, 170, 156, 140, 123, 105, 88, 71, 56, 42, 30, 20, 12, 6, 2, 0});
const CurveArray kFlat = curveOf(std::vector<int>(CurveArray::kRows, 137));
const CurveArray kBatwing = curveOf({90, 96, 110, 131, 160, 198, 240, 281, 310, 318, 296, 248, 181, 117, 66, 31, 12, 4, 1});
const CurveArray kNarrow = curveOf({2400, 2150, 1500, 760, 260, 70, 21, 8, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
CurveArray withMissingRow() {
    CurveArray c = kSoft;
    c.rows[7] = CurveArray::kMissingRow;
    return c;
}
const CurveArray kMissing = withMissingRow();

// The 64-bit FNV-1a digest of the doubles' bits, in order.
uint64_t digestOf(const std::vector<double>& values) {
    uint64_t h = 14695981039346656037ull;
    for (double v : values) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

struct Points {
    std::vector<double> x, y;
    void add(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
};

// A lattice over the room, not a multiple of four points nor of the
// kernels' chunk, with one point straight below the luminaire.
Points latticeAround(const OdGePoint3d& light, double scale) {
    Points p;
    for (int j = 0; j < 29; ++j)
        for (int i = 0; i < 37; ++i) p.add((-7000 + 389.0 * i) / scale, (-5200 + 371.0 * j) / scale);
    p.add(light.x, light.y);
    return p;
}

// For every whole degree k, points on the floor where the angle from the
// straight-down axis is k degrees, give or take a few parts in 10^13 - the
// hair within which the kernels leave the degree to the steps - and a
// little further, in directions turning from ring to ring.
void addBoundaryRings(Points& p, const OdGePoint3d& light, double z) {
    const double offsets[] = {-3e-11, -2e-12, -5e-13, -1e-13, 0.0, 1e-13, 5e-13, 2e-12, 3e-11};
    const double height = light.z - z;
    for (int k = 1; k < 90; ++k) {
        const double radius = height * std::tan(k * kPi / 180);
        const double bearing = k * 0.37;
        for (double off : offsets)
            p.add(light.x + radius * (1 + off) * std::cos(bearing), light.y + radius * (1 + off) * std::sin(bearing));
    }
}

struct BitCase {
    const char* what;
    double rotation, tiltX, tiltY;  // degrees
    double z, scale;                // the points' height; the drawing scale
    const CurveArray* a;
    const CurveArray* b;
    uint64_t digest;                // of every point's sum, as the reference kernels gave it
};

const BitCase kCases[] = {
    {"upright, falling and soft", 0, 0, 0, 0, 1, &kFalling, &kSoft, 0xfced1a6e79edbb1c},
    {"half a turn", 180, 0, 0, 0, 1, &kFalling, &kSoft, 0x8cee930782ecd9f5},
    {"a quarter turn, batwing and flat", 90, 0, 0, 0, 1, &kBatwing, &kFlat, 0xd8daaf8acf5993d6},
    {"three quarters back", -90, 0, 0, 0, 1, &kNarrow, &kBatwing, 0xf62d52c2972cd17d},
    {"turned 30, narrow and batwing", 30, 0, 0, 0, 1, &kNarrow, &kBatwing, 0x4d2e8798b99942b5},
    {"turned -123.4, a missing row", -123.4, 0, 0, 0, 1, &kMissing, &kFalling, 0x52ff21e3cdc48c0c},
    {"tilted about X, turned", 47, 20, 0, 0, 1, &kFalling, &kBatwing, 0x258c0712a2ed63eb},
    {"tilted about both, a quarter turn", 90, -15, 10, 0, 1, &kSoft, &kNarrow, 0xbb0e2e005018bf1a},
    {"tilted 35 about Y, an eye's height", 0, 0, 35, 1200, 1, &kBatwing, &kSoft, 0xda9f8432cac87306},
    {"scale 100, turned 60", 60, 0, 0, 0, 100, &kFlat, &kFalling, 0x504059b3e61b6a46},
};

std::vector<double> sumsOf(const BitCase& c, const Points& points, const LuminaireRecord& record) {
    std::vector<double> sums(points.x.size());
    for (size_t i = 0; i < sums.size(); ++i) sums[i] = 0.125 * (double)(i % 5);
    LuminaireLight(record, *c.a, *c.b, c.scale)
        .AddIlluminance(points.x.data(), points.y.data(), c.z / c.scale, (int)sums.size(), sums.data());
    return sums;
}

LuminaireRecord luminaireOf(const BitCase& c) {
    LuminaireRecord r;
    r.position = OdGePoint3d(1234.5 / c.scale, -678.25 / c.scale, 3100 / c.scale);
    r.flux = 2850;
    r.rotationZ = c.rotation;
    r.tiltX = c.tiltX;
    r.tiltY = c.tiltY;
    return r;
}

}  // namespace

TEST(IlluminanceBits, EveryKernelGivesTheReferenceBits) {
    using namespace illuminance_kernels;
    for (const KernelSet* kernels : runnableKernels()) {
        chooseKernels(kernels);
        for (const BitCase& c : kCases) {
            const LuminaireRecord record = luminaireOf(c);
            Points points = latticeAround(record.position, c.scale);
            addBoundaryRings(points, record.position, c.z / c.scale);
            const std::vector<double> sums = sumsOf(c, points, record);
            EXPECT_EQ(digestOf(sums), c.digest) << kernels->name << ", " << c.what << ": " << std::hex << digestOf(sums);
        }
    }
    chooseKernels(nullptr);
    EXPECT_STREQ(chosenKernels().name, runnableKernels().front()->name);
}
