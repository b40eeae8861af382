// The remote tree's invariants, for the tests and the fuzz targets: every
// node reachable from the root is indexed under its key and the index holds
// nothing else, parents and levels agree, no node lies deeper than one below
// the depth limit, and the contact count matches the contact nodes.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "ContactRemoteModel.h"

namespace NS_DIRECTORY {

// "" when the invariants hold, else what broke. The caller holds the lock.
inline std::string RemoteTreeInvariantError(CContactRemoteModel::RemoteTree& tree, int unitCount) {
    typedef CContactRemoteModel::RemoteNode Node;
    const Node* root = tree.GetRoot();
    if (root == nullptr) return tree.Size() == 0 ? "" : "index without root";
    std::set<const Node*> reachable;
    std::vector<const Node*> pending{root};
    int units = 0;
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (!reachable.insert(node).second) return "node reached twice";
        if (tree.Find(node->GetKey()) != node) return "not indexed: " + node->GetKey();
        if (node->GetData().strUrl != node->GetKey()) return "key differs: " + node->GetKey();
        if (Base2Unit(node->GetData().pItem) != nullptr) ++units;
        const int expectedLevel = node == root ? 0 : node->GetParent()->GetData().nLevel + 1;
        if (node->GetData().nLevel != expectedLevel) return "wrong level: " + node->GetKey();
        if (node->GetData().nLevel > CContactRemoteModel::kMaxLevel + 2) {
            return "too deep: " + node->GetKey();
        }
        for (const Node* child : node->GetChildren()) {
            if (child->GetParent() != node) return "wrong parent: " + child->GetKey();
            pending.push_back(child);
        }
    }
    if (reachable.size() != tree.Size()) return "index holds unreachable nodes";
    if (units != unitCount) return "contact count differs";
    if (units > CContactRemoteModel::kMaxUnitCount) return "too many contacts";
    return "";
}

}  // namespace NS_DIRECTORY
