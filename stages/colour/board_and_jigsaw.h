#pragma once
// The day value the go board mixes into its random layout.

#include <cstdint>
#include <ctime>

// year x 10000 + month (counted from 0) x 100 + day of the month, in UTC.
int32_t GoBoardDateValue(std::time_t when);
