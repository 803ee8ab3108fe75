#pragma once
// The image library's progress callbacks: a row of up to thirty marks in
// status pane 0, and a cancel request while Esc or the right button is held.

#include <cstdint>

void StatusProgressBegin(int32_t total);
// Nonzero asks the running operation to stop.
int32_t StatusProgressStep();
void StatusProgressEnd();

// While one lives, an operation's progress leaves the row as it was until
// its first mark, and its marks up after its end: for a caller whose own
// text stays until the operation's, and who says the outcome itself once
// the result is shown. Window thread only.
class StatusProgressKeepsRow {
public:
    StatusProgressKeepsRow();
    ~StatusProgressKeepsRow();
    StatusProgressKeepsRow(const StatusProgressKeepsRow&) = delete;
    StatusProgressKeepsRow& operator=(const StatusProgressKeepsRow&) = delete;
};
