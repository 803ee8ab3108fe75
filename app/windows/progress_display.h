#pragma once
// The image library's progress callbacks: a row of up to thirty marks in
// status pane 0, and a cancel request while Esc or the right button is held.

#include <cstdint>

void StatusProgressBegin(int32_t total);
// Nonzero asks the running operation to stop.
int32_t StatusProgressStep();
void StatusProgressEnd();
