// Times the brush: one stamp of the 256-pixel tip (goal 1 ms) and a
// 1000-pixel stroke of the 128-pixel tip at spacing 18 (goal 20 ms).

#include <ctime>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "app/brush_model.h"
#include "imagelib/packed_dib.h"

namespace {

double Seconds(const std::function<void()>& run) {
    const std::clock_t start = std::clock();
    run();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace

int main() {
    DibPtr image(DibCreate(2000, 1000, 32, kDibCreateFillZero));
    DibInfo info{};
    if (!image || DibGetInfo(image.get(), &info) == 0) return 1;
    BrushModel brush;
    brush.random = false;
    if (!brush.SelectTip(DibPtr(MakeRoundTip(256)).get())) return 1;
    const int32_t repeats = 100;
    const double stamp = Seconds([&] {
        for (int32_t i = 0; i < repeats; ++i) {
            BrushStamp(&info, nullptr, nullptr, 500, 500, nullptr, kBrushPaint, 100, 0, brush.Points());
        }
    });
    std::printf("%-28s %8.3f ms (goal 1 ms)\n", "stamp, 256 tip", stamp * 1000 / repeats);
    if (!brush.SelectTip(DibPtr(MakeRoundTip(128)).get())) return 1;
    const double stroke = Seconds([&] {
        for (const SelectionPoint& p : brush.StrokePoints(100, 500, 1100, 500, 0, 0, 100)) {
            BrushStamp(&info, nullptr, nullptr, p.x, p.y, nullptr, kBrushPaint, 100, 0, brush.Points());
        }
    });
    std::printf("%-28s %8.1f ms (goal 20 ms, spacing %d)\n", "stroke 1000 px, 128 tip", stroke * 1000,
                brush.Spacing());
    return 0;
}
