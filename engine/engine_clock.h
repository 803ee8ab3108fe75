#pragma once
// The wall clock the engine reads for date-dependent stages: the system's
// time by default; tests put a fixed clock in its place.

#include <ctime>

using EngineClock = std::time_t (*)();

inline std::time_t SystemClock() { return std::time(nullptr); }
