// Times the brush: one stamp of the 256-pixel tip (goal 1 ms) and a
// 1000-pixel stroke of the 128-pixel tip at spacing 18 (goal 20 ms); a
// stroke of 40 moves of the 128-pixel tip across a 12-megapixel document,
// from its last move to the finished display picture (goal 50 ms), alone
// and with a layer to receive the stroke; and the
// text tool: 20 lines at 72 pixels rendered and laid over a 2000 x 1000
// image (goal 50 ms).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/brush_model.h"
#include "app/brush_stroke.h"
#include "app/file_commands.h"
#include "app/yem_doc.h"
#include "app/font_face.h"
#include "app/layer_stack.h"
#include "app/text_tool.h"
#include "bench/processor_seconds.h"
#include "imagelib/packed_dib.h"

namespace {

// The layers window's side of the document, without the window.
class StrokeBenchHost : public DocumentHost {
public:
    explicit StrokeBenchHost(bool layered) : layered_(layered) {}
    bool PrepareLayerStore(PackedDib* image, const ImageRect* changed, LayerStore* store) override {
        return !layered_ || stack_.PrepareStore(image, changed, store);
    }
    void StorePreparedImage(PackedDib* image, const ImageRect* changed, LayerStore& store) override {
        if (layered_) stack_.StorePrepared(image, changed, store);
    }

private:
    bool layered_;
    LayerStack stack_;
};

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

    // The document's side of a drag on a 4000 x 3000 photo at 100 %: 40
    // moves, then the button comes up. The view paints from the display
    // picture once the last segment and the release are done. Once alone,
    // once with the layers window's one layer, which receives the stroke.
    for (const bool layered : {false, true}) {
        StrokeBenchHost host(layered);
        CYemDoc doc(&host);
        // A 32-bit image, which the stroke paints as it is; without views the
        // document's commits report no refresh, so the answers are not read.
        doc.CommitImage(MakeNewImage(4000, 3000, 1, 0));
        BeginBrushStroke(doc);
        if (!doc.HasImage() || doc.imageState.displayBits == nullptr) return 1;
        constexpr int32_t kMoves = 40;
        int32_t x = 100;
        ImageRect stroke;
        for (int32_t move = 1; move < kMoves; ++move) {
            stroke = BoundingRect(stroke, StampBrushStroke(doc, brush, x, 1500, x + 95, 1500, 0, 0));
            x += 95;
        }
        const double finish = Seconds([&] {
            stroke = BoundingRect(stroke, StampBrushStroke(doc, brush, x, 1500, x + 95, 1500, 0, 0));
            EndBrushStroke(doc, stroke);
        });
        std::printf("%-28s %8.1f ms (goal 50 ms)\n",
                    layered ? "12 MP stroke end, 1 layer" : "12 MP stroke, last move", finish * 1000);
    }

    FontFace face;
    if (!face.Open({DefaultFontFamily(), 72, false, false, false})) return 1;
    std::string text;
    for (int32_t line = 0; line < 20; ++line) text += "Yemkaro \xE6\x96\x87\xE5\xAD\x97\xE5\x88\x97 0123\n";
    const double rendered = Seconds([&] {
        const CoverageImage coverage = LayOutText(face, text, 20, 10, false);
        std::free(RenderTextOntoImage(image.get(), coverage, 0, 0, 0x0000FF));
    });
    std::printf("%-28s %8.1f ms (goal 50 ms)\n", "text 20 lines at 72 px", rendered * 1000);
    return 0;
}
