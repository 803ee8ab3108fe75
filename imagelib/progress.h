#pragma once
// The progress hub: three callbacks registered by the application through
// which long operations report progress and learn of a cancel request.

#include <cstdint>

// The parts a progress display shows a whole operation in (the status
// row's marks); an operation that keeps it growing reports steps in shares
// of this size.
constexpr int32_t kProgressParts = 30;

using ProgressBeginFn = void (*)(int32_t total);
using ProgressTickFn = int32_t (*)();  // nonzero asks to cancel
using ProgressEndFn = void (*)();

void ProgressSetCallbacks(ProgressBeginFn begin, ProgressTickFn tick, ProgressEndFn end);
struct ProgressCallbacks {
    ProgressBeginFn begin;
    ProgressTickFn tick;
    ProgressEndFn end;
};
// The callbacks registered last (a document keeps them for its filter runs).
ProgressCallbacks RegisteredProgressCallbacks();
// 1 switches reporting on (the start state), 0 off.
void ProgressEnable(int32_t flag);
void ProgressBegin(int32_t total);
// The tick callback's answer, or 0 when reporting is off or no callback is set.
int32_t ProgressTick();
void ProgressEnd();
