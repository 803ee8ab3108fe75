#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/filter_engine.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

// Operator types.
constexpr int32_t kEdgeEmboss = 0;
constexpr int32_t kEdgeLaplace4 = 1;
constexpr int32_t kEdgeLaplace8 = 2;
constexpr int32_t kEdgeRoberts = 3;
constexpr int32_t kEdgePrewitt = 4;
constexpr int32_t kEdgeSobel = 5;
constexpr int32_t kEdgeRange = 6;
constexpr int32_t kEdgeKirsch = 7;
constexpr int32_t kEdgeSobelCompass = 8;
constexpr int32_t kEdgeLineAlong = 9;
constexpr int32_t kEdgeLineAcross = 10;
constexpr int32_t kEdgeLineBoth = 11;
constexpr int32_t kEdgeLineDiagonal = 12;
constexpr int32_t kEdgeLine5x5 = 13;
constexpr int32_t kEdgeLineSpaced = 14;
constexpr int32_t kEdgeLineRotated = 15;
constexpr int32_t kEdgeSobelFlat = 16;
constexpr int32_t kEdgePattern = 17;
constexpr int32_t kEdgeDeadZone = 18;

constexpr int32_t kEdgeDeadBand = 5;  // type 18 ignores differences up to this

enum class Form { kGreyPlus, kGreyMinus, kInverted, kByte };

constexpr Form FormOf(int32_t type) {
    if (type == kEdgeEmboss) return Form::kGreyPlus;
    if (type == kEdgeLaplace4 || type == kEdgeLaplace8 || type == kEdgeDeadZone) return Form::kGreyMinus;
    if (type == kEdgePattern) return Form::kByte;
    return Form::kInverted;
}

// One channel of the window around position m: at(dy, dx) is the value dy
// lines and dx positions away.
struct Taps {
    DibPixel* const* window;
    int32_t m;
    int32_t channel;  // byte offset: 0 blue, 1 green, 2 red
    int32_t at(int32_t dy, int32_t dx) const {
        return reinterpret_cast<const uint8_t*>(&window[kWindowCentre + dy][m + dx])[channel];
    }
};

// The 3 x 3 neighbourhood at spacing a on the minus side, b on the plus side.
struct Ring {
    int32_t x, n, s, w, e, nw, ne, sw, se;
    Ring(const Taps& t, int32_t a, int32_t b)
        : x(t.at(0, 0)), n(t.at(-a, 0)), s(t.at(b, 0)), w(t.at(0, -a)), e(t.at(0, b)), nw(t.at(-a, -a)),
          ne(t.at(-a, b)), sw(t.at(b, -a)), se(t.at(b, b)) {}
};

int32_t SobelY(const Ring& r) { return std::abs(2 * r.n - 2 * r.s + r.nw + r.ne - r.sw - r.se); }

int32_t FiveByFive(const Taps& t) {
    int32_t along = 0, across = 0, diagonal = 0, anti = 0;
    for (int32_t dy = -2; dy <= 2; ++dy) {
        for (int32_t dx = -2; dx <= 2; ++dx) {
            const int32_t v = t.at(dy, dx);
            if (dy == 0) along += 2 * v;
            if (dy == 2 || dy == -2) along -= v;
            if (dx == 0) across += 2 * v;
            if (dx == 2 || dx == -2) across -= v;
            const int32_t diff = std::abs(dx - dy);
            const int32_t sum = std::abs(dx + dy);
            if (diff == 0) diagonal += 2 * v;
            if (diff == 2 || diff == 3) diagonal -= v;
            if (sum == 0) anti += 2 * v;
            if (sum == 2 || sum == 3) anti -= v;
        }
    }
    return std::max({along, across, diagonal, anti});
}

int32_t SpacedLines(const Taps& t) {
    static constexpr int32_t kSteps[8][2] = {{0, 2}, {2, 0}, {2, 2}, {2, -2}, {1, 2}, {1, -2}, {2, 1}, {2, -1}};
    int32_t best = INT32_MIN;
    for (const auto& d : kSteps) {
        const int32_t dy = d[0], dx = d[1];
        const int32_t ny = dx, nx = -dy;  // the side step
        int32_t value = 2 * (t.at(-dy, -dx) + t.at(0, 0) + t.at(dy, dx));
        for (int32_t s = -1; s <= 1; ++s) value -= t.at(s * dy + ny, s * dx + nx) + t.at(s * dy - ny, s * dx - nx);
        best = std::max(best, value);
    }
    return best;
}

