#pragma once
// The main frame's text tool: the option bar's font, style, size, vertical
// writing and text, the position clicked in the view, the zoomed preview and
// "決定", which lays the text into the current image as one undo step.

#include <cstdint>
#include <string>

#include "app/font_face.h"
#include "app/overlay_drawing.h"
#include "app/text_tool.h"

class CMainFrame;

class FrameText {
public:
    explicit FrameText(CMainFrame& frame) : frame_(frame) {}

    // Fills the font list the first time the text tool is chosen.
    void FillFontList();
    // A text control changed: the text and the font follow the controls.
    void OnOptionChanged();
    // The text's reference point, in displayed-image pixels.
    void SetPosition(int32_t x, int32_t y);
    void Nudge(int32_t dx, int32_t dy, bool ctrl);
    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    // Draws the preview at the view's zoom into canvas, scrolled by (scrollX, scrollY).
    void DrawPreview(RgbCanvas& canvas, int32_t scrollX, int32_t scrollY);
    // "決定": the text at 100 % into a 32-bit copy of the current image, committed.
    void Commit();

    bool Ready() const { return ready_; }
    const std::string& Text() const { return text_; }
    const TextFontSpec& Font() const { return face_.Spec(); }

private:
    TextOptions ReadOptions() const;
    void Rebuild(int32_t zoom);

    CMainFrame& frame_;
    bool fontListPending_ = true;
    bool ready_ = false;
    std::string initialFamily_;
    FontFace face_;
    int32_t fontZoom_ = 100;
    int32_t x_ = 0;
    int32_t y_ = 0;
    std::string text_;
};
