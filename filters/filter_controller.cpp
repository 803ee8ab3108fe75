#include "filters/filter_controller.h"

FilterController::FilterController() { engine_.centrePoint = centrePoint_; }

// Setting or clearing the point also takes the engine's pointer back from
// any code that lent the engine a point of its own.
void FilterController::SetCentrePoint(int32_t x, int32_t y) {
    centrePoint_[0] = x;
    centrePoint_[1] = y;
    engine_.centrePoint = centrePoint_;
}

void FilterController::ClearCentrePoint() { SetCentrePoint(-1, -1); }

PackedDib* FilterController::Preview(PackedDib* image, const int32_t* rect, const FilterQueueFunction& queue) {
    engine_.ResetEngine();
    if (queue) queue(engine_);
    return engine_.RunStages(image, rect);
}

PackedDib* FilterController::Apply(PackedDib* image, const int32_t* rect, const FilterQueueFunction& queue) {
    engine_.applyRun = 1;
    PackedDib* result = Preview(image, rect, queue);
    engine_.applyRun = 0;
    return result;
}
