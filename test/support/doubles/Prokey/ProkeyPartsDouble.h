// What the key-library double answers for the parts of the key library that
// are not built yet and that the key manager calls: the automatic BLF-list
// keys.
#pragma once
#include <string>
#include <vector>

namespace prokey_double {

// Calls of those parts, in order, as "Name(arguments)", e.g.
// "AutoBLFList_UnboundBLFlist(1)", "BLFList_PostKeyStatusUpdateMsg(2,3)"
// (line, member count).
std::vector<std::string> partCalls();
void clearPartCalls();
// What CAutoBLFList::IsNeedUpdate and IsNeedUnbound answer.
int updateLaterFlag();
int unboundLaterFlag();

}  // namespace prokey_double
