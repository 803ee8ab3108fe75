#pragma once
// The date the date-dependent stages read: today's local date, unless a test
// or the command-line runner has fixed one so that runs are repeatable.

#include <cstdint>

struct CalendarDate {
    int32_t year = 0;
    int32_t month = 0;  // 1..12
    int32_t day = 0;    // 1..31
    bool operator==(const CalendarDate&) const = default;
};

// The fixed date when one is set, else today's local date.
CalendarDate CurrentDate();
// Fixes the date every later CurrentDate answers.
void SetFixedDate(const CalendarDate& date);
// Back to the local clock.
void ClearFixedDate();
// True while a fixed date is set.
bool HasFixedDate();
