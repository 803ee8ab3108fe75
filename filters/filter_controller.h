#pragma once
// The long-lived owner of the one filter engine and of the centre point the
// preview sets. It runs a category's queueing function for a preview or for
// the real run; the dialog windows drive it and show what it returns.

#include <cstdint>
#include <functional>

#include "engine/filter_engine.h"
#include "imagelib/packed_dib.h"

// Queues a filter's stages on the engine (a category function in run mode).
using FilterQueueFunction = std::function<void(CFilterEngine&)>;

class FilterController {
public:
    FilterController();
    FilterController(const FilterController&) = delete;
    FilterController& operator=(const FilterController&) = delete;

    // The preview's marker point in 1/10000 of the previewed rectangle.
    void SetCentrePoint(int32_t x, int32_t y);
    void ClearCentrePoint();
    const int32_t* CentrePoint() const { return centrePoint_; }

    // Reset, queue and run over image within rect (nullptr: whole image).
    // Returns a new image (caller owns it) or nullptr on failure or cancel.
    PackedDib* Preview(PackedDib* image, const int32_t* rect, const FilterQueueFunction& queue);
    // As Preview, with the engine's apply-run flag set for the duration.
    PackedDib* Apply(PackedDib* image, const int32_t* rect, const FilterQueueFunction& queue);

    CFilterEngine& Engine() { return engine_; }

private:
    int32_t centrePoint_[2] = {-1, -1};
    CFilterEngine engine_;
};
