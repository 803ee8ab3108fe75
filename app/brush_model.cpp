/*
 * Builds brush tips as packed bitmaps and turns the selected tip into a list of coloured offset
 * points, ended by a zero-strength record. It derives the stamp spacing from the tip's diagonal.
 * Colours come from ten hue-saturation-brightness slots decoded by DecodeColourSpec, or from a
 * COLORREF override; the picker helpers draw and hit-test the same colour space. LoadBrushes fills
 * the library and selects a tip. The points carry the colour they were built with, so a colour
 * change needs SelectTip again. StrokePoints, FillSelection and StrokeSelectionBorder map view
 * strokes and selection masks onto image pixels.
 */
#include "app/brush_model.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "codecs/brush_file_codec.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"

namespace {

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

int32_t ChannelOf(uint32_t colour, int32_t shift) { return static_cast<int32_t>((colour >> shift) & 0xFF); }

uint32_t Rgb(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}

// Packs the offset hue from bit 16 up, saturation in bits 8..15 and brightness in the low byte;
// the slots clamp both of the last two to 0..100, so each fits its byte.
int32_t SpecWord(int32_t hue, int32_t saturation, int32_t brightness) {
    return ((hue + kColourSpecHueBase) << 16) + (saturation << 8) + brightness;
}

// Compares the last four characters without regard to case, so "a.ABR" matches and the too-short
// "abr" does not.
bool EndsWithAbr(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".abr";
}

}  // namespace

PackedDib* MakeRoundTip(int32_t size) {
    DibPtr tip(DibCreate(size, size, 8, kDibCreateFillZero));
    DibInfo info{};
    // Returns nullptr when the bitmap cannot be made or read; in the second case DibPtr frees it.
    if (!tip || DibGetInfo(tip.get(), &info) == 0) return nullptr;
    // c and f map the grid to -1..1, so the disc touches the edges. Size 8 gives c 3.5, and corner
    // (0,0) lands at u = v = -1, outside the disc. Size 1 gives c 0 and f 0: one full pixel.
    const double c = (size - 1) / 2.0;
    const double f = c > 0 ? 1 / c : 0;
    std::vector<DibPixel> pixels(static_cast<size_t>(size) * size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double u = (x - c) * f;
            const double v = (y - c) * f;
            pixels[static_cast<size_t>(y) * size + x].key = u * u + v * v <= 1 ? 255 : 0;
        }
    }
    DibWritePixels(&info, 0, 0, DibRunWord(size, size), kRunRect, pixels.data());
    // release hands the bitmap to the caller.
    return tip.release();
}

std::vector<std::string> ListBrushFiles(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Hidden entries, "." and ".." are dropped before any stat call.
        if (name.empty() || name[0] == '.' || !EndsWithAbr(name)) continue;
        struct stat st {};
        const std::string path = folder + "/" + name;
        // stat follows links, so a link to a regular .abr file is listed too.
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = folder + "/" + name;
    return names;
}

uint32_t SlotColour(const BrushColourSlot& slot) {
    return DecodeColourSpec(SpecWord(slot.hue, slot.saturation, slot.brightness));
}

uint32_t PickerHueRowColour(int32_t row, int32_t height) {
    // Saturation 100 with brightness 50 is the pure hue; row 0 is hue 0, and later rows rise
    // linearly toward 360.
    return DecodeColourSpec(SpecWord(row * 360 / height, 100, 50));
}

uint32_t PickerFieldColour(int32_t hue, int32_t column, int32_t row, int32_t width, int32_t height) {
    const uint32_t pure = DecodeColourSpec(SpecWord(hue, 100, 50));
    // g runs from 0 at the top row to 100 at the bottom; d is its distance from the middle.
    const int32_t g = row * 100 / (height - 1);
    const int32_t d = std::abs(g - 50);
    const int32_t lift = g <= 50 ? 2 * d * 255 : 0;
    int32_t rowColour[3];
    // Above the middle the pure hue blends toward white, and g 0 gives 255 in every channel. Below
    // it the hue blends toward black, and g 100 gives 0. At g 50 the pure hue is left as it is.
    for (int32_t i = 0; i < 3; ++i) rowColour[i] = ((100 - 2 * d) * ChannelOf(pure, 8 * i) + lift) / 100;
    // Luma with 0.299/0.587/0.114 weights; index 0 is red because ChannelOf(pure, 0) reads the
    // COLORREF's low byte.
    const int32_t grey = (299 * rowColour[0] + 587 * rowColour[1] + 114 * rowColour[2]) / 1000;
    const int32_t t = column * 100 / (width - 1);
    int32_t out[3];
    for (int32_t i = 0; i < 3; ++i) out[i] = (rowColour[i] * t + grey * (100 - t)) / 100;
    return Rgb(out[0], out[1], out[2]);
}

BrushModel::BrushModel() = default;

BrushModel::~BrushModel() {
    for (PackedDib* tip : tips_) std::free(tip);
}

