/*
 * Builds and runs the histogram dialog from precomputed colour statistics. The constructor lays
 * out the graph panel, the vertical zoom slider, the four channel radio buttons and the read-out
 * labels. It also sums the luminance histogram into total_, and that sum decides whether painting
 * and the level read-outs do anything. The radio buttons, the slider and mouse motion over the
 * graph feed SetChannel, SetScale and ShowLevelAt, which update channel_ and scale_ and repaint or
 * relabel. ShowHistogram gathers the statistics under a wait cursor and opens the dialog only if
 * some pixel was counted.
 */
#include "app/windows/histogram_dialog.h"

#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/yem_doc.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"

namespace {

// At this starting width there is one column per level. The panel can grow, so PaintGraph maps
// each column to a level with HistogramLevelAt instead of using x directly.
const wxSize kGraphSize(256, 160);
// This is the slider's starting position, and the constructor turns the same value into the
// starting scale_ so the slider and the graph agree.
constexpr int kZoomStart = 50;

// Indexed by channel, so channel 0, luminance, is drawn in black.
const wxColour kChannelColours[kHistogramChannels] = {wxColour(0, 0, 0), wxColour(192, 0, 0), wxColour(0, 192, 0),
                                                      wxColour(0, 0, 192)};

struct ChannelButton {
    int id;
    const char* text;
    int32_t channel;
};
// The channel field is the index used for the colours and the counts; the button with id 1105
// begins the radio group.
constexpr ChannelButton kChannelButtons[] = {
    {1105, "赤色", 1}, {1106, "緑色", 2}, {1107, "青色", 3}, {1108, "輝度", 0}};

struct ReadOut {
    int id;
    const char* label;
};
constexpr ReadOut kReadOuts[] = {
    {kIdcHistogramLevel, "ﾚﾍﾞﾙ位置"},     {kIdcHistogramLevelCount, "ﾋﾟｸｾﾙ数"},
    {kIdcHistogramLevelShare, "ﾋﾟｸｾﾙ数比率"}, {kIdcHistogramMean, "ﾋﾟｸｾﾙ平均値"},
    {kIdcHistogramDeviation, "ﾋﾟｸｾﾙ分散値"}, {kIdcHistogramPixels, "ﾋﾟｸｾﾙ総数"},
    {kIdcHistogramColours, "使用色数"},     {kIdcHistogramColourShare, "使用色数比率"},
    {kIdcHistogramUsable, "使用可能色数"},   {kIdcHistogramChecksum, "ﾁｪｯｸｻﾑ"},
};

}  // namespace

CHistogramDialog::CHistogramDialog(wxWindow* parent, const ColourStatistics& stats, int32_t bitCount)
    : wxDialog(parent, wxID_ANY, ToWx(" ﾋｽﾄｸﾞﾗﾑ")), stats_(stats) {
    for (int32_t level = 0; level < 256; ++level) total_ += stats_.luminanceHistogram[level];
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* graphRow = new wxBoxSizer(wxHORIZONTAL);
    graph_ = new wxPanel(this, kIdcHistogramGraph, wxDefaultPosition, kGraphSize, wxBORDER_SUNKEN);
    // The paint background style is set so that wxAutoBufferedPaintDC can paint the whole panel
    // without the system erasing it first.
    graph_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    graph_->SetCursor(wxCursor(wxCURSOR_CROSS));
    graph_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintGraph(); });
    graph_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { ShowLevelAt(event.GetX()); });
    auto* zoom = new wxSlider(this, kIdcHistogramZoom, kZoomStart, 0, 100, wxDefaultPosition, wxSize(-1, kGraphSize.y),
                              wxSL_VERTICAL);
    zoom->SetPageSize(10);
    zoom->Bind(wxEVT_SCROLL_CHANGED, [this, zoom](wxScrollEvent&) { SetScale(zoom->GetValue()); });
    graphRow->Add(graph_, 1, wxEXPAND | wxALL, 4);
    graphRow->Add(zoom, 0, wxEXPAND | wxALL, 4);
    left->Add(graphRow, 1, wxEXPAND);
    auto* channels = new wxStaticBoxSizer(wxHORIZONTAL, this, ToWx("ﾁｬﾝﾈﾙ"));
    for (const ChannelButton& button : kChannelButtons) {
        auto* radio = new wxRadioButton(channels->GetStaticBox(), button.id, ToWx(button.text), wxDefaultPosition,
                                        wxDefaultSize, button.id == 1105 ? wxRB_GROUP : 0);
        const int32_t channel = button.channel;
        radio->Bind(wxEVT_RADIOBUTTON, [this, channel](wxCommandEvent&) { SetChannel(channel); });
        // Luminance starts checked, which matches the initial channel_ of 0.
        if (channel == 0) radio->SetValue(true);
        channels->Add(radio, 0, wxALL, 4);
    }
    left->Add(channels, 0, wxEXPAND | wxALL, 4);
    top->Add(left, 1, wxEXPAND);
    auto* info = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("情報"));
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 2));
    for (const ReadOut& readOut : kReadOuts) {
        grid->Add(new wxStaticText(info->GetStaticBox(), wxID_ANY, ToWx(readOut.label)));
        // Giving the value label its read-out id lets SetText find it with FindWindow;
        // wxST_NO_AUTORESIZE keeps the 90-pixel width as the text changes.
        grid->Add(new wxStaticText(info->GetStaticBox(), readOut.id, "", wxDefaultPosition, wxSize(90, -1),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE));
    }
    info->Add(grid, 0, wxALL, 4);
    top->Add(info, 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(top);
    CloseOnEscape(*this);

    scale_ = HistogramScale(kZoomStart);
    ShowChannelTexts();
    const HistogramTotals totals = TotalTexts(stats_, bitCount);
    SetText(kIdcHistogramPixels, totals.pixels);
    SetText(kIdcHistogramColours, totals.colours);
    SetText(kIdcHistogramColourShare, totals.colourShare);
    SetText(kIdcHistogramUsable, totals.usable);
}

