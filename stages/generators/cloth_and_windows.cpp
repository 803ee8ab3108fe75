// Cloth and window objects on a transparent background: a pleated curtain
// opened round the effect centre, a woven band pattern, window blinds with
// a reflection, a strip of masking tape and the border of a film strip.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Channels are int so shading and weave offsets may leave 0..255 before PutOpaque clamps them.
struct Rgb {
    int32_t blue;
    int32_t green;
    int32_t red;
};

Rgb RgbOfWord(int32_t word) {
    // Bits 16..23 of the decoded colour become blue, bits 8..15 green, bits 0..7 red.
    const uint32_t c = DecodeColourSpec(word);
    return {static_cast<int32_t>((c >> 16) & 0xFF), static_cast<int32_t>((c >> 8) & 0xFF),
            static_cast<int32_t>(c & 0xFF)};
}

// Each channel toward white (amount > 0) or black (amount < 0) by |amount| / 256.
Rgb ShadeToward(const Rgb& c, int32_t amount) {
    // Example: amount 64 on a channel of 100 gives (64 * 255 + 192 * 100) / 256 = 138.
    const int32_t a = std::abs(amount);
    const int32_t target = amount >= 0 ? 255 : 0;
    return {(a * target + (256 - a) * c.blue) / 256, (a * target + (256 - a) * c.green) / 256,
            (a * target + (256 - a) * c.red) / 256};
}

void PutOpaque(DibPixel* out, const Rgb& c) {
    out->blue = static_cast<uint8_t>(std::clamp(c.blue, 0, 255));
    out->green = static_cast<uint8_t>(std::clamp(c.green, 0, 255));
    out->red = static_cast<uint8_t>(std::clamp(c.red, 0, 255));
    out->alpha = 255;
}

// Curtain: the shading across one line, then the folds that made it.
struct CurtainFold {
    // Fold position along the line, and two exponents for the rising and falling halves of the
    // pleat that starts here.
    int32_t position;
    int32_t exponent1;
    int32_t exponent2;
};

// The weave's band profile: 64 at a band's edges, 128 over its middle.
int32_t WeaveProfile(int32_t index, int32_t period, int32_t offset, int32_t width) {
    if (period <= 0) return 0;
    const int32_t m = NonNegativeMod(int64_t{offset} + index, period);
    if (m >= width) return 0;
    // o is the distance of m from the band's middle scaled to 0..255, so both band edges give i =
    // 0 and the middle gives 255; the ramp 64 + (3 i + 1) / 4 reaches 128 at i = 85 and stays
    // there. Bands narrower than 2 get 128.
    const int32_t o = width < 2 ? 0 : std::abs(static_cast<int32_t>(int64_t{m} * 510 / (width - 1)) - 255);
    const int32_t i = 255 - std::min(o, 255);
    return i <= 85 ? 64 + (3 * i + 1) / 4 : 128;
}

// The share of a weave band passing under the crossing band, 0..63.
int32_t UnderShare(int32_t position, int32_t offset, int32_t period, int32_t width) {
    const int32_t m = NonNegativeMod(int64_t{offset} + position, period);
    // Only called where the other band has no coverage, so m >= width and m - width runs 0..period
    // - width - 1, scaled to 0..63; e.g. period 20, width 4, m 12 gives 8 * 64 / 16 = 32.
    return static_cast<int32_t>((int64_t{m - width} * 64 / std::max(period - width, 1)) & 63);
}

struct TapeEnds {
    double start;  // 1 / (walk + half length), or -1: no tape on that side
    double end;
};

}  // namespace

