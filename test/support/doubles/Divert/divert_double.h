// Test controls of the forward and DND library's double. The forward
// elements are the real library's already (fwd_GetFWDElemData): tests set
// them through that pointer.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "DivertApi.h"

namespace divert_double {

// One call of an exported function: its name, its integer arguments in
// order and its text argument (target, number), if any.
struct Call {
    std::string fn;
    std::vector<long long> ints;
    std::string text;
};

// Forgets calls and scripts: DND and forward usable, DND off on every line,
// every int function answering 1
// (the queries of state answering 0).
void reset();

std::vector<Call> calls();
std::vector<Call> calls(const std::string& fn);
void clearCalls();

// The answer of an int function from now on.
void setResult(const std::string& fn, int value);

void setDndActive(int active);
void setFwdActive(int active);
// dnd_IsDNDOn(line); line -1 stands for itself.
void setDndOn(int line, int on);

// Runs on the calling thread inside every divert_Init, after it was recorded.
void setInitHook(std::function<void()> hook);

}  // namespace divert_double