void CHistogramDialog::SetText(int id, const std::string& text) {
    if (wxWindow* window = FindWindow(id)) window->SetLabel(ToWx(text));
}

void CHistogramDialog::ShowChannelTexts() {
    const HistogramTexts texts = ChannelTexts(stats_, channel_);
    SetText(kIdcHistogramMean, texts.mean);
    SetText(kIdcHistogramDeviation, texts.deviation);
    SetText(kIdcHistogramChecksum, texts.checksum);
}

void CHistogramDialog::SetChannel(int32_t channel) {
    // Choosing the current channel, or an index outside the table, does nothing and does not
    // repaint.
    if (channel == channel_ || channel < 0 || channel >= kHistogramChannels) return;
    channel_ = channel;
    ShowChannelTexts();
    graph_->Refresh();
}

void CHistogramDialog::SetScale(int32_t position) {
    scale_ = HistogramScale(position);
    graph_->Refresh();
}

void CHistogramDialog::ShowLevelAt(int32_t x) {
    // With nothing counted, the read-outs stay as they were.
    if (total_ == 0) return;
    const int32_t level = HistogramLevelAt(x, graph_->GetClientSize().x);
    const int32_t count = HistogramCounts(stats_, channel_)[level];
    // A pixel count of zero is treated as 1 so the share never divides by zero; a count of 50 out
    // of 200 pixels reads "25.00 ".
    const double pixels = stats_.pixelCount > 0 ? stats_.pixelCount : 1;
    char text[64];
    std::snprintf(text, sizeof text, "%d ", static_cast<int>(level));
    SetText(kIdcHistogramLevel, text);
    std::snprintf(text, sizeof text, "%d ", static_cast<int>(count));
    SetText(kIdcHistogramLevelCount, text);
    std::snprintf(text, sizeof text, "%.2f ", count * 100.0 / pixels);
    SetText(kIdcHistogramLevelShare, text);
}

void CHistogramDialog::PaintGraph() {
    wxAutoBufferedPaintDC dc(graph_);
    const wxSize size = graph_->GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // With nothing counted, or a graph narrower than two pixels, the panel stays plain white.
    if (total_ == 0 || size.x < 2) return;
    const int32_t largest = HistogramLargest(total_, scale_);
    const int32_t* counts = HistogramCounts(stats_, channel_);
    dc.SetPen(wxPen(kChannelColours[channel_]));
    for (int32_t x = 0; x < size.x; ++x) {
        // Each column draws one vertical line from the bottom edge, its height being the level's
        // count against the scaled largest value.
        const int32_t bar = HistogramBarHeight(counts[HistogramLevelAt(x, size.x)], largest, size.y);
        if (bar > 0) dc.DrawLine(x, size.y - bar, x, size.y);
    }
}

void ShowHistogram(wxWindow* parent, PackedDib* image, const int32_t* rect) {
    DibInfo info{};
    // A zero return from DibGetInfo means the image can't be read, so no dialog is shown.
    if (DibGetInfo(image, &info) == 0) return;
    const ColourStatistics* stats = nullptr;
    {
        DocWaitCursor wait;
        stats = DibColourStatistics(image, rect);
    }
    if (stats == nullptr) return;
    int64_t total = 0;
    for (int32_t level = 0; level < 256; ++level) total += stats->luminanceHistogram[level];
    // The luminance total is checked here as well, so the dialog never opens on an empty
    // selection.
    if (total == 0) return;
    // The bit count only feeds the totals read-outs that are set once in the constructor.
    CHistogramDialog dialog(parent, *stats, info.bitCount);
    RunModal(dialog);
}