void CFilterEngine::CurtainDrape(int32_t pleats, int32_t opening, int32_t skewLeft, int32_t skewRight,
                                 int32_t colour, int32_t jitter) {
    if (!running) {
        TurnQueueToRows(*this);
        AddStage6(&CFilterEngine::CurtainDrape, 1, 1, 1, pleats, opening, skewLeft, skewRight, colour, jitter);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t length = lineLength;
    const int32_t last = length - 1;
    // At least one pleat. Folds past the line's end shade nothing, so only
    // those up to the first beyond it are kept (the draws stay in order).
    const int32_t n = std::max(pleats, 1);
    // Three folds beyond n leave the last fold at or past the line end, so the segment search at k
    // never runs out.
    const int32_t folds = static_cast<int32_t>(std::min<int64_t>(int64_t{n} + 3, int64_t{length} + 2));
    // One table holds length shading entries followed by the fold records, read through the same
    // storage as the static_assert allows.
    Rgb* shading = StageTable<Rgb>(*this, static_cast<size_t>(length) + static_cast<size_t>(folds));
    if (shading == nullptr) return;
    const int32_t w = last / 2;
    if (firstLine) {
        CurtainFold* fold = reinterpret_cast<CurtainFold*>(shading + length);
        static_assert(sizeof(CurtainFold) == sizeof(Rgb));
        for (int32_t j = 0; j < folds; ++j) {
            const int32_t s = StepRandomSeed();
            // Only the interior folds 1..n-1 move, by (s % 7100) / 100 - 35 hundredths of a pleat;
            // the first and the extra folds stay on the regular grid.
            const int32_t d = (jitter != 0 && j > 0 && j < n) ? (s % 7100) / 100 - 35 : 0;
            // Example: last 99, n 3, j 1 and d 0 put the fold at 33.
            int32_t f = TruncToInt32((d / 100.0 + j) * last / n);
            // Positions rise strictly, so the divisor in the segment fraction below is never zero.
            if (j > 0) f = std::max(f, fold[j - 1].position + 1);
            fold[j].position = f;
            fold[j].exponent1 = (StepRandomSeed() % 10100) / 100;
            fold[j].exponent2 = (StepRandomSeed() % 10100) / 100;
        }
        const Rgb cloth = RgbOfWord(colour);
        int32_t j = 0;
        for (int32_t k = 0; k < length; ++k) {
            while (j + 2 < folds && fold[j + 1].position <= k) ++j;
            const double c = static_cast<double>(k - fold[j].position) / (fold[j + 1].position - fold[j].position);
            const double m = c < 0.5 ? c : 1.0 - c;
            const int32_t exponent = c < 0.5 ? fold[j].exponent1 : fold[j].exponent2;
            // s is 0 at a fold and 1 mid-pleat, so the shade amount (s - 0.5) * 128 runs from -64,
            // darker at the folds, to +64 in the middle.
            const double s = std::pow(2.0 * m, 2.0 + exponent / 100.0);
            shading[k] = ShadeToward(cloth, TruncToInt32((s - 0.5) * 128.0));
        }
    }
    const int32_t y = lineIndex;
    const int32_t lines = lineCount;
    const double r = static_cast<double>(y) / lines;
    const int32_t vertical = (y * 512 / lines - 128) / -3;
    // The half-opening at the top, opening percent of w pixels; e.g. opening 20 with w 50 gives
    // 10.
    const double g0 = opening * w / 100;
    auto halfOpening = [&](int32_t skew) {
        // Both curves go from 0 at the top to 1 at the bottom: a negative skew widens fast near
        // the top, a positive one near the bottom, reaching g0 + w |skew| / 100.
        const double grow = skew < 0 ? 1.0 - (1.0 - r) * (1.0 - r) : r * r;
        return g0 + w * std::abs(skew) * grow / 100.0;
    };
    const double left = halfOpening(skewLeft);
    const double right = halfOpening(skewRight);
    const double centre = alongRows ? centreX : centreY;
    const DibInfo& image = sourceImage;
    for (int32_t i = 0; i < length; ++i) {
        DibPixel& out = outputLine[i];
        const double d = i - centre;
        // e is how far the pixel lies past the opening's edge on its side; inside the opening it
        // is background.
        const double e = std::fabs(d) - (d >= 0.0 ? right : left);
        if (e <= 0.0) {
            WriteBackground(*this, &out);
            continue;
        }
        // Each half of the cloth is slid outward by its half-opening, so xs is the cloth position
        // the pixel shows.
        const double xs = d >= 0.0 ? i - right : i + left;
        if (savedLine != nullptr) {
            SampleBilinear(&image, lineImageX + (alongRows ? xs : 0.0), lineImageY + (alongRows ? 0.0 : xs),
                           &savedLine[i]);
        }
        // The shading table taken round the line's length, in 1/256 steps.
        Rgb c = shading[0];
        if (last > 0) {
            // The offset of 16384 * last keeps the position positive for xs down to that far left
            // before the modulo; index stays in 0..last-1, so index + 1 is still inside the
            // shading entries.
            const double position = xs + 16384.0 * last;
            const int32_t whole = TruncToInt32(position);
            const int32_t index = NonNegativeMod(whole, last);
            const int32_t f = TruncToInt32((position - whole) * 256.0) & 255;
            const Rgb& a = shading[index];
            const Rgb& b = shading[index + 1];
            c = {(a.blue * (256 - f) + b.blue * f) >> 8, (a.green * (256 - f) + b.green * f) >> 8,
                 (a.red * (256 - f) + b.red * f) >> 8};
        }
        PutOpaque(&out, ShadeToward(c, vertical));
        // The edge is anti-aliased over the first pixel beyond the opening.
        out.alpha = static_cast<uint8_t>(TruncToInt32(std::min(e, 1.0) * 255.0));
    }
}

void CFilterEngine::WeavePattern(int32_t periodAcross, int32_t periodDown, int32_t offsetAcross, int32_t offsetDown,
                                 int32_t band, int32_t colour) {
    if (!running) {
        AddStage6(&CFilterEngine::WeavePattern, 1, 1, 1, periodAcross, periodDown, offsetAcross, offsetDown, band,
                  colour);
        // Line-local: paints its line from its position.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const Rgb thread = RgbOfWord(colour);
    const int32_t pa = periodAcross;
    const int32_t pb = periodDown;
    const bool bothPeriods = pa > 0 && pb > 0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const int32_t l = WeaveProfile(x, pa, offsetAcross, band);
        const int32_t m = WeaveProfile(y, pb, offsetDown, band);
        int32_t v = 0;
        if (l == 0 && m == 0) {
            WriteBackground(*this, &out);
            continue;
        }
        // Which band lies on top alternates from cell to cell through the XOR of the two cell
        // indices.
        const int32_t parity =
            bothPeriods ? static_cast<int32_t>(((int64_t{offsetAcross} + x) / pa ^ (int64_t{offsetDown} + y) / pb) & 1)
                        : 0;
        if (l != 0 && m != 0) {
            // At a crossing, parity 1 shows the across band and parity 0 the down band.
            v = parity == 1 ? l : m;
        } else if (!bothPeriods) {
            // With one period not positive there is no over-and-under, so the stronger profile is
            // used.
            v = std::max(l, m);
        } else {
            // The band dips under the crossing band near the crossing.
            int32_t t = l != 0 ? 63 - UnderShare(y, offsetDown, pb, band) : UnderShare(x, offsetAcross, pa, band);
            if (parity == 1) t = 63 - t;
            // t = 0 keeps the full profile and t = 63 scales it by (256 - 63) / 256, about three
            // quarters; the floor of 1 keeps the pixel from reading as uncovered.
            v = std::max((256 - t * t / 63) * (l != 0 ? l : m) / 256, 1);
        }
        // v = 128 leaves the thread colour, v = 64 at band edges darkens each channel by 128.
        const int32_t shade = std::clamp(2 * v - 256, -255, 255);
        PutOpaque(&out, {thread.blue + shade, thread.green + shade, thread.red + shade});
    }
}

void CFilterEngine::BlindSlats(int32_t slats, int32_t opening, int32_t reflectance, int32_t offset, int32_t colour) {
    if (!running) {
        TurnQueueToRows(*this);
        AddStage5(&CFilterEngine::BlindSlats, 1, 1, 1, slats, opening, reflectance, offset, colour);
        // Line-local: its input line and pixels of the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    DibPixel* reflection = StageScratchAs<DibPixel>(*this);
    static_assert(FitsStageScratch<DibPixel>(kWorkLineRecords));
    DibPixel slat{};
    ColourCodeToPixel(&slat, colour);
    // At least one slat, a period of at least 2 lines in the ramp's divisor
    // and an opening of at least 1/1024 (a gap of about a full slat at 0).
    const int32_t n = std::max(slats, 1);
    // period is lineCount / n rounded up.
    const int32_t period = std::max(static_cast<int32_t>((int64_t{lineCount} + n - 1) / n), 1);
    // The shaded gap is period - 1 lines at opening 0 and shrinks to none at opening 50 or more.
    const int32_t gap = (2 * period - 2) * (50 - std::min(opening, 50)) / 100;
    const int32_t fw = std::max(static_cast<int32_t>(int64_t{opening} * 1024 / 100), 1);
    // k is the line's place within its slat period, shifted by offset percent of a period.
    const int32_t k = NonNegativeMod(int64_t{lineIndex} + int64_t{offset} * period / 100, period);
    // Example: opening 50 gives fw 512 and t = k * 1024 / (period - 1), so k = 0 gives t 0,
    // between slats; at opening 100, t stays in 512..1024 and every line is slat.
    const int64_t t = (int64_t{k} * 512 / std::max(period - 1, 1) - (1024 - fw) + 512) * 1024 / fw;
    const int64_t t2 = t * t;
    int64_t h = t2 / 1024 - 384;
    int32_t target = 0;
    // Above about t = 627 the slat shades toward white, flipping back once t2 reaches 918528;
    // below, h = 384 - t2 / 1024 shades toward black. Example: t 512 gives h 128 and each channel
    // falls to 640 / 768 of itself.
    if (t2 > 393215) {
        if (t2 >= 918528) h = 2560 - 4 * h;
        target = 255;
    } else {
        h = -h;
    }
    const int32_t d = k - gap;
    if (t < 1) {
        // Between slats: a faint shadow in the opening.
        DibPixel shadow = backgroundPixel;
        // d is negative inside the gap, so the shadow is half-opaque at k = 0 and fades to clear
        // at k = gap.
        if (gap > 0) shadow.alpha = static_cast<uint8_t>((std::clamp(-d, 0, gap) * 255 / gap) / 2);
        for (int32_t i = 0; i < lineLength; ++i) outputLine[i] = shadow;
        return;
    }
    auto lineChannel = [&](int32_t c) {
        return static_cast<int32_t>(std::clamp<int64_t>((h * target + c * (768 - h)) / 768, 0, 255));
    };
    const Rgb line{lineChannel(slat.blue), lineChannel(slat.green), lineChannel(slat.red)};
    // The reflection fades from reflectance percent at d <= 0 to nothing at d = gap, in 1/256
    // steps.
    if (d < gap && gap > 0) {
        // The image seen mirrored in the slat's edge facing the opening.
        const int32_t u = reflectance * (gap - std::max(d, 0)) * 256 / 100 / gap;
        // Reads the source row 2 d lines back, mirroring the image about the line where d is 0.
        DibReadPixels(&sourceImage, lineImageX - 2 * d * nextLineStepX, lineImageY - 2 * d * nextLineStepY,
                      DibRunWord(lineWidth, lineHeight), kRunRect, reflection);
        for (int32_t i = 0; i < lineLength; ++i) {
            const DibPixel& s = reflection[i];
            PutOpaque(&outputLine[i], {(line.blue * (256 - u) + s.blue * u) / 256,
                                       (line.green * (256 - u) + s.green * u) / 256,
                                       (line.red * (256 - u) + s.red * u) / 256});
        }
        return;
    }
    for (int32_t i = 0; i < lineLength; ++i) PutOpaque(&outputLine[i], line);
}

void CFilterEngine::TapeStrip(int32_t length, int32_t width, int32_t angle, int32_t colour, int32_t opacity) {
    if (!running) {
        AddStage5(&CFilterEngine::TapeStrip, 1, 1, 1, length, width, angle, colour, opacity);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // radius is the half-diagonal of the selection, which also sets the walk length.
    const double radius = std::sqrt(selection.halfWidth * selection.halfWidth +
                                    selection.halfHeight * selection.halfHeight);
    const int32_t steps = TruncToInt32(radius);
    TapeEnds* ends = StageTable<TapeEnds>(*this, static_cast<size_t>(steps) + 1);
    if (ends == nullptr) return;
    const double hl = radius * length / 100.0;
    const double hw = radius * width / 100.0;
    if (firstLine) {
        // Torn ends: two random walks along the tape's width.
        int32_t sum1 = 0;
        int32_t sum2 = 0;
        for (int32_t i = 0; i <= steps; ++i) {
            // Each step moves a walk by -1, 0 or +1 for a non-negative draw.
            sum1 += (StepRandomSeed() % 15000) / 5000 - 1;
            sum2 += (StepRandomSeed() % 15000) / 5000 - 1;
            // The reciprocal of the torn half-length, so |v| times it reaches 1 exactly on the
            // torn end.
            ends[i].start = sum1 + hl > 0.0 ? 1.0 / (sum1 + hl) : -1.0;
            ends[i].end = sum2 + hl > 0.0 ? 1.0 / (sum2 + hl) : -1.0;
        }
    }
    DibPixel tape{};
    ColourCodeToPixel(&tape, colour);
    const Rotation rot = RotationOf(AngleFrom360000Minus(angle));
    const double g = opacity / 100.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double dx = x - centreX;
        const double dy = y - centreY;
        // u runs across the tape and v along it; the torn-end walk is indexed by u.
        const double u = dx * rot.sine + dy * rot.cosine;
        const double v = dx * rot.cosine - dy * rot.sine;
        const int32_t f = std::clamp(TruncToInt32(u + selection.halfHeight), 0, steps);
        const double end = v >= 0.0 ? ends[f].end : ends[f].start;
        // A tape of no width, or a side whose torn end lies behind the
        // middle, has nothing there.
        if (hw <= 0.0 || end < 0.0) {
            WriteBackground(*this, &out);
            continue;
        }
        const double a = std::fabs(v) * end;
        const double b = std::fabs(u) / hw;
        if (a > 1.0 || b > 1.0) {
            WriteBackground(*this, &out);
            continue;
        }
        const double outline = std::max(a, b);
        const double o2 = outline * outline;
        // The interior keeps opacity g and rises toward full as o2 squared near the outline,
        // capped by the anti-aliased side edge; e.g. g 0.5 at outline 0.5 gives 0.5 + 0.5 * 0.0625
        // = 0.53.
        const double cover = std::min(g + (1.0 - g) * o2 * o2, std::clamp(hw - std::fabs(u), 0.0, 1.0));
        WriteColour(&out, tape);
        out.alpha = static_cast<uint8_t>(std::clamp(TruncToInt32(255.0 * cover), 0, 255));
    }
}

void CFilterEngine::FilmStripBorder(int32_t size) {
    if (!running) {
        TurnQueueToRows(*this);
        AddStage1(&CFilterEngine::FilmStripBorder, 1, 1, 1, size);
        // Line-local: paints its own input line by position.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    const int32_t lines = lineCount;
    const int32_t length = lineLength;
    // margin is a fifth of band: band is size * lines / 200, margin size * lines / 1000.
    const int32_t band = static_cast<int32_t>(int64_t{size} * lines / 200);
    const int32_t margin = static_cast<int32_t>(int64_t{size} * lines / 1000);
    const int32_t middle = (lines + 1) / 2;
    // c counts lines in from the nearer end, 0 on the first line and largest in the middle.
    const int32_t c = middle - std::abs(lineIndex - middle);
    if (c >= band) {
        // The picture, with transparent line ends.
        for (int32_t i = 0; i < length; ++i) {
            outputLine[i] = (i < margin || i >= length - margin) ? backgroundPixel : inputLine[i];
        }
        return;
    }
    // The thin strips outside and inside the sprocket row are all-zero pixels.
    if (c < margin || c > band - margin) {
        for (int32_t i = 0; i < length; ++i) outputLine[i] = DibPixel{};
        return;
    }
    // Sprocket holes, an even number along the line.
    const int32_t holes = static_cast<int32_t>((int64_t{length} + band - 1) / std::max(band, 1)) & ~1;
    // counter / length rises by holes across the line, so the parity alternates holes times and
    // gives holes / 2 white runs; the start shifts the runs by band / 2 - 1 pixels. Example:
    // length 100, band 10 gives 10 runs of 10 pixels, 5 of them white.
    int64_t counter = int64_t{band / 2 - 1} * holes;
    for (int32_t i = 0; i < length; ++i) {
        counter += holes;
        DibPixel& out = outputLine[i];
        if (((counter / length) & 1) != 0) {
            out.blue = out.green = out.red = 255;
            out.alpha = 255;
        } else {
            out = backgroundPixel;
        }
    }
}
