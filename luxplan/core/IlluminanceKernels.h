// The kernels behind LuminaireLight: the illuminance of one prepared
// luminaire at many points of one height, the same formula as the steps
// of PointIlluminance put so that a point costs one division and one root.
// A portable kernel runs on every processor; those written for AVX2 and
// AVX-512 run four and eight points at a time where the processor has
// them, chosen when first asked for. All give every point the same double
// to the last bit: IEEE operations in the same order, no contraction into
// fused multiply-adds.
//
// A point whose squared cosine lies within a hair of a whole degree's
// boundary is left out and marked doubtful: the steps' own rounding
// decides its degree, and the caller asks them.
#pragma once

#include <cstdint>
#include <vector>

namespace illuminance_kernels {

// For each whole degree k the largest squared cosine that still gives k
// degrees or more, and for each of kSlices slices of 0..1 the degrees at
// its lower end. No slice holds more than one whole degree's boundary, so
// a look-up is the slice's degrees less one when the value lies past that
// boundary, and gives what the steps give.
struct DegreeTable {
    static constexpr int kSlices = 4096;
    double atLeast[92];                    // [91] stands for "no more degrees"
    int start[kSlices + 1];                // the degrees at a slice's lower end
    alignas(16) double edgeAndStart[2 * (kSlices + 1)];  // per slice: the squared cosine past which
                                                       // it is one degree less, then its degrees
    bool oneStep = true;                   // every slice within one boundary

    DegreeTable();
};

const DegreeTable& degreeTable();

// One luminaire as the kernels read it.
struct Kernel {
    double lx, ly, lz;        // position
    double nx, ny, nz;        // unit normal of the calculation plane
    double ux, uy, uz;        // plane A's axis
    double sx, sy, sz;        // axis x normal
    double cr, sr;            // cos and sin of the rotation
    double k;                 // 1000 x flux / scale^2
    double scale;             // the condition-drawing scale: the height gives light from 0.00001 mm
    const double* squared;    // per whole degree 0..90: the squared intensities of planes A and B
};

// How the planes lie to the calculation plane's axis: plane A along it
// (turned by 0 or 180 degrees), plane B along it (90 or 270), or turned
// by another angle, which alone needs the signed distance across.
enum class Turn { Straight, Swapped, Other };

// Adds the illuminance at the points (x[i], y[i], z) to sum[i], except at
// the doubtful points, where doubtful[i] becomes 1 (0 elsewhere). Returns
// whether any point was doubtful.
typedef bool (*AddKernel)(const Kernel& light, const double* x, const double* y, double z, int count, double* sum,
                          double* doubtful);

struct KernelSet {
    const char* name;          // the processor's extension they use, or "portable"
    AddKernel straight, swapped, turned;
    AddKernel of(Turn turn) const {
        return turn == Turn::Straight ? straight : turn == Turn::Swapped ? swapped : turned;
    }
};

// The kernel sets this processor runs, the fastest first and the portable
// set last.
const std::vector<const KernelSet*>& runnableKernels();

// The set the calculations use: the fastest, or the one chosen here (a
// test holds every set to the same bits); null goes back to the fastest.
void chooseKernels(const KernelSet* set);
const KernelSet& chosenKernels();

}  // namespace illuminance_kernels