int32_t RotatedLines(const Taps& t) {
    const Ring u(t, 1, 1);
    const int32_t b1 = 2 * (2 * (u.w + u.x + u.e) - (u.nw + u.n + u.ne + u.sw + u.s + u.se));
    const int32_t b2 = 2 * (2 * (u.n + u.x + u.s) - (u.nw + u.w + u.sw + u.ne + u.e + u.se));
    const int32_t groups[4][3] = {
        {b1, 3 * u.nw + u.sw - 3 * u.w - t.at(-2, -1), 3 * u.se + u.ne - 3 * u.e - t.at(2, 1)},
        {b1, 3 * u.sw + u.nw - 3 * u.w - t.at(2, -1), 3 * u.ne + u.se - 3 * u.e - t.at(-2, 1)},
        {b2, 3 * u.ne + u.nw - 3 * u.n - t.at(-1, 2), 3 * u.sw + u.se - 3 * u.s - t.at(1, -2)},
        {b2, 3 * u.nw + u.ne - 3 * u.n - t.at(-1, -2), 3 * u.se + u.sw - 3 * u.s - t.at(1, 2)}};
    static constexpr int32_t kSteps[7][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 2}};
    int32_t best = INT32_MIN;
    for (const auto& g : groups) {
        for (const auto& k : kSteps) best = std::max(best, g[0] + k[0] * g[1] + k[1] * g[2]);
    }
    return best;
}

int32_t DeadZone(int32_t d) {
    if (d >= kEdgeDeadBand) return d - kEdgeDeadBand;
    if (d <= -kEdgeDeadBand) return d + kEdgeDeadBand;
    return 0;
}

template <int32_t Type>
int32_t EdgeValue(const Taps& t, int32_t a, int32_t b) {
    if constexpr (Type == kEdgeLine5x5) {
        return FiveByFive(t);
    } else if constexpr (Type == kEdgeLineSpaced) {
        return SpacedLines(t);
    } else if constexpr (Type == kEdgeLineRotated) {
        return RotatedLines(t);
    } else {
        const Ring r(t, a, b);
        if constexpr (Type == kEdgeEmboss) return r.se - r.nw;
        if constexpr (Type == kEdgeLaplace4) return r.n + r.s + r.w + r.e - 4 * r.x;
        if constexpr (Type == kEdgeLaplace8) return r.nw + r.n + r.ne + r.w + r.e + r.sw + r.s + r.se - 8 * r.x;
        if constexpr (Type == kEdgeRoberts) return std::abs(r.nw - r.se) + std::abs(r.ne - r.sw);
        if constexpr (Type == kEdgePrewitt) {
            return std::abs(r.nw + r.n + r.ne - r.sw - r.s - r.se) + std::abs(r.nw + r.w + r.sw - r.ne - r.e - r.se);
        }
        if constexpr (Type == kEdgeSobel) {
            return std::abs(r.nw + 2 * r.n + r.ne - r.sw - 2 * r.s - r.se) +
                   std::abs(r.nw + 2 * r.w + r.sw - r.ne - 2 * r.e - r.se);
        }
        if constexpr (Type == kEdgeRange) {
            const auto [low, high] = std::minmax({r.x, r.n, r.s, r.w, r.e, r.nw, r.ne, r.sw, r.se});
            return high - low;
        }
        if constexpr (Type == kEdgeKirsch) {
            const int32_t ring[8] = {r.nw, r.n, r.ne, r.e, r.se, r.s, r.sw, r.w};
            const int32_t total = r.nw + r.n + r.ne + r.e + r.se + r.s + r.sw + r.w;
            int32_t best = INT32_MIN;
            for (int32_t i = 0; i < 8; ++i) {
                const int32_t run = ring[i] + ring[(i + 1) & 7] + ring[(i + 2) & 7];
                best = std::max(best, 5 * run - 3 * (total - run));
            }
            return best;
        }
        if constexpr (Type == kEdgeSobelCompass) {
            return std::max({SobelY(r), std::abs(2 * r.nw - 2 * r.se + r.n + r.w - r.s - r.e),
                             std::abs(2 * r.ne - 2 * r.sw + r.n + r.e - r.s - r.w),
                             std::abs(2 * r.e - 2 * r.w + r.ne + r.se - r.nw - r.sw)});
        }
        const int32_t lineAlong = 2 * (r.w + r.x + r.e) - (r.nw + r.n + r.ne + r.sw + r.s + r.se);
        const int32_t lineAcross = 2 * (r.n + r.x + r.s) - (r.nw + r.w + r.sw + r.ne + r.e + r.se);
        if constexpr (Type == kEdgeLineAlong) return lineAlong;
        if constexpr (Type == kEdgeLineAcross) return lineAcross;
        if constexpr (Type == kEdgeLineBoth) return std::max(lineAlong, lineAcross);
        if constexpr (Type == kEdgeLineDiagonal) {
            return std::max(2 * (r.nw + r.x + r.se) - (r.n + r.ne + r.w + r.e + r.sw + r.s),
                            2 * (r.ne + r.x + r.sw) - (r.nw + r.n + r.w + r.e + r.s + r.se));
        }
        if constexpr (Type == kEdgeSobelFlat) {
            const int32_t gx = std::abs(2 * r.w - 2 * r.e + r.nw + r.sw - r.ne - r.se);
            return std::abs(2 * (gx + SobelY(r)) - 256);
        }
        if constexpr (Type == kEdgePattern) {
            return (r.n >= r.x) << 7 | (r.nw >= r.x) << 6 | (r.w >= r.x) << 5 | (r.sw >= r.x) << 4 |
                   (r.s >= r.x) << 3 | (r.se >= r.x) << 2 | (r.e >= r.x) << 1 | (r.ne >= r.x);
        }
        if constexpr (Type == kEdgeDeadZone) {
            return DeadZone(r.n - r.x) + DeadZone(r.w - r.x) + DeadZone(r.e - r.x) + DeadZone(r.s - r.x);
        }
        return 0;
    }
}

