// Insertion and lookup of the chain lists.
#include <cstddef>

#include "_chCheck.h"
#include "orl_tmpl_list.h"

using ORL_ChainHelper::list_chain_pointer;

namespace ORL_ListHelper {

// The predecessor is read before the link of pPos is overwritten. When pPos is the root of a ring,
// the node lands at the end of the list.
void chain_insert_before(list_chain_pointer* pPos, list_chain_pointer* pNode) {
    if (!chCHECK(pPos != NULL && pNode != NULL)) {
        return;
    }
    list_chain_pointer* pPrev = ORL_ChainHelper::get_pPrev(pPos);
    if (pPrev != nullptr) {
        ORL_ChainHelper::set_pNext(pPrev, pNode);
    }
    ORL_ChainHelper::set_pPrev(pNode, pPrev);
    ORL_ChainHelper::set_pNext(pNode, pPos);
    ORL_ChainHelper::set_pPrev(pPos, pNode);
}

// The root stands for "not found" and is never matched itself. The walk ends at null or back at
// the root, so open and closed chains both work.
list_chain_pointer* chain_find(list_chain_pointer* pRoot, chain_match_func match,
                               const void* pContext) {
    if (!chCHECK(pRoot != NULL && match != NULL)) {
        return pRoot;
    }
    for (list_chain_pointer* p = ORL_ChainHelper::get_pNext(pRoot); p != nullptr && p != pRoot;
         p = ORL_ChainHelper::get_pNext(p)) {
        if (match(p, pContext)) {
            return p;
        }
    }
    return pRoot;
}

}  // namespace ORL_ListHelper