bool BrushModel::AddTip(PackedDib* tip) {
    DibInfo info{};
    // The tip is freed on either refusal, so the caller never owns it after this call.
    if (TipCount() >= kBrushTipLimit || DibGetInfo(tip, &info) == 0) {
        std::free(tip);
        return false;
    }
    tips_.push_back(tip);
    return true;
}

void BrushModel::LoadBrushes(const std::string& folder) {
    // The seven built-in tips come first, largest first, which makes index 1 (kBrushDefaultTip)
    // the 128-pixel tip; tips are appended to any already held.
    for (int32_t size : kBuiltinTipSizes) AddTip(MakeRoundTip(size));
    std::vector<PackedDib*> library(kBrushTipLimit, nullptr);
    for (const std::string& path : ListBrushFiles(folder)) {
        const int32_t first = TipCount();
        if (first >= kBrushTipLimit) break;
        // The loader fills library from slot first onward and returns how many it made; each one
        // passes to AddTip, which takes it.
        const int32_t count = AbrLoadBrushes(path.c_str(), library.data(), first, kBrushTipLimit);
        for (int32_t i = 0; i < count; ++i) AddTip(library[first + i]);
    }
    currentTip_ = kBrushDefaultTip;
    // With fewer than two tips this returns false and no point list is built.
    SelectTipIndex(currentTip_);
}

bool BrushModel::SelectTipIndex(int32_t index) {
    if (index < 0 || index >= TipCount()) return false;
    // currentTip_ moves even when SelectTip then fails to parse the tip.
    currentTip_ = index;
    return SelectTip(tips_[index]);
}

bool BrushModel::SelectTip(PackedDib* tip) {
    DibInfo info{};
    if (DibGetInfo(tip, &info) == 0) return false;
    points_.clear();
    pointCount_ = 0;
    tipWidth_ = info.width;
    tipHeight_ = info.height;
    const uint32_t colour = Colour();
    std::vector<DibPixel> row(info.width);
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
        for (int32_t x = 0; x < info.width; ++x) {
            if (row[x].key == 0) continue;
            // Each nonzero sample becomes one point. It holds blue, green and red (shifts 16, 8,
            // 0), the sample as strength, and its offset from the centre; width 8 gives dx -4..3.
            points_.push_back(BrushPoint{static_cast<uint8_t>(ChannelOf(colour, 16)),
                                         static_cast<uint8_t>(ChannelOf(colour, 8)),
                                         static_cast<uint8_t>(ChannelOf(colour, 0)), row[x].key,
                                         x - info.width / 2, y - info.height / 2});
        }
    }
    pointCount_ = static_cast<int32_t>(points_.size());
    // The terminator is pushed after counting, so PointCount excludes it and walkers stop on it.
    points_.push_back(BrushPoint{});
    UpdateSpacing();
    return true;
}

void BrushModel::SetSpacingPosition(int32_t position) {
    spacingPosition_ = Clamp(position, 0, kBrushSpacingMax);
    UpdateSpacing();
}

void BrushModel::UpdateSpacing() {
    const double diagonal = std::sqrt(double(tipWidth_) * tipWidth_ + double(tipHeight_) * tipHeight_);
    // Spacing is position times 2% of the tip diagonal, at least 1. A 128x128 tip (diagonal about
    // 181) gives 18 at position 5, 181 at position 50 and 1 at position 0.
    spacing_ = std::max(1, TruncToInt32(diagonal * spacingPosition_ * 0.02));
}

uint32_t BrushModel::Colour() const {
    // kBrushNoOverride (-1) selects the slot colour; any other value is used as a COLORREF.
    return colourOverride_ == kBrushNoOverride ? GetSlotColour(currentSlot_) : static_cast<uint32_t>(colourOverride_);
}

void BrushModel::SetCurrentSlot(int32_t slot) { currentSlot_ = Clamp(slot, 0, kBrushSlotCount - 1); }
void BrushModel::SetHue(int32_t value) { slots_[currentSlot_].hue = Clamp(value, 0, 360); }
void BrushModel::SetSaturation(int32_t value) { slots_[currentSlot_].saturation = Clamp(value, 0, 100); }
void BrushModel::SetBrightness(int32_t value) { slots_[currentSlot_].brightness = Clamp(value, 0, 100); }

// Cells are 9 pixels wide, so x 40 selects slot 4; SetCurrentSlot clamps clicks past either end to
// 0 or 9.
void BrushModel::ClickSlotStrip(int32_t x) { SetCurrentSlot(x / kBrushSlotCellWidth); }

bool BrushModel::ClickPicker(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    BrushColourSlot& slot = slots_[currentSlot_];
    if (x < width - kBrushHueStripWidth) {
        slot.saturation = Clamp(x * 100 / (width - 17), 0, 100);
        // Brightness is 100 on the top row and falls to 0 at the bottom; saturation rises from 0
        // at the left edge.
        slot.brightness = Clamp(100 - y * 100 / (height - 1), 0, 100);
    } else {
        // In the strip, hue grows from 0 at the top, as PickerHueRowColour draws it.
        slot.hue = Clamp(y * 360 / height, 0, 360);
    }
    return true;
}

