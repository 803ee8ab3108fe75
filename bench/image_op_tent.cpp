// The engine operations of image_op (the tent blur, any one stage and any
// catalogue filter), kept apart from the image-library operations: the
// engine's headers and the colour-reduction headers each define a palette
// size of their own.

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/filter_engine.h"
#include "engine/stage_registry.h"
#include "filters/headless_filter.h"

PackedDib* ImageOpTentBlur(PackedDib* image, int32_t radius) {
    auto engine = std::make_unique<CFilterEngine>();
    engine->ResetEngine();
    engine->TentBlur(radius, 0, 0);
    return engine->RunStages(image, nullptr);
}

PackedDib* ImageOpStage(PackedDib* image, const char* name, const std::vector<int32_t>& args) {
    const StageEntry* entry = FindStage(name);
    if (entry == nullptr) {
        std::fprintf(stderr, "no stage named %s\n", name);
        return nullptr;
    }
    auto engine = std::make_unique<CFilterEngine>();
    engine->ResetEngine();
    CallStageEntry(*engine, *entry, args);
    return engine->RunStages(image, nullptr);
}

PackedDib* ImageOpFilter(PackedDib* image, int32_t code, int32_t index) {
    HeadlessFilterRequest request;
    request.code = code;
    request.index = index;
    request.image = image;
    HeadlessFilterResult result = RunFilterHeadless(request);
    if (result.status != HeadlessFilterStatus::kDone) {
        std::fprintf(stderr, "filter %d %d: %s\n", code, index, HeadlessFilterFailureText(result).c_str());
        return nullptr;
    }
    return result.image.release();
}
