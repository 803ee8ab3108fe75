// Smoothers that choose which neighbours to copy or average: SnnFilter,
// HdrRealism, KuwaharaFilter and ShockFilter.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/filter_engine.h"
#include "stages/neighbourhood/count_division.h"
#include "stages/neighbourhood/window_planes.h"

namespace {

constexpr int32_t kMaxRadius = 8;
constexpr int32_t kMaxPairs = ((2 * kMaxRadius + 1) * (2 * kMaxRadius + 1) - 1) / 2;

struct Offset {
    int32_t dx;
    int32_t dy;
};

// Symmetric nearest neighbour over the pairs (p, -p): the member nearer in
// colour to the centre joins the mean, p on a tie. The line goes in chunks:
// the window lines the pairs reach are first spread into one 16-bit plane
// a channel, and every pair is then worked on the whole chunk, eight pixels
// a step with SSE2 where the processor has it. A squared distance is at
// most 3 x 255^2 and fits 32 bits; a sum of at most kMaxPairs bytes fits
// 16 bits.
constexpr int32_t kSnnChunk = 128;
constexpr int32_t kSnnSpan = kSnnChunk + 2 * kMaxRadius;
static_assert(kMaxPairs * 255 <= UINT16_MAX);

struct SnnPlanes {
    int16_t channel[2 * kMaxRadius + 1][3][kSnnSpan];   // line dy + reach, blue green red, position + reach
};

// Blue, green and red planes from one position on.
struct SnnTaps {
    const int16_t* b;
    const int16_t* g;
    const int16_t* r;
};

// Adds to sums (blue, green, red) the member of each pair (p[j], q[j]) nearer
// to c[j], p on a tie, for positions from..length-1.
void AddNearerMembers(const SnnTaps& c, const SnnTaps& p, const SnnTaps& q, uint16_t (&sums)[3][kSnnChunk],
                      ptrdiff_t from, ptrdiff_t length) {
    for (ptrdiff_t j = from; j < length; ++j) {
        const int32_t pdb = p.b[j] - c.b[j], pdg = p.g[j] - c.g[j], pdr = p.r[j] - c.r[j];
        const int32_t qdb = q.b[j] - c.b[j], qdg = q.g[j] - c.g[j], qdr = q.r[j] - c.r[j];
        const bool nearP = qdb * qdb + qdg * qdg + qdr * qdr >= pdb * pdb + pdg * pdg + pdr * pdr;
        sums[0][j] = static_cast<uint16_t>(sums[0][j] + (nearP ? p.b[j] : q.b[j]));
        sums[1][j] = static_cast<uint16_t>(sums[1][j] + (nearP ? p.g[j] : q.g[j]));
        sums[2][j] = static_cast<uint16_t>(sums[2][j] + (nearP ? p.r[j] : q.r[j]));
    }
}

#if defined(__SSE2__)
// The same eight positions a step: the squares of the differences sum in
// pairs of 16-bit lanes into 32-bit lanes (blue with green, red with zero).
void AddNearerMembersSse2(const SnnTaps& c, const SnnTaps& p, const SnnTaps& q, uint16_t (&sums)[3][kSnnChunk],
                          ptrdiff_t length) {
    const auto load = [](const int16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const __m128i zero = _mm_setzero_si128();
    ptrdiff_t j = 0;
    for (; j + 8 <= length; j += 8) {
        const __m128i cb = load(c.b + j), cg = load(c.g + j), cr = load(c.r + j);
        const __m128i pb = load(p.b + j), pg = load(p.g + j), pr = load(p.r + j);
        const __m128i qb = load(q.b + j), qg = load(q.g + j), qr = load(q.r + j);
        const auto squares = [&](__m128i b, __m128i g, __m128i r, __m128i& low, __m128i& high) {
            const __m128i db = _mm_sub_epi16(b, cb), dg = _mm_sub_epi16(g, cg), dr = _mm_sub_epi16(r, cr);
            const __m128i bgLow = _mm_unpacklo_epi16(db, dg), bgHigh = _mm_unpackhi_epi16(db, dg);
            const __m128i rLow = _mm_unpacklo_epi16(dr, zero), rHigh = _mm_unpackhi_epi16(dr, zero);
            low = _mm_add_epi32(_mm_madd_epi16(bgLow, bgLow), _mm_madd_epi16(rLow, rLow));
            high = _mm_add_epi32(_mm_madd_epi16(bgHigh, bgHigh), _mm_madd_epi16(rHigh, rHigh));
        };
        __m128i pLow, pHigh, qLow, qHigh;
        squares(pb, pg, pr, pLow, pHigh);
        squares(qb, qg, qr, qLow, qHigh);
        // All ones where p is farther than q, so that q joins.
        const __m128i takeQ = _mm_packs_epi32(_mm_cmpgt_epi32(pLow, qLow), _mm_cmpgt_epi32(pHigh, qHigh));
        const auto add = [&](uint16_t* sum, __m128i pv, __m128i qv) {
            const __m128i chosen = _mm_xor_si128(pv, _mm_and_si128(takeQ, _mm_xor_si128(pv, qv)));
            __m128i* at = reinterpret_cast<__m128i*>(sum + j);
            _mm_storeu_si128(at, _mm_add_epi16(_mm_loadu_si128(at), chosen));
        };
        add(sums[0], pb, qb);
        add(sums[1], pg, qg);
        add(sums[2], pr, qr);
    }
    AddNearerMembers(c, p, q, sums, j, length);
}
#endif

void SymmetricNearestMean(DibPixel* const* window, const DibPixel* input, DibPixel* output, int32_t n,
                          const Offset* pairs, int32_t count) {
    int32_t reach = 0;
    for (int32_t k = 0; k < count; ++k) reach = std::max({reach, std::abs(pairs[k].dx), std::abs(pairs[k].dy)});
    SnnPlanes planes;
    uint16_t sums[3][kSnnChunk];
    for (int32_t from = 0; from < n; from += kSnnChunk) {
        const int32_t length = std::min(kSnnChunk, n - from);
        SpreadWindowLines(window, from, length, reach, planes.channel);
        std::memset(sums, 0, sizeof sums);
        const int16_t(&centre)[3][kSnnSpan] = planes.channel[reach];
        const SnnTaps c{centre[0] + reach, centre[1] + reach, centre[2] + reach};
        for (int32_t k = 0; k < count; ++k) {
            const int32_t dx = pairs[k].dx, dy = pairs[k].dy;
            const int16_t(&upper)[3][kSnnSpan] = planes.channel[reach + dy];
            const int16_t(&lower)[3][kSnnSpan] = planes.channel[reach - dy];
            const SnnTaps p{upper[0] + reach + dx, upper[1] + reach + dx, upper[2] + reach + dx};
            const SnnTaps q{lower[0] + reach - dx, lower[1] + reach - dx, lower[2] + reach - dx};
#if defined(__SSE2__)
            AddNearerMembersSse2(c, p, q, sums, length);
#else
            AddNearerMembers(c, p, q, sums, 0, length);
#endif
        }
        for (int32_t j = 0; j < length; ++j) {
            DibPixel out = input[from + j];
            out.blue = static_cast<uint8_t>(DivideByCount(sums[0][j], count));
            out.green = static_cast<uint8_t>(DivideByCount(sums[1][j], count));
            out.red = static_cast<uint8_t>(DivideByCount(sums[2][j], count));
            output[from + j] = out;
        }
    }
}

int32_t ShockLuma(const DibPixel& p) { return 587 * p.green + 299 * p.red + 114 * p.blue; }

constexpr uint8_t kShockErode = 1;
constexpr uint8_t kShockDilate = 255;

}  // namespace

void CFilterEngine::SnnFilter(int32_t radius) {
    if (!running) {
        AddStage1(&CFilterEngine::SnnFilter, 1, 1, 1, std::clamp(radius, 1, kMaxRadius));
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    const int32_t r = std::clamp(radius, 1, kMaxRadius);
    // Raster order up to the centre: the earlier member of every pair.
    Offset pairs[kMaxPairs];
    int32_t count = 0;
    for (int32_t dy = -r; dy <= 0; ++dy)
        for (int32_t dx = -r; dx <= r && !(dy == 0 && dx == 0); ++dx) pairs[count++] = {dx, dy};
    SymmetricNearestMean(window, inputLine, outputLine, lineLength, pairs, count);
}

void CFilterEngine::HdrRealism() {
    if (!running) {
        AddStage0(&CFilterEngine::HdrRealism, 1, 1, 1);
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    // The upper (on line 0 the left) member of the 28 pairs of the diamond.
    static constexpr Offset kDiamond[28] = {
        {-1, -4}, {0, -4}, {1, -4},
        {-2, -3}, {-1, -3}, {0, -3}, {1, -3}, {2, -3},
        {-3, -2}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2},
        {-4, -1}, {-3, -1}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1},
        {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}};
    SymmetricNearestMean(window, inputLine, outputLine, lineLength, kDiamond, 28);
}

void CFilterEngine::KuwaharaFilter(int32_t radius) {
    if (!running) {
        AddStage1(&CFilterEngine::KuwaharaFilter, 1, 1, 1, std::clamp(radius, 1, kMaxRadius));
        // Line-local: reads its window; the prefix sums are rebuilt on every line.
        MarkLineLocal(1);
        return;
    }
    const int32_t r = std::clamp(radius, 1, kMaxRadius);
    const int32_t n = lineLength;
    if (n <= 0) return;
    // Column sums over the upper lines 1-r..0 and the lower lines 0..r-1, as
    // running prefix sums along the line from position 1-r. The sums wrap in
    // 32 bits, but every difference of two of them is an exact region sum.
    constexpr int32_t kSums = 4;   // blue, green, red, squares
    const int32_t first = 1 - r;
    const int32_t columns = n + 2 * (r - 1);
    uint32_t* upper = reinterpret_cast<uint32_t*>(stageScratch);
    uint32_t* lower = upper + static_cast<size_t>(columns + 1) * kSums;
    for (int32_t s = 0; s < kSums; ++s) upper[s] = lower[s] = 0;
    for (int32_t j = 0; j < columns; ++j) {
        uint32_t up[kSums] = {}, down[kSums] = {};
        for (int32_t dy = 1 - r; dy <= r - 1; ++dy) {
            const DibPixel& p = window[kWindowCentre + dy][first + j];
            const uint32_t v[kSums] = {p.blue, p.green, p.red,
                                       uint32_t{p.blue} * p.blue + uint32_t{p.green} * p.green + uint32_t{p.red} * p.red};
            for (int32_t s = 0; s < kSums; ++s) {
                if (dy <= 0) up[s] += v[s];
                if (dy >= 0) down[s] += v[s];
            }
        }
        for (int32_t s = 0; s < kSums; ++s) {
            upper[(j + 1) * kSums + s] = upper[j * kSums + s] + up[s];
            lower[(j + 1) * kSums + s] = lower[j * kSums + s] + down[s];
        }
    }
    const int32_t count = r * r;
    for (int32_t i = 0; i < n; ++i) {
        // Regions 0..3: upper-left, upper-right, lower-left, lower-right; the
        // left ones span positions i+1-r..i, the right ones i..i+r-1.
        const int32_t leftFrom = i + 1 - r - first, rightFrom = i - first;
        const uint32_t* sources[4] = {upper, upper, lower, lower};
        const int32_t starts[4] = {leftFrom, rightFrom, leftFrom, rightFrom};
        int32_t bestMeasure = 0;
        int32_t bestSums[3] = {};
        for (int32_t region = 0; region < 4; ++region) {
            const uint32_t* from = sources[region] + static_cast<size_t>(starts[region]) * kSums;
            const uint32_t* to = from + static_cast<size_t>(r) * kSums;
            const int32_t sb = static_cast<int32_t>(to[0] - from[0]);
            const int32_t sg = static_cast<int32_t>(to[1] - from[1]);
            const int32_t sr = static_cast<int32_t>(to[2] - from[2]);
            const int32_t q = static_cast<int32_t>(to[3] - from[3]);
            const int32_t measure = count * q - sb * sb - sg * sg - sr * sr;
            if (region == 0 || measure < bestMeasure) {
                bestMeasure = measure;
                bestSums[0] = sb;
                bestSums[1] = sg;
                bestSums[2] = sr;
            }
        }
        DibPixel out = inputLine[i];
        out.blue = static_cast<uint8_t>(bestSums[0] / count);
        out.green = static_cast<uint8_t>(bestSums[1] / count);
        out.red = static_cast<uint8_t>(bestSums[2] / count);
        outputLine[i] = out;
    }
}

void CFilterEngine::ShockFilter(int32_t iterations) {
    if (!running) {
        // A count above 256 would be read as a tile word.
        const int32_t count = std::clamp<int32_t>(iterations, 1, static_cast<int32_t>(kMaxRepeatCount));
        AddStage1(&CFilterEngine::ShockFilter, count, 1, 1, iterations);
        // Line-local: reads its window, and the mask bytes of its own line.
        MarkLineLocal(count);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    // Neighbours in image terms (dx right, dy down), whatever the pass's orientation.
    auto at = [&](int32_t i, int32_t dx, int32_t dy) -> const DibPixel& {
        return alongRows ? window[kWindowCentre + dy][i + dx] : window[kWindowCentre + dx][i + dy];
    };
    const size_t step = static_cast<size_t>(maskStep);
    if (passIndex == 0) {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t nw = ShockLuma(at(i, -1, -1)), north = ShockLuma(at(i, 0, -1));
            const int32_t ne = ShockLuma(at(i, 1, -1));
            const int32_t west = ShockLuma(at(i, -1, 0)), c = ShockLuma(at(i, 0, 0)), east = ShockLuma(at(i, 1, 0));
            const int32_t sw = ShockLuma(at(i, -1, 1)), south = ShockLuma(at(i, 0, 1)), se = ShockLuma(at(i, 1, 1));
            const double ix = (ne + 2 * east + se) - (nw + 2 * west + sw);
            const double iy = (sw + 2 * south + se) - (nw + 2 * north + ne);
            const double ixx = 2.0 * (east + west - 2 * c);
            const double iyy = 2.0 * (south + north - 2 * c);
            const double ixy = double{1} * nw + se - ne - sw;
            const double g = ix * ix * ixx + ix * iy * ixy + iy * iy * iyy;
            if (maskLine != nullptr) maskLine[i * step] = g > 0 ? kShockErode : g < 0 ? kShockDilate : 0;
        }
        std::memcpy(outputLine, inputLine, static_cast<size_t>(n) * sizeof(DibPixel));
        return;
    }
    static constexpr Offset kOrder[9] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t sign = maskLine != nullptr ? maskLine[i * step] : 0;
        const DibPixel* chosen = &inputLine[i];
        if (sign == kShockErode || sign == kShockDilate) {
            int32_t chosenLuma = ShockLuma(*chosen);
            for (int32_t k = 1; k < 9; ++k) {
                const DibPixel& p = at(i, kOrder[k].dx, kOrder[k].dy);
                const int32_t luma = ShockLuma(p);
                if (sign == kShockErode ? luma < chosenLuma : luma > chosenLuma) {
                    chosen = &p;
                    chosenLuma = luma;
                }
            }
        }
        outputLine[i] = *chosen;
    }
}
