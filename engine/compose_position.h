#pragma once
// Where the pixels of the current line lie, for the compose operations that
// depend on position: selection-relative x and y, advancing by the line's
// step, and the selection's half sizes and the run's centre as doubles.
//
// A one-pixel-wide or one-pixel-high selection has a half size of 0. The
// helpers below never divide by it: its reciprocal is infinite, and an
// offset of 0 scaled by any factor stays 0, so the one column or row sits
// at the centre and no NaN comes out of them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

// 1 / h, infinite when h is not positive.
inline double ComposeReciprocal(double h) { return h > 0.0 ? 1.0 / h : std::numeric_limits<double>::infinity(); }

// n / h for a factor n: 0 when n is 0, infinite (with n's sign) when h is 0.
inline double ComposeFactor(double n, double h) { return n == 0.0 ? 0.0 : n * ComposeReciprocal(h); }

// offset x k, 0 when the offset is 0 whatever k is.
inline double ComposeScaled(double offset, double k) { return offset == 0.0 ? 0.0 : offset * k; }

struct ComposePosition {
    int32_t x0;  // the line's start
    int32_t y0;
    int32_t stepX;
    int32_t stepY;
    int32_t width;  // selection
    int32_t height;
    double hw;  // (width - 1) / 2
    double hh;
    double invHw;
    double invHh;
    double cx;  // the run's centre
    double cy;

    explicit ComposePosition(const CFilterEngine& e)
        : x0(e.lineX),
          y0(e.lineY),
          stepX(e.stepX),
          stepY(e.stepY),
          width(e.selection.width),
          height(e.selection.height),
          hw(e.selection.width > 1 ? (e.selection.width - 1) / 2.0 : 0.0),
          hh(e.selection.height > 1 ? (e.selection.height - 1) / 2.0 : 0.0),
          invHw(ComposeReciprocal(hw)),
          invHh(ComposeReciprocal(hh)),
          cx(e.centreX),
          cy(e.centreY) {}

    int32_t X(int32_t i) const { return x0 + i * stepX; }
    int32_t Y(int32_t i) const { return y0 + i * stepY; }
    // -1..1 across the selection.
    double U(int32_t x) const { return ComposeScaled(x - hw, invHw); }
    double V(int32_t y) const { return ComposeScaled(y - hh, invHh); }
    double HalfMin() const { return hw < hh ? hw : hh; }
};

// trunc(v) limited to lo..hi, through the one conversion helper: NaN and
// values beyond the 32-bit range convert to its minimum and so give lo.
inline int32_t ComposeTruncLimited(double v, int32_t lo, int32_t hi) { return std::clamp(TruncToInt32(v), lo, hi); }
