// A switch in the test executable for the allocations that may fail
// without throwing (new (std::nothrow)): the executable replaces that
// operator, so the library's calls come here. Armed on one thread only, the
// others (the task-action worker) allocate as usual.
#pragma once

namespace allocfail {

// On this thread, let the next skip nothrow allocations through and make
// the count after them fail (return null).
void FailNothrow(int skip, int count);
// Back to allocating as usual.
void Disarm();
// Nothrow allocations asked for on this thread so far, failed or not.
long NothrowCalls();

// Arms for its lifetime.
class Failing {
public:
    Failing(int skip, int count) { FailNothrow(skip, count); }
    ~Failing() { Disarm(); }
    Failing(const Failing&) = delete;
    Failing& operator=(const Failing&) = delete;
};

}  // namespace allocfail
