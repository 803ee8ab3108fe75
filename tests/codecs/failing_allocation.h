#pragma once
// One allocation that fails on demand, for code that must survive it. The
// codecs tests replace the global operator new (failing_allocation.cpp);
// it allocates as usual until armed.

// The next allocation through operator new fails (std::bad_alloc, or null
// from the nothrow form).
void FailNextAllocation();

// True when the armed allocation has failed; one still waiting is disarmed.
bool DisarmAllocationFailure();