std::vector<SelectionPoint> BrushModel::StrokePoints(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                                     int32_t scrollX, int32_t scrollY, int32_t zoom) const {
    std::vector<SelectionPoint> stamps;
    if (Points() == nullptr || spacing_ <= 0 || zoom <= 0) return stamps;
    // A client point becomes an image point by adding the scroll and dividing by zoom percent: x0
    // 50 with scrollX 10 at zoom 200 gives 30.
    const int32_t ax = (x0 + scrollX) * 100 / zoom;
    const int32_t ay = (y0 + scrollY) * 100 / zoom;
    const int32_t bx = (x1 + scrollX) * 100 / zoom;
    const int32_t by = (y1 + scrollY) * 100 / zoom;
    const double dx = double(ax) - bx;
    const double dy = double(ay) - by;
    // The stamp count is the segment length over the spacing, at least 1: length 100 with spacing
    // 18 gives 5 stamps, 20 pixels apart.
    const int32_t n = std::max(1, TruncToInt32(std::sqrt(dx * dx + dy * dy)) / spacing_);
    // k starts at 1, so the segment's start is not stamped but its end always is; the 64-bit
    // product keeps k times the span from overflowing.
    for (int32_t k = 1; k <= n; ++k) {
        stamps.push_back({ax + static_cast<int32_t>(int64_t{k} * (bx - ax) / n),
                          ay + static_cast<int32_t>(int64_t{k} * (by - ay) / n)});
    }
    return stamps;
}

void FillSelection(PackedDib* image, const CSelectionMask& mask, uint32_t colour, bool erase) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0 || !mask.HasCoverage()) return;
    // The mask's bounds are clipped to the image; nothing is drawn when they miss it.
    const int32_t left = std::max(mask.left, 0);
    const int32_t top = std::max(mask.top, 0);
    const int32_t right = std::min(mask.right, info.width);
    const int32_t bottom = std::min(mask.bottom, info.height);
    if (left >= right || top >= bottom) return;
    int32_t maskWidth = 0;
    mask.GetSize(&maskWidth);
    const int32_t count = right - left;
    std::vector<DibPixel> row(count);
    const int32_t channel[3] = {ChannelOf(colour, 16), ChannelOf(colour, 8), ChannelOf(colour, 0)};
    for (int32_t y = top; y < bottom; ++y) {
        DibReadPixels(&info, left, y, DibRunWord(count, 1), kRunRect, row.data());
        // Coverage is a byte grid maskWidth wide, starting at the mask's top-left corner. The row
        // pointer therefore skips y - mask.top rows and left - mask.left columns.
        const uint8_t* coverage = mask.Coverage() + int64_t{y - mask.top} * maskWidth + (left - mask.left);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t c = coverage[i];
            DibPixel& p = row[i];
            if (erase) {
                // Erasing scales alpha by the uncovered share: c 255 clears it, and c 128 takes
                // 255 to 127.
                p.alpha = static_cast<uint8_t>((255 - c) * p.alpha / 255);
                continue;
            }
            // channel[0] is the COLORREF's blue, matching p.blue; each channel blends linearly by
            // coverage, while alpha moves toward 255.
            p.blue = static_cast<uint8_t>((p.blue * (255 - c) + channel[0] * c) / 255);
            p.green = static_cast<uint8_t>((p.green * (255 - c) + channel[1] * c) / 255);
            p.red = static_cast<uint8_t>((p.red * (255 - c) + channel[2] * c) / 255);
            p.alpha = static_cast<uint8_t>((p.alpha * (255 - c) + 255 * c) / 255);
        }
        DibWritePixels(&info, left, y, DibRunWord(count, 1), kRunRect, row.data());
    }
}

bool StrokeSelectionBorder(PackedDib* image, const std::vector<SelectionPoint>& outline, const BrushModel& brush) {
    DibInfo info{};
    if (brush.Points() == nullptr || brush.PointCount() > kBrushBorderPointLimit || outline.empty() ||
        DibGetInfo(image, &info) == 0) {
        return false;
    }
    // A grid of spacing-sized cells lets each cell take one stamp, from the first outline point
    // that falls in it. A 100x50 image with spacing 18 has 6 x 3 cells.
    const int32_t s = std::max(brush.Spacing(), 1);
    const int32_t columns = (info.width + s - 1) / s;
    const int32_t rows = (info.height + s - 1) / s;
    std::vector<bool> used(static_cast<size_t>(columns) * rows, false);
    // Only eraser chooses erase over paint here; strokeKind is not read.
    const int32_t mode = brush.eraser ? kBrushErase : kBrushPaint;
    for (const SelectionPoint& p : outline) {
        if (p.x < 0 || p.y < 0) continue;
        const int32_t cx = p.x / s;
        const int32_t cy = p.y / s;
        if (cx >= columns || cy >= rows) continue;
        const size_t cell = static_cast<size_t>(cy) * columns + cx;
        if (used[cell]) continue;
        used[cell] = true;
        // With no geometry, display bitmap or offset, only image changes; strength is 100.
        BrushStamp(&info, nullptr, nullptr, p.x, p.y, nullptr, mode, 100, brush.random ? 1 : 0, brush.Points());
    }
    return true;
}
