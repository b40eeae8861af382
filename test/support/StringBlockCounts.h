// Counts of the string allocator's blocks, for tests.
//
// The shipped base framework allocates string blocks with plain realloc and
// free and counts nothing. A test executable that calls one of these
// functions links StringBlockCounts.cpp, whose counting definitions of
// ORL_StringHelper::dynamicAlloc::realloc and free take the place of the
// framework's in the whole process (the executable's definition of a
// function comes before a shared library's), so blocks made and freed inside
// the libraries are counted too.
#pragma once

namespace phonetest {

// Blocks allocated and not freed yet.
long StringBlocksLive();
// realloc calls made (allocations, growth and shrinking).
long StringBlockReallocCalls();

}  // namespace phonetest
