#pragma once
// What counts as a want of memory. Besides std::bad_alloc, the system says
// it with a std::system_error: a thread that cannot be started throws
// resource_unavailable_try_again (no room for its stack, or the process
// limit reached), and some calls report not_enough_memory. The program
// treats all of them alike: it says that memory ran short and goes on.

#include <exception>

// Whether error is a want of memory; false for a null error.
bool IsWantOfMemory(const std::exception_ptr& error) noexcept;
