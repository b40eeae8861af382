// What the remote phonebook fuzz targets share: a private phone root, an
// offline phone, and no transfers at all (the task-action start below
// refuses every action), so fuzzed links never reach the network.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "ContactRemoteModel.h"

namespace remotefuzz {

// Sets up the root and the model once; gives the model.
NS_DIRECTORY::CContactRemoteModel* setUp();
// Writes a phone file (real path under the root).
void writeFile(const std::string& phonePath, const uint8_t* data, size_t size);
// The tree's invariants broken, or "".
std::string treeError(NS_DIRECTORY::CContactRemoteModel* model);

}  // namespace remotefuzz
