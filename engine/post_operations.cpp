#include "engine/filter_engine.h"

// The one place where a stage's post-operations run, after the stage and
// before write-back. Each code is a family of line operations; a family
// joins the engine by becoming a case here.
void CFilterEngine::RunPostOperations(const FilterStage& stage) {
    int32_t triple = 0;
    for (int32_t slot = 0; slot < kPostOpSlots; ++slot) {
        switch (stage.postOps[slot]) {
            case kPostOpColourAdjust:
                ApplyColourAdjust(0);
                break;
            case kPostOpCompose:
                // Triples are taken in order, one per compose code; a triple
                // whose flags word is 0 is never run.
                if (triple < kComposeTriples) {
                    const int32_t* word = stage.compose[triple];
                    if (word[0] != 0) {
                        composeSlot = triple;
                        ComposeLine(word[0], word[1], word[2]);
                        composeSlot = kComposeDirectSlot;
                    }
                    ++triple;
                }
                break;
            default:
                break;
        }
    }
}
