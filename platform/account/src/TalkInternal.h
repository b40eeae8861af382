// What the talk stand-in's files share: one call log and its reset.
#pragma once

namespace talkinternal {
void record(const char* fn, const void* target, const void* key, int arg);
void resetKeyCalls();
}  // namespace talkinternal
