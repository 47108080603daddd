// The kernels of many points; see IlluminanceKernels.h.
//
// The illuminance at count points of one height. The steps' E = 1000 flux
// h I / D^3 (h and D in millimetres) is, with the distances in drawing
// units at scale s and I^2 = Q / |W|^2, E = k x h x sqrt(Q / (|W|^2 D^6)),
// k = 1000 flux / s^2: one division serves the angle and the root,
// r = 1 / (D^2 |W|^2), q = cos^2 = h^2 |W|^2 r, Q / (|W|^2 D^6) = Q |W|^4 r^3.
// Every point's value is computed and the unlit ones are chosen away, so
// that the loop has no branch.
//
// The formula is written once (addLanes), over a type of lanes: plain
// doubles one at a time, four in an AVX2 register, eight in an AVX-512
// one. Each lane type does exactly what the plain doubles do - a choice
// by a comparison is a blend, a comparison that fails on NaN fails in
// every lane - so every kernel gives the same bits. The two look-ups of a
// point, its slice of the degree table and its degree's intensities, are
// pairs of neighbouring doubles: a vector kernel loads each pair whole and
// sorts the pairs into two registers, which measured faster than gathering
// the doubles one by one.
#include "IlluminanceKernels.h"

#include <immintrin.h>

#include <atomic>
#include <cmath>
#include <cstring>