template <int32_t Type>
void EdgeLine(DibPixel* const* window, DibPixel* out, int32_t n, int32_t a, int32_t b, int32_t f) {
    constexpr Form form = FormOf(Type);
    for (int32_t channel = 0; channel < 3; ++channel) {
        for (int32_t m = 0; m < n; ++m) {
            const int32_t v = EdgeValue<Type>(Taps{window, m, channel}, a, b);
            int32_t result;
            if constexpr (form == Form::kGreyPlus) {
                result = ClampByte(128 + ((v * f) >> 8));
            } else if constexpr (form == Form::kGreyMinus) {
                result = ClampByte(128 - ((v * f) >> 8));
            } else if constexpr (form == Form::kInverted) {
                result = 255 - ClampByte((v * f) >> 8);
            } else {
                result = v;
            }
            reinterpret_cast<uint8_t*>(&out[m])[channel] = static_cast<uint8_t>(result);
        }
    }
}

template <int32_t... Types>
void RunEdgeType(int32_t type, DibPixel* const* window, DibPixel* out, int32_t n, int32_t a, int32_t b, int32_t f,
                 std::integer_sequence<int32_t, Types...>) {
    ((type == Types ? EdgeLine<Types>(window, out, n, a, b, f) : void()), ...);
}

}  // namespace

void CFilterEngine::EdgeOperator(int32_t type, int32_t distance, int32_t strength) {
    if (!running) {
        if (type == kEdgeEmboss || type == kEdgeRoberts) {
            strength *= 2;
            distance -= 1;
        }
        AddStage3(&CFilterEngine::EdgeOperator, 1, 1, 1, type, distance, strength);
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = CopyInputLine(*this);
    if (n == 0 || type < kEdgeEmboss || type > kEdgeDeadZone) return;
    const int32_t a = std::clamp(distance, 0, kWindowRadiusMax);
    const int32_t b = std::max(a, 1);
    RunEdgeType(type, window, outputLine, n, a, b, PercentFactor(strength),
                std::make_integer_sequence<int32_t, kEdgeDeadZone + 1>{});
}
