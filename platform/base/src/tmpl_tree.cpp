// The framework side of the XML tree: linking children.
#include <cstddef>

#include "orl_tmpl_tree.h"
#include "orl_trace.h"

namespace ORL_FileHelper {

namespace {
// Sibling links in both directions hold the address of the neighbour's pPrevLink field; this goes
// back to the start of its node.
tree_links* fromPrevLink(void* pLink) {
    return reinterpret_cast<tree_links*>(static_cast<char*>(pLink) -
                                         offsetof(tree_links, pPrevLink));
}
}  // namespace

// The child must be a single node without a parent, and its old sibling links are cleared. The
// first child has a null pPrevLink and the last a null pNextLink.
void tree_append_child(tree_links* pParent, tree_links* pChild) {
    if (!ORL_TraceHelper::orlErrorMessage(pParent != nullptr && pChild != nullptr &&
                                              pChild != pParent && pChild->pParent == nullptr,
                                          __FILE__, __LINE__, "child in no tree")) {
        return;
    }
    pChild->pParent = pParent;
    pChild->pNextLink = nullptr;
    pChild->pPrevLink = nullptr;
    if (pParent->pFirstChild == nullptr) {
        pParent->pFirstChild = pChild;
        return;
    }
    // No last child is stored, so an append walks all the siblings.
    tree_links* pLast = pParent->pFirstChild;
    while (pLast->pNextLink != nullptr) pLast = fromPrevLink(pLast->pNextLink);
    pLast->pNextLink = &pChild->pPrevLink;
    pChild->pPrevLink = &pLast->pPrevLink;
}

}  // namespace ORL_FileHelper
