// The replaced nothrow allocation operators of the test executable. A
// granted allocation comes from the ordinary operator, so that the usual
// operator delete (and a sanitizer's bookkeeping) matches it.
#include "AllocationFailure.h"

#include <cstddef>
#include <new>

namespace {

thread_local int t_skip = 0;
thread_local int t_fail = 0;
thread_local long t_calls = 0;

bool refuse() {
    ++t_calls;
    if (t_fail <= 0) return false;
    if (t_skip > 0) {
        --t_skip;
        return false;
    }
    --t_fail;
    return true;
}

}  // namespace

namespace allocfail {

void FailNothrow(int skip, int count) {
    t_skip = skip;
    t_fail = count;
}

void Disarm() {
    t_skip = 0;
    t_fail = 0;
}

long NothrowCalls() { return t_calls; }

}  // namespace allocfail

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (refuse()) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (refuse()) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
