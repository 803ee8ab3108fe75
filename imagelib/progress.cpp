/*
 * Holds the three progress callbacks the application registers and forwards begin, tick and end to
 * them only while reporting is enabled. A callback that is not set turns its call into nothing,
 * and a missing tick reads as no cancel.
 */
#include "imagelib/progress.h"

namespace {
ProgressBeginFn gBegin = nullptr;
ProgressTickFn gTick = nullptr;
ProgressEndFn gEnd = nullptr;
int32_t gEnabled = 1;
}  // namespace

void ProgressSetCallbacks(ProgressBeginFn begin, ProgressTickFn tick, ProgressEndFn end) {
    gBegin = begin;
    gTick = tick;
    gEnd = end;
}

ProgressCallbacks RegisteredProgressCallbacks() { return {gBegin, gTick, gEnd}; }

void ProgressEnable(int32_t flag) { gEnabled = flag; }

void ProgressBegin(int32_t total) {
    if (gEnabled && gBegin) gBegin(total);
}

int32_t ProgressTick() { return gEnabled && gTick ? gTick() : 0; }

void ProgressEnd() {
    if (gEnabled && gEnd) gEnd();
}
