// The custom-directory catalogue: which custom directories are in use.
#pragma once
#include <list>
#include <string>

namespace NS_DIRECTORY {

// The use list after a catalogue arrived. names: the server's directories in
// catalogue order; use: the configured use list. An empty use list becomes
// the first five names (all of them when there are fewer); names of the use
// list the server no longer has drop out, the others keep their order.
// *all receives the server's names joined with ",".
std::string BsftReconcileUseList(const std::list<std::string>& names, const std::string& use,
                                 std::string* all);

}  // namespace NS_DIRECTORY
