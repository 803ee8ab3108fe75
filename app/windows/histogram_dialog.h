#pragma once
// The histogram dialog: a bar graph of one channel of the image (or of its
// selection) with a vertical zoom, and the statistics read-outs. It changes
// nothing; Esc and the close box close it.

#include <wx/dialog.h>

#include "app/histogram_model.h"

class wxPanel;
class wxSlider;
class wxStaticText;

constexpr int kIdcHistogramGraph = 1000;
constexpr int kIdcHistogramZoom = 1139;
constexpr int kIdcHistogramLevel = 1097;
constexpr int kIdcHistogramLevelCount = 1099;
constexpr int kIdcHistogramLevelShare = 1096;
constexpr int kIdcHistogramMean = 1103;
constexpr int kIdcHistogramDeviation = 1104;
constexpr int kIdcHistogramPixels = 1098;
constexpr int kIdcHistogramColours = 1101;
constexpr int kIdcHistogramColourShare = 1102;
constexpr int kIdcHistogramUsable = 1100;
constexpr int kIdcHistogramChecksum = 1109;

class CHistogramDialog : public wxDialog {
public:
    CHistogramDialog(wxWindow* parent, const ColourStatistics& stats, int32_t bitCount);
    void SetChannel(int32_t channel);
    void SetScale(int32_t position);
    // The read-outs of the level under column x of the graph.
    void ShowLevelAt(int32_t x);
    int32_t Channel() const { return channel_; }
    wxPanel* Graph() const { return graph_; }

private:
    void PaintGraph();
    void ShowChannelTexts();
    void SetText(int id, const std::string& text);

    ColourStatistics stats_;
    int32_t channel_ = 0;
    double scale_ = 1.0;
    int64_t total_ = 0;
    wxPanel* graph_;
};

// Runs the dialog over the rectangle (nullptr: whole image) of image; does
// nothing when the image has no pixels to count.
void ShowHistogram(wxWindow* parent, PackedDib* image, const int32_t* rect);
