/*
 * Rethrows the stored exception to sort it: bad_alloc and two system_error codes count, everything
 * else does not.
 */
#include "platform/want_of_memory.h"

#include <new>
#include <system_error>

bool IsWantOfMemory(const std::exception_ptr& error) noexcept {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const std::system_error& e) {
        return e.code() == std::errc::resource_unavailable_try_again || e.code() == std::errc::not_enough_memory;
    } catch (...) {
        return false;
    }
}