// The lanes' registers never cross a call: each kernel below is flattened
// into one function compiled for its processor, so the note that passing
// them would change the ABI does not apply. GCC 12 also takes the
// intrinsics' deliberately undefined upper halves for uninitialised values.
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace illuminance_kernels {

namespace {

const double kDegrees = 57.29577951308232;  // 180 / pi

// The whole degrees of an angle given by its squared cosine, as the steps
// compute them: acos, in degrees, truncated.
int referenceDegrees(double q) { return (int)(std::acos(std::sqrt(q)) * kDegrees); }

// The largest squared cosine that still gives k degrees or more, found by
// halving between neighbouring doubles.
double largestGiving(int k) {
    uint64_t lo = 0, hi;
    const double one = 1.0;
    std::memcpy(&hi, &one, sizeof hi);
    while (hi - lo > 1) {
        const uint64_t mid = lo + (hi - lo) / 2;
        double q;
        std::memcpy(&q, &mid, sizeof q);
        if (referenceDegrees(q) >= k) lo = mid;
        else hi = mid;
    }
    double q;
    std::memcpy(&q, &lo, sizeof q);
    return q;
}

// One double at a time: the reference every other lane type follows.
struct OneLane {
    static constexpr int kWidth = 1;
    typedef double Real;
    typedef bool Mask;
    typedef int Index;

    static Real all(double v) { return v; }
    static Real load(const double* p) { return *p; }
    static void store(double* p, Real v) { *p = v; }
    static Real add(Real a, Real b) { return a + b; }
    static Real sub(Real a, Real b) { return a - b; }
    static Real mul(Real a, Real b) { return a * b; }
    static Real div(Real a, Real b) { return a / b; }
    static Real sqrt(Real a) { return std::sqrt(a); }
    static Real negated(Real a) { return -a; }
    // b unless a > b, and b unless a < b, as the instructions choose.
    static Real max(Real a, Real b) { return a > b ? a : b; }
    static Real min(Real a, Real b) { return a < b ? a : b; }
    static Mask less(Real a, Real b) { return a < b; }
    static Mask greater(Real a, Real b) { return a > b; }
    static Mask atLeast(Real a, Real b) { return a >= b; }
    static Mask none() { return false; }
    static Mask both(Mask a, Mask b) { return a && b; }
    static Mask either(Mask a, Mask b) { return a || b; }
    static bool any(Mask m) { return m; }
    static Real choose(Mask m, Real a, Real b) { return m ? a : b; }
    static Real keep(Mask m, Real a) { return m ? a : 0.0; }
    static Real drop(Mask m, Real a) { return m ? 0.0 : a; }
    static Real negatedWhere(Mask m, Real a) { return m ? -a : a; }
    static Index twice(Real whole) { return 2 * (int)whole; }
    static void pairs(const double* table, Index at, Real* first, Real* second) {
        *first = table[at];
        *second = table[at + 1];
    }
};

#define AVX2 __attribute__((target("avx2")))

struct Avx2Lanes {
    static constexpr int kWidth = 4;
    typedef __m256d Real;
    typedef __m256d Mask;   // all bits set in a lane where it holds
    typedef __m128i Index;

    AVX2 static Real all(double v) { return _mm256_set1_pd(v); }
    AVX2 static Real load(const double* p) { return _mm256_loadu_pd(p); }
    AVX2 static void store(double* p, Real v) { _mm256_storeu_pd(p, v); }
    AVX2 static Real add(Real a, Real b) { return _mm256_add_pd(a, b); }
    AVX2 static Real sub(Real a, Real b) { return _mm256_sub_pd(a, b); }
    AVX2 static Real mul(Real a, Real b) { return _mm256_mul_pd(a, b); }
    AVX2 static Real div(Real a, Real b) { return _mm256_div_pd(a, b); }
    AVX2 static Real sqrt(Real a) { return _mm256_sqrt_pd(a); }
    AVX2 static Real negated(Real a) { return _mm256_xor_pd(a, _mm256_set1_pd(-0.0)); }
    AVX2 static Real max(Real a, Real b) { return _mm256_max_pd(a, b); }
    AVX2 static Real min(Real a, Real b) { return _mm256_min_pd(a, b); }
    AVX2 static Mask less(Real a, Real b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    AVX2 static Mask greater(Real a, Real b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    AVX2 static Mask atLeast(Real a, Real b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    AVX2 static Mask none() { return _mm256_setzero_pd(); }
    AVX2 static Mask both(Mask a, Mask b) { return _mm256_and_pd(a, b); }
    AVX2 static Mask either(Mask a, Mask b) { return _mm256_or_pd(a, b); }
    AVX2 static bool any(Mask m) { return _mm256_movemask_pd(m) != 0; }
    AVX2 static Real choose(Mask m, Real a, Real b) { return _mm256_blendv_pd(b, a, m); }
    AVX2 static Real keep(Mask m, Real a) { return _mm256_and_pd(m, a); }
    AVX2 static Real drop(Mask m, Real a) { return _mm256_andnot_pd(m, a); }
    AVX2 static Real negatedWhere(Mask m, Real a) { return _mm256_xor_pd(a, _mm256_and_pd(m, _mm256_set1_pd(-0.0))); }
    AVX2 static Index twice(Real whole) { return _mm_slli_epi32(_mm256_cvttpd_epi32(whole), 1); }
    AVX2 static void pairs(const double* table, Index at, Real* first, Real* second) {
        alignas(16) int i[4];
        _mm_store_si128((__m128i*)i, at);
        const Real even = pairsOf(table + i[0], table + i[2]), odd = pairsOf(table + i[1], table + i[3]);
        *first = _mm256_unpacklo_pd(even, odd);
        *second = _mm256_unpackhi_pd(even, odd);
    }
    // The pair at a, then the pair at b.
    AVX2 static Real pairsOf(const double* a, const double* b) {
        return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(a)), _mm_loadu_pd(b), 1);
    }
};

#define AVX512 __attribute__((target("avx512f")))

struct Avx512Lanes {
    static constexpr int kWidth = 8;
    typedef __m512d Real;
    typedef __mmask8 Mask;
    typedef __m256i Index;

    AVX512 static Real all(double v) { return _mm512_set1_pd(v); }
    AVX512 static Real load(const double* p) { return _mm512_loadu_pd(p); }
    AVX512 static void store(double* p, Real v) { _mm512_storeu_pd(p, v); }
    AVX512 static Real add(Real a, Real b) { return _mm512_add_pd(a, b); }
    AVX512 static Real sub(Real a, Real b) { return _mm512_sub_pd(a, b); }
    AVX512 static Real mul(Real a, Real b) { return _mm512_mul_pd(a, b); }
    AVX512 static Real div(Real a, Real b) { return _mm512_div_pd(a, b); }
    AVX512 static Real sqrt(Real a) { return _mm512_sqrt_pd(a); }
    AVX512 static Real negated(Real a) { return negatedWhere(0xFF, a); }
    AVX512 static Real max(Real a, Real b) { return _mm512_max_pd(a, b); }
    AVX512 static Real min(Real a, Real b) { return _mm512_min_pd(a, b); }
    AVX512 static Mask less(Real a, Real b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    AVX512 static Mask greater(Real a, Real b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
    AVX512 static Mask atLeast(Real a, Real b) { return _mm512_cmp_pd_mask(a, b, _CMP_GE_OQ); }
    AVX512 static Mask none() { return 0; }
    AVX512 static Mask both(Mask a, Mask b) { return a & b; }
    AVX512 static Mask either(Mask a, Mask b) { return a | b; }
    AVX512 static bool any(Mask m) { return m != 0; }
    AVX512 static Real choose(Mask m, Real a, Real b) { return _mm512_mask_blend_pd(m, b, a); }
    AVX512 static Real keep(Mask m, Real a) { return _mm512_maskz_mov_pd(m, a); }
    AVX512 static Real drop(Mask m, Real a) { return _mm512_maskz_mov_pd((Mask)~m, a); }
    AVX512 static Real negatedWhere(Mask m, Real a) {
        const __m512i bits = _mm512_castpd_si512(a);
        return _mm512_castsi512_pd(_mm512_mask_xor_epi64(bits, m, bits, _mm512_set1_epi64(INT64_MIN)));
    }
    AVX512 static Index twice(Real whole) { return _mm256_slli_epi32(_mm512_cvttpd_epi32(whole), 1); }
    AVX512 static void pairs(const double* table, Index at, Real* first, Real* second) {
        alignas(32) int i[8];
        _mm256_store_si256((__m256i*)i, at);
        const Real even = _mm512_insertf64x4(_mm512_castpd256_pd512(Avx2Lanes::pairsOf(table + i[0], table + i[2])),
                                             Avx2Lanes::pairsOf(table + i[4], table + i[6]), 1);
        const Real odd = _mm512_insertf64x4(_mm512_castpd256_pd512(Avx2Lanes::pairsOf(table + i[1], table + i[3])),
                                            Avx2Lanes::pairsOf(table + i[5], table + i[7]), 1);
        *first = _mm512_unpacklo_pd(even, odd);
        *second = _mm512_unpackhi_pd(even, odd);
    }
};

// The formula over the first count - count % V::kWidth points.
template <class V, Turn Turned>
inline bool addLanes(const Kernel& L, const double* x, const double* y, double z, int count, double* sum,
                     double* doubtful) {
    typedef typename V::Real Real;
    typedef typename V::Mask Mask;
    const double* edgeAndStart = degreeTable().edgeAndStart;
    const double dz = L.lz - z, wz = z;
    const Real lx = V::all(L.lx), ly = V::all(L.ly), nx = V::all(L.nx), ny = V::all(L.ny), ux = V::all(L.ux),
               uy = V::all(L.uy), sx = V::all(L.sx), sy = V::all(L.sy), cr = V::all(L.cr), sr = V::all(L.sr),
               k = V::all(L.k), scale = V::all(L.scale);
    const Real dzNz = V::all(dz * L.nz), dz2 = V::all(dz * dz), wz2 = V::all(wz * wz), wzUz = V::all(wz * L.uz),
               wzSz = V::all(wz * L.sz);
    const Real zero = V::all(0.0), one = V::all(1.0), slices = V::all(DegreeTable::kSlices);
    const Real pointless = V::all(1e-10), hair = V::all(1e-12), minusHair = V::all(-1e-12), lowest = V::all(0.00001);
    Mask anyDoubt = V::none();
    for (int i = 0; i + V::kWidth <= count; i += V::kWidth) {
        const Real dx = V::sub(lx, V::load(x + i)), dy = V::sub(ly, V::load(y + i));
        const Real height = V::add(V::add(V::mul(dx, nx), V::mul(dy, ny)), dzNz);
        // The plane's distances squared: (dx dx + dy dy) + dz dz, and the
        // same with the point's own z, which serves the direction W.
        const Real flat2 = V::add(V::mul(dx, dx), V::mul(dy, dy));
        const Real d2 = V::add(flat2, dz2);
        const Real wx = V::negated(dx), wy = V::negated(dy);
        const Real w2 = V::add(flat2, wz2);
        const Mask pointed = V::atLeast(w2, pointless);
        const Real w2s = V::choose(pointed, w2, one);
        const Real d2s = V::choose(V::greater(d2, zero), d2, one);
        const Real r = V::div(one, V::mul(d2s, w2s));
        const Real q = V::min(V::max(V::mul(V::mul(V::mul(height, height), w2s), r), zero), one);
        Real edge, start;
        V::pairs(edgeAndStart, V::twice(V::mul(q, slices)), &edge, &start);
        const Real degrees = V::sub(start, V::keep(V::greater(q, edge), one));
        // So near a whole degree that the steps' own rounding decides it.
        const Real off = V::sub(q, edge);
        const Mask doubt = V::both(V::less(off, hair), V::greater(off, minusHair));
        V::store(doubtful + i, V::keep(doubt, one));
        anyDoubt = V::either(anyDoubt, doubt);
        Real a2, b2;
        V::pairs(L.squared, V::twice(degrees), &a2, &b2);
        const Real along = V::add(V::add(V::mul(wx, ux), V::mul(wy, uy)), wzUz);
        const Real across2 = V::max(V::sub(w2, V::mul(along, along)), zero);
        Real shaped;
        if constexpr (Turned == Turn::Other) {
            const Real side = V::add(V::add(V::mul(wx, sx), V::mul(wy, sy)), wzSz);
            const Real signedAcross = V::negatedWhere(V::less(side, zero), V::sqrt(across2));
            const Real c = V::sub(V::mul(along, cr), V::mul(signedAcross, sr));
            const Real s = V::add(V::mul(signedAcross, cr), V::mul(along, sr));
            shaped = V::add(V::mul(V::mul(a2, c), c), V::mul(V::mul(b2, s), s));
        } else if constexpr (Turned == Turn::Swapped) {
            shaped = V::add(V::mul(a2, across2), V::mul(V::mul(b2, along), along));
        } else {
            shaped = V::add(V::mul(V::mul(a2, along), along), V::mul(b2, across2));
        }
        // No direction to the point: plane A, unturned.
        const Real quantity = V::choose(pointed, shaped, a2);
        const Real root = V::sqrt(V::mul(V::mul(V::mul(V::mul(V::mul(quantity, w2s), w2s), r), r), r));
        const Real lux = V::mul(V::mul(k, height), root);
        const Real kept = V::keep(V::atLeast(V::mul(height, scale), lowest), lux);
        V::store(sum + i, V::add(V::load(sum + i), V::drop(doubt, kept)));
    }
    return V::any(anyDoubt);
}

// Whole registers of points, then the last few one at a time.
template <class V, Turn Turned>
inline bool addAll(const Kernel& L, const double* x, const double* y, double z, int count, double* sum,
                   double* doubtful) {
    const int whole = count - count % V::kWidth;
    const bool any = addLanes<V, Turned>(L, x, y, z, whole, sum, doubtful);
    const bool rest = addLanes<OneLane, Turned>(L, x + whole, y + whole, z, count - whole, sum + whole,
                                                doubtful + whole);
    return any || rest;
}

// Each kernel is one function compiled for its processor, everything it
// calls inlined into it.
template <Turn Turned>
bool addPortably(const Kernel& L, const double* x, const double* y, double z, int count, double* sum,
                 double* doubtful) {
    return addLanes<OneLane, Turned>(L, x, y, z, count, sum, doubtful);
}

template <Turn Turned>
AVX2 __attribute__((flatten)) bool addFourAtATime(const Kernel& L, const double* x, const double* y, double z,
                                                  int count, double* sum, double* doubtful) {
    return addAll<Avx2Lanes, Turned>(L, x, y, z, count, sum, doubtful);
}

template <Turn Turned>
AVX512 __attribute__((flatten)) bool addEightAtATime(const Kernel& L, const double* x, const double* y, double z,
                                                     int count, double* sum, double* doubtful) {
    return addAll<Avx512Lanes, Turned>(L, x, y, z, count, sum, doubtful);
}

const KernelSet kPortable = {"portable", addPortably<Turn::Straight>, addPortably<Turn::Swapped>,
                             addPortably<Turn::Other>};
const KernelSet kAvx2 = {"AVX2", addFourAtATime<Turn::Straight>, addFourAtATime<Turn::Swapped>,
                         addFourAtATime<Turn::Other>};
const KernelSet kAvx512 = {"AVX-512", addEightAtATime<Turn::Straight>, addEightAtATime<Turn::Swapped>,
                           addEightAtATime<Turn::Other>};

// The sets this processor runs, fastest first.
std::vector<const KernelSet*> runnableSets() {
    std::vector<const KernelSet*> sets;
    if (__builtin_cpu_supports("avx512f")) sets.push_back(&kAvx512);
    if (__builtin_cpu_supports("avx2")) sets.push_back(&kAvx2);
    sets.push_back(&kPortable);
    return sets;
}

std::atomic<const KernelSet*> chosen{nullptr};

}  // namespace

DegreeTable::DegreeTable() {
    atLeast[0] = 2.0;
    atLeast[91] = -1.0;
    for (int k = 1; k <= 90; ++k) atLeast[k] = referenceDegrees(0.0) < k ? -1.0 : largestGiving(k);
    for (int s = 0; s <= kSlices; ++s) {
        start[s] = referenceDegrees((double)s / kSlices);
        edgeAndStart[2 * s] = atLeast[start[s]];
        edgeAndStart[2 * s + 1] = start[s];
        const double top = s < kSlices ? std::nextafter((double)(s + 1) / kSlices, 0.0) : 1.0;
        oneStep = oneStep && referenceDegrees(top) >= start[s] - 1;
    }
}

const DegreeTable& degreeTable() {
    static const DegreeTable table;
    return table;
}

const std::vector<const KernelSet*>& runnableKernels() {
    static const std::vector<const KernelSet*> sets = runnableSets();
    return sets;
}

void chooseKernels(const KernelSet* set) { chosen = set; }

const KernelSet& chosenKernels() {
    const KernelSet* set = chosen;
    return set ? *set : *runnableKernels().front();
}

}  // namespace illuminance_kernels
