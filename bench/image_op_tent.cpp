// The tent blur of image_op, kept apart from the image-library operations:
// the engine's headers and the colour-reduction headers each define a
// palette size of their own.

#include <memory>

#include "engine/filter_engine.h"

PackedDib* ImageOpTentBlur(PackedDib* image, int32_t radius) {
    auto engine = std::make_unique<CFilterEngine>();
    engine->ResetEngine();
    engine->TentBlur(radius, 0, 0);
    return engine->RunStages(image, nullptr);
}
