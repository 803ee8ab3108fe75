/*
 * Windowed tests of the painting tools, driven through the real main window. Each test starts the
 * application with no picture, commits a white 120 by 90 image and then feeds synthetic mouse,
 * text and menu events straight to the view or the tool windows. The results are read back from
 * the document: pixels of the current image, the undo count, the bit depth and the drawing colour.
 * Some tests also read the layer stack, the option bar controls or the view's rendering. Tests
 * skip themselves when the toolkit found no display.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/listctrl.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

#include "app/brush_model.h"
#include "app/file_commands.h"
#include "app/windows/brush_dialog.h"
#include "app/windows/layer_dialog.h"
#include "app/windows/main_frame.h"
#include "app/windows/option_bar.h"
#include "app/option_bar_layout.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "app/yem_doc.h"
#include "platform/command_binding.h"
#include "platform/dialog_provider.h"
#include "resources/command_ids.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/pixel_at.h"

namespace {

class BrushWindowTest : public MainFrameTest {
protected:
    // Skipping here also skips the body, so no test below ever runs without a started toolkit.
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        // No picture is opened, so the only image the tests see is the one committed next.
        ASSERT_TRUE(TheApp().StartUp(std::nullopt));
        // The frame is made large enough that the view's client area exceeds 200 by 150, which the
        // partial repaint test asserts, and that the option bar has room for its fields.
        Frame().SetSize(900, 650);
        // Every pixel of this image has green 255, so the tests take green 255 to mean untouched
        // and green 0 to mean painted red.
        Doc().CommitImage(MakeNewImage(120, 90, 0, 0xFFFFFF));
        // Layout and the first paint settle before any event is sent, so the first mouse event
        // already meets a sized view.
        PumpEvents(150);
    }
    // The brush tool with the 8-pixel tip painting pure red, no random jitter.
    BrushModel& ChooseRedEightPixelBrush() {
        Choose(kIdToolBrush);
        BrushModel& brush = Frame().Brush();
        brush.random = false;
        brush.SetColourOverride(0x000000FF);
        // Tip index 5 is the tip whose width is 8, as the brush window test checks. EXPECT is used
        // rather than ASSERT because this helper returns a reference.
        EXPECT_TRUE(brush.SelectTipIndex(5));
        return brush;
    }
    // Only the position is set: no button or modifier state travels with the event. It goes to the
    // view's own handlers without passing through the platform.
    void Mouse(wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.SetEventObject(&View());
        View().ProcessWindowEvent(event);
    }
    // Image coordinates equal client ones at 100 % with no scrolling.
    void Stroke(wxEventType down, wxEventType up, int x0, int y0, int x1, int y1) {
        // One move at the midpoint lies between press and release. For (10,40) to (60,40) that
        // move is (35,40), the middle point the drag test checks.
        Mouse(down, x0, y0);
        Mouse(wxEVT_MOTION, (x0 + x1) / 2, (y0 + y1) / 2);
        Mouse(wxEVT_MOTION, x1, y1);
        Mouse(up, x1, y1);
    }
};

}  // namespace

TEST_F(BrushWindowTest, BrushAndEraserToolsAreEnabled) {
    // The brush and the eraser share the one BrushModel; only its eraser flag tells them apart.
    for (int32_t id : {kIdToolBrush, kIdToolEraser}) {
        Choose(id);
        EXPECT_EQ(Frame().ToolMode(), id);
    }
    EXPECT_TRUE(Frame().Brush().eraser);
    Choose(kIdToolRectangle);
    EXPECT_TRUE(Frame().Brush().eraser);  // kept until the brush is chosen again
    Choose(kIdToolBrush);
    EXPECT_FALSE(Frame().Brush().eraser);
}

TEST_F(BrushWindowTest, DragPaintsInOneUndoStepAfterTheConversion) {
    ChooseRedEightPixelBrush();
    // The undo count and the bit depth are taken before the stroke, because the expected count
    // depends on whether a conversion step comes first.
    const int32_t before = Doc().imageState.undoCount;
    const bool was32 = Doc().imageState.imageInfo.bitCount == 32;
    Stroke(wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, 10, 40, 60, 40);
    EXPECT_FALSE(View().HasCapture());
    // On an image that is not 32-bit the stroke first converts it, and that conversion is an undo
    // step of its own. From a 24-bit start the count therefore rises by 2; from a 32-bit start it
    // rises by 1.
    EXPECT_EQ(Doc().imageState.undoCount, before + (was32 ? 1 : 2));
    EXPECT_EQ(Doc().imageState.imageInfo.bitCount, 32);
    for (int32_t x : {10, 35, 60}) {
        const DibPixel p = PixelAt(Doc().imageState.currentImage, x, 40);
        EXPECT_EQ(p.red, 255) << x;
        EXPECT_EQ(p.green, 0) << x;
    }
    // x 90 is 30 pixels past the stroke's end at 60, far outside a tip 8 pixels wide, so it stays
    // white.
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 90, 40).green, 255);
    // A second stroke on the 32-bit image is one step of its own.
    Stroke(wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, 10, 70, 20, 70);
    EXPECT_EQ(Doc().imageState.undoCount, before + (was32 ? 2 : 3));
}

// A quick stroke reaches the toolkit as a press, few moves and the release:
// the stroke runs on to the release point, and a last move shorter than the
// spacing is not lost.
TEST_F(BrushWindowTest, AStrokeRunsOnToWhereTheButtonComesUp) {
    ChooseRedEightPixelBrush();
    // The single move to (41,20) is one pixel past the move before it, too short for the brush
    // spacing. The release at 100 must still carry the stroke that far.
    Mouse(wxEVT_LEFT_DOWN, 10, 20);
    Mouse(wxEVT_MOTION, 40, 20);
    Mouse(wxEVT_MOTION, 41, 20);  // within the spacing: waits
    Mouse(wxEVT_LEFT_UP, 100, 20);
    // Every second pixel from 10 to 100 on the row must be red, so no gap may open between 41 and
    // the release point.
    for (int32_t x = 10; x <= 100; x += 2) EXPECT_EQ(PixelAt(Doc().imageState.currentImage, x, 20).green, 0) << x;
    // x 110 is 10 pixels past the release, beyond the 8-pixel tip's reach.
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 110, 20).green, 255);
}

// The view sets a cursor of its own for its tool, which the toolkit's busy
// cursor does not replace: long work puts the wait cursor on the view too.
TEST_F(BrushWindowTest, LongWorkShowsTheWaitCursorOverTheView) {
    Choose(kIdToolRectangle);
    // The move over the view makes it set the rectangle tool's cursor, which is then kept as the
    // one to compare against.
    Mouse(wxEVT_MOTION, 30, 30);
    const wxCursor toolCursor = View().GetCursor();
    ASSERT_TRUE(toolCursor.IsOk());
    BeginDocWaitCursor();
    EXPECT_TRUE(wxIsBusy());
    EXPECT_FALSE(View().GetCursor().IsSameAs(toolCursor)) << "the view shows the wait cursor";
    // The waits nest: the inner End only undoes the inner Begin, and the wait cursor stays until
    // the outer End.
    BeginDocWaitCursor();
    EndDocWaitCursor();
    EXPECT_FALSE(View().GetCursor().IsSameAs(toolCursor)) << "still waiting: the outer wait goes on";
    EndDocWaitCursor();
    EXPECT_FALSE(wxIsBusy());
    EXPECT_TRUE(View().GetCursor().IsSameAs(toolCursor)) << "the tool's cursor comes back";
}

TEST_F(BrushWindowTest, RightClickWithTheBrushPicksTheColour) {
    Choose(kIdToolBrush);
    // The whole image is this one colour, so whatever pixel the right click lands on is known.
    Doc().CommitImage(MakeNewImage(50, 50, 0, 0x00336699));
    PumpEvents(50);
    Mouse(wxEVT_RIGHT_DOWN, 20, 20);
    Mouse(wxEVT_RIGHT_UP, 20, 20);
    // The picked pixel becomes the drawing colour as it is stored. The brush's first point then
    // gets 0x99, the lowest byte, as its red.
    EXPECT_EQ(Doc().imageState.drawingColour, 0x00336699u);
    ASSERT_NE(Frame().Brush().Points(), nullptr);
    EXPECT_EQ(Frame().Brush().Points()[0].red, 0x99);
}

TEST_F(BrushWindowTest, EraserErasesAndRightButtonRestores) {
    Choose(kIdToolEraser);
    Frame().Brush().random = false;
    ASSERT_TRUE(Frame().Brush().SelectTipIndex(5));
    Stroke(wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, 30, 30, 30, 30);
    // Erasing clears only the alpha: the colour channels keep the white image's 255.
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 30, 30).alpha, 0);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 30, 30).red, 255);
    // A press and release at the same point makes a single dab; with the right button it brings
    // the alpha back to 255.
    Stroke(wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, 30, 30, 30, 30);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 30, 30).alpha, 255);
}

TEST_F(BrushWindowTest, FillAndBorderPaintOrEraseAfterTheEraser) {
    BrushModel& brush = Frame().Brush();
    // A slot holds hue, saturation and brightness in that order; hue 0 with saturation 100 and
    // brightness 50 fills as red 255, green 0, as the checks below show.
    brush.Slot(brush.CurrentSlot()) = BrushColourSlot{0, 100, 50};  // pure red
    Choose(kIdToolRectangle);
    // Press at (10,10), move to (30,30) and release at (40,40) make a selection around the pixel
    // (20,20) that the checks read; (50,50) lies outside it.
    auto rectangle = [&] {
        Mouse(wxEVT_LEFT_DOWN, 10, 10);
        Mouse(wxEVT_MOTION, 30, 30);
        Mouse(wxEVT_LEFT_UP, 40, 40);
    };
    rectangle();
    Choose(kIdFillSelection);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 20, 20).green, 0);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 20, 20).red, 255);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 50, 50).green, 255);
    // Filling also makes the slot's colour the drawing colour, stored with red in the lowest byte.
    EXPECT_EQ(Doc().imageState.drawingColour, 0x000000FFu);

    // Choosing the eraser sets the shared eraser flag, and choosing the rectangle tool keeps it,
    // so the next fill erases instead of painting.
    Choose(kIdToolEraser);
    Choose(kIdToolRectangle);
    rectangle();
    Choose(kIdFillSelection);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 20, 20).alpha, 0);

    // A new white image, while the eraser flag is still on from before. The border stroke with the
    // 8-pixel tip then erases along the selection's edge.
    Doc().CommitImage(MakeNewImage(120, 90, 0, 0xFFFFFF));
    brush.random = false;
    ASSERT_TRUE(brush.SelectTipIndex(5));
    rectangle();
    const int32_t before = Doc().imageState.undoCount;
    Choose(kIdStrokeSelectionBorder);
    EXPECT_EQ(Doc().imageState.undoCount, before + 1);
    // x 11 is one pixel inside the left edge at 10, so it lies under the tip. The pixel (25,25) is
    // 15 pixels from every edge, beyond the tip's half-width of 4.
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 11, 20).alpha, 0);   // on the border
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 25, 25).alpha, 255);  // inside, away from it
}

TEST_F(BrushWindowTest, LayersWindowTogglesRecomposesAndMergesAfterAsking) {
    // This one command shows both the brush window and the layers window, as the brush window test
    // checks as well.
    Choose(kIdBrushWindow);
    CLayerDialog* layers = Frame().LayersWindow();
    ASSERT_NE(layers, nullptr);
    EXPECT_TRUE(layers->IsShown());
    EXPECT_TRUE(Frame().QueryCommand(kIdBrushWindow).checked);
    ASSERT_EQ(layers->Stack().Count(), 1);
    EXPECT_EQ(layers->List()->GetItemCount(), 1);

    // A duplicate moved 100 pixels right, painted red: the display shows the stack.
    layers->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    layers->RunCommand(kLayerDuplicate);
    ASSERT_EQ(layers->Stack().Count(), 2);
    // The duplicate is made current, so the red image committed next goes into it and the first
    // layer stays white.
    layers->MakeCurrent(0);
    Doc().CommitImage(MakeNewImage(120, 90, 0, 0x000000FF));
    ASSERT_TRUE(layers->Stack().SetOffsetX(100));
    // The offset is changed on the stack directly, so the display is recomposed here before it is
    // read.
    Doc().RebuildDisplayBitmap();
    EXPECT_EQ(Doc().imageState.displayBitmap->PixelFromTop(50, 10)[2], 255);
    EXPECT_EQ(Doc().imageState.displayBitmap->PixelFromTop(50, 10)[1], 255);  // white: the red layer moved away
    // Byte 1 tells white from red on its own: 255 at x 50, and 0 at x 110 where the layer moved
    // 100 pixels to the right now covers.
    EXPECT_EQ(Doc().imageState.displayBitmap->PixelFromTop(110, 10)[1], 0);
    int32_t x = 0, y = 0;
    EXPECT_TRUE(Doc().GetLayerOffset(&x, &y));
    EXPECT_EQ(x, 100);

    // Unticking the top layer recomposes without it.
    layers->List()->CheckItem(0, false);
    PumpEvents(100);
    EXPECT_EQ(Doc().imageState.displayBitmap->PixelFromTop(110, 10)[1], 255);

    // Merge all asks first; Cancel keeps the layers.
    struct Answer : DialogProvider {
        std::optional<std::filesystem::path> OpenFile(const std::string&, const std::string&,
                                                      const std::filesystem::path&) override { return {}; }
        std::optional<std::filesystem::path> SaveFile(const std::string&, const std::string&,
                                                      const std::filesystem::path&) override { return {}; }
        std::optional<std::filesystem::path> PickFolder(const std::string&,
                                                        const std::filesystem::path&) override { return {}; }
        std::optional<uint32_t> PickColour(uint32_t) override { return {}; }
        MessageAnswer ShowMessage(const std::string& text, const std::string&, MessageButtons) override {
            asked.push_back(text);
            return answer;
        }
        std::optional<std::string> EnterText(const std::string&, const std::string&,
                                             const std::string&) override { return {}; }
        MessageAnswer answer = MessageAnswer::kCancel;
        std::vector<std::string> asked;
    } dialogs;
    // The provider is a local object, so it is set only around the two merges and cleared again
    // before it goes out of scope.
    SetDialogProvider(&dialogs);
    layers->RunCommand(kLayerMergeAll);
    EXPECT_EQ(layers->Stack().Count(), 2);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], "全てのレイヤを結合してよろしいですか？");
    // With kOk the second run of the same command goes ahead and merges.
    dialogs.answer = MessageAnswer::kOk;
    layers->RunCommand(kLayerMergeAll);
    SetDialogProvider(nullptr);
    EXPECT_EQ(layers->Stack().Count(), 1);
    // The red layer was unticked, so it is left out of the merge and x 110 stays white.
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 110, 10).green, 255);  // the hidden layer is not merged

    // Choosing the command again hides the window and clears the check mark.
    Choose(kIdBrushWindow);
    EXPECT_FALSE(layers->IsShown());
    EXPECT_FALSE(Frame().QueryCommand(kIdBrushWindow).checked);
}

TEST_F(BrushWindowTest, EveryOptionBarFieldShowsItsWidestValueWhole) {
    COptionBar& bar = *Frame().OptionBar();
    // The first tool's controls were made before the frame was on the
    // screen; the bar measures them again once it is shown.
    const auto firstFieldsWhole = [&] {
        for (const int32_t id : {kIdOptionRectX, kIdOptionRectY, kIdOptionRectWidth, kIdOptionRectHeight}) {
            wxWindow* field = bar.Control(id);
            // A missing field counts as not yet whole, so the pump keeps waiting up to its
            // 10-second limit instead of failing at once.
            if (field == nullptr || field->GetSize().x < OptionControlNeededWidth(*field, id)) return false;
        }
        return true;
    };
    EXPECT_TRUE(PumpEventsUntil(firstFieldsWhole, 10000));
    for (const int32_t tool : {kIdToolRectangle, kIdToolPolygon, kIdToolSimilarColour, kIdToolGrowCut, kIdToolText}) {
        Choose(tool);
        for (const int32_t slot : OptionLayout(tool)) {
            // Gap entries in a layout are spacers with no control behind them.
            if (slot == kOptionGap) continue;
            wxWindow* control = bar.Control(slot);
            ASSERT_NE(control, nullptr) << slot;
            EXPECT_TRUE(control->IsShown()) << slot;
            EXPECT_GE(control->GetSize().x, OptionControlNeededWidth(*control, slot)) << "tool " << tool << " control " << slot;
        }
    }
    // The number fields' widest values, measured here as the toolkit draws
    // them, in fields of one line's height: no taller than the shape list.
    Choose(kIdToolRectangle);
    const wxWindow* shapes = bar.Control(kIdOptionShape);
    ASSERT_NE(shapes, nullptr);
    for (const int32_t id : {kIdOptionRectX, kIdOptionRectY, kIdOptionRectWidth, kIdOptionRectHeight}) {
        auto* edit = dynamic_cast<wxTextCtrl*>(bar.Control(id));
        ASSERT_NE(edit, nullptr);
        // The widest value's text extent is turned into the control width the toolkit needs for
        // it, borders included.
        const int32_t text = edit->GetTextExtent(OptionWidestValue(id)).x;
        EXPECT_GE(edit->GetSize().x, edit->GetSizeFromTextSize(text).x) << id;
        EXPECT_LE(edit->GetSize().y, shapes->GetSize().y) << id;
    }
}

TEST_F(BrushWindowTest, TextToolPreviewsAtTheZoomAndCommitsOneStep) {
    Choose(kIdToolText);
    ASSERT_EQ(Frame().ToolMode(), kIdToolText);
    FrameText& text = Frame().Text();
    // The font list is filled on the first choice of the tool, so this ASSERT guards the font
    // controls read below.
    ASSERT_TRUE(text.Ready()) << "the font list is filled when the tool is first chosen";
    COptionBar& bar = *Frame().OptionBar();
    auto* names = dynamic_cast<wxChoice*>(bar.Control(kIdOptionFontName));
    ASSERT_NE(names, nullptr);
    ASSERT_GT(names->GetCount(), 0u);

    // "決定" without text does nothing.
    const int32_t before = Doc().imageState.undoCount;
    // Nothing has been typed yet, so the undo count must not change.
    text.Commit();
    EXPECT_EQ(Doc().imageState.undoCount, before);

    Doc().imageState.drawingColour = 0x000000FF;
    auto* sizes = dynamic_cast<wxComboBox*>(bar.Control(kIdOptionFontSize));
    ASSERT_NE(sizes, nullptr);
    sizes->SetValue("3");  // typed: clamped to 6
    EXPECT_EQ(text.Font().pixelHeight, 6);
    sizes->SetValue("40");
    EXPECT_EQ(text.Font().pixelHeight, 40);
    auto* box = dynamic_cast<wxTextCtrl*>(bar.Control(kIdOptionText));
    ASSERT_NE(box, nullptr);
    // Typed: two lines of "田", with the change the box reports.
    box->ChangeValue(wxString::FromUTF8("\xE7\x94\xB0\n\xE7\x94\xB0"));
    wxCommandEvent typed(wxEVT_TEXT, box->GetId());
    typed.SetEventObject(box);
    box->ProcessWindowEvent(typed);
    EXPECT_EQ(text.Text(), "\xE7\x94\xB0\n\xE7\x94\xB0");
    // A click with the text tool sets the text's origin at the click point, (10,5) here.
    Mouse(wxEVT_LEFT_DOWN, 10, 5);
    Mouse(wxEVT_LEFT_UP, 10, 5);
    EXPECT_EQ(text.X(), 10);
    EXPECT_EQ(text.Y(), 5);

    // The preview at 100 % paints red inside the first glyph's cell.
    wxImage canvas(200, 120, false);
    canvas.SetRGB(wxRect(0, 0, 200, 120), 255, 255, 255);
    RgbCanvas rgb{canvas.GetData(), 200, 120};
    text.DrawPreview(rgb, 0, 0);
    int32_t redPixels = 0, lowest = 0;
    for (int32_t y = 0; y < 120; ++y) {
        for (int32_t x = 0; x < 200; ++x) {
            // Green below 64 instead of exactly 0 lets antialiased glyph edges count as red.
            if (canvas.GetRed(x, y) == 255 && canvas.GetGreen(x, y) < 64) {
                ++redPixels;
                lowest = std::max(lowest, y);
            }
        }
    }
    EXPECT_GT(redPixels, 50);
    // At size 40 from y 5 the first line's cell ends near y 45. Red below that must belong to the
    // second line, and everything must end before 5 + 80, the bottom of two cells.
    EXPECT_GT(lowest, 45) << "the second line lies one cell lower";
    EXPECT_LT(lowest, 5 + 80);

    // The commit is one undo step. It empties both the text and its box and leaves the image
    // 32-bit.
    text.Commit();
    EXPECT_EQ(Doc().imageState.undoCount, before + 1);
    EXPECT_TRUE(text.Text().empty());
    EXPECT_TRUE(box->GetValue().empty());
    EXPECT_EQ(Doc().imageState.imageInfo.bitCount, 32);
    int32_t inked = 0;
    // The area scanned is the two 40-pixel cells from the origin (10,5): rows 5 to 84 and columns
    // 10 to 49.
    for (int32_t y = 5; y < 85; ++y) {
        for (int32_t x = 10; x < 50; ++x) {
            const DibPixel p = PixelAt(Doc().imageState.currentImage, x, y);
            if (p.red == 255 && p.green < 64) ++inked;
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 100, 80).green, 255) << "away from the text";
}

TEST_F(BrushWindowTest, BrushWindowShowsWithTheLayersAndSetsTheColour) {
    Choose(kIdBrushWindow);
    // The brush window and the layers window open together from one command.
    CBrushDialog* window = Frame().GetBrushWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    ASSERT_NE(Frame().LayersWindow(), nullptr);
    EXPECT_TRUE(Frame().LayersWindow()->IsShown());
    BrushModel& brush = Frame().Brush();
    EXPECT_EQ(window->Tips()->GetItemCount(), brush.TipCount());
    EXPECT_EQ(window->Tips()->GetItemText(1), "128");
    // The number fields show the current slot from the start.
    const BrushColourSlot& first = brush.Slot(brush.CurrentSlot());
    // The expected values are read from the brush model itself, so the check holds whatever the
    // first slot holds.
    const std::pair<int, int32_t> fields[] = {
        {kIdcBrushHueEdit, first.hue}, {kIdcBrushSaturationEdit, first.saturation}, {kIdcBrushBrightnessEdit, first.brightness}};
    for (const auto& [id, value] : fields) {
        auto* field = dynamic_cast<wxTextCtrl*>(window->FindWindow(id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(field->GetValue(), wxString::Format("%d", value)) << id;
    }

    // Right of the tenth cell: slot 9. The picker's field then sets its
    // saturation and brightness, and the colour in use becomes the drawing colour.
    window->ClickSlots(kBrushSlotCount * kBrushSlotCellWidth + 20);
    EXPECT_EQ(brush.CurrentSlot(), 9);
    const wxSize picker = window->Picker()->GetClientSize();
    // The point at the top row, just left of the hue strip, is the field's corner with full
    // saturation and full brightness.
    window->ClickPicker(picker.x - kBrushHueStripWidth - 1, 0);
    EXPECT_EQ(brush.Slot(9).saturation, 100);
    EXPECT_EQ(brush.Slot(9).brightness, 100);
    EXPECT_EQ(Doc().imageState.drawingColour, brush.GetSlotColour(9));
    EXPECT_EQ(Doc().imageState.drawingColour, 0x00FFFFFFu) << "brightness 100 is white";
    auto* hueEdit = dynamic_cast<wxTextCtrl*>(window->FindWindow(kIdcBrushHueEdit));
    ASSERT_NE(hueEdit, nullptr);
    EXPECT_EQ(hueEdit->GetValue(), "180");
    // The hue is typed out of range and sent as a change event, as at the text box. The value 500
    // ends up as 360, the top of the range.
    hueEdit->ChangeValue("500");
    wxCommandEvent typed(wxEVT_TEXT, hueEdit->GetId());
    typed.SetEventObject(hueEdit);
    hueEdit->ProcessWindowEvent(typed);
    EXPECT_EQ(brush.Slot(9).hue, 360);

    // Choosing a tip in the list makes it current.
    window->ChooseTip(5);
    EXPECT_EQ(brush.CurrentTip(), 5);
    EXPECT_EQ(brush.TipWidth(), 8);

    // A command key pressed in the tool window runs the main window's command.
    Doc().CommitImage(MakeNewImage(30, 20, 0, 0));
    ASSERT_TRUE(Doc().CanUndo());
    // The command id is mapped to the toolkit's id, so the tool window's handler can pass the
    // event on to the main window.
    wxCommandEvent key(wxEVT_MENU, ToolkitId(kIdEditUndo));
    window->ProcessWindowEvent(key);
    EXPECT_EQ(Doc().imageState.imageInfo.width, 120);

    Choose(kIdBrushWindow);
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(Frame().LayersWindow()->IsShown());
}

// With the layers window open a stroke's end stores only what it changed:
// the layer still holds the whole stroke. The view then repaints only the
// stroke's rectangle, and a partial repaint shows what a whole one does.
TEST_F(BrushWindowTest, AStrokeReachesTheLayerAndPartialRepaintsMatchWholeOnes) {
    Choose(kIdBrushWindow);
    ChooseRedEightPixelBrush();
    Mouse(wxEVT_LEFT_DOWN, 10, 20);
    Mouse(wxEVT_MOTION, 60, 20);
    Mouse(wxEVT_LEFT_UP, 60, 20);
    ASSERT_NE(Frame().LayersWindow(), nullptr);
    const LayerStack& stack = Frame().LayersWindow()->Stack();
    ASSERT_EQ(stack.Count(), 1);
    // The layer's image is read through its slot, so the check sees what the layer holds and not
    // the display.
    PackedDib* layer = stack.Slot(stack.Item(0).slot).image;
    for (int32_t x : {10, 35, 60}) {
        const DibPixel p = PixelAt(layer, x, 20);
        EXPECT_EQ(p.red, 255) << x;
        EXPECT_EQ(p.green, 0) << x;
    }

    const wxSize client = View().GetClientSize();
    // The client must extend well past the 120 by 90 picture, so the areas below can cover
    // picture, background and the client's edge.
    ASSERT_GT(client.x, 200);
    ASSERT_GT(client.y, 150);
    wxImage whole(client.x, client.y);
    // The whole client rendered once serves as the reference for every partial render.
    View().RenderClient(whole);
    const wxRect areas[] = {
        {5, 10, 40, 20},                       // inside the picture, over the stroke
        {100, 70, 60, 40},                     // across the picture's corner
        {client.x - 10, client.y - 10, 30, 30},  // past the client's corner
        {0, 0, 1, 1},
    };
    for (const wxRect& area : areas) {
        wxImage part(client.x, client.y);
        View().RenderClient(part, area);
        // Only pixels both in the area and in the client are compared. The third area reaches past
        // the client, and the part image is not checked outside its area.
        const wxRect inside = area.Intersect(wxRect(client));
        int32_t differing = 0;
        for (int32_t y = inside.y; y < inside.y + inside.height; ++y) {
            for (int32_t x = inside.x; x < inside.x + inside.width; ++x) {
                if (part.GetRed(x, y) != whole.GetRed(x, y) || part.GetGreen(x, y) != whole.GetGreen(x, y) ||
                    part.GetBlue(x, y) != whole.GetBlue(x, y)) {
                    ++differing;
                }
            }
        }
        EXPECT_EQ(differing, 0) << area.x << "," << area.y << " " << area.width << "x" << area.height;
    }
}
