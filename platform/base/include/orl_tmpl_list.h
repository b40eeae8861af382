// Insertion and lookup of the chain lists.
#pragma once
#include "orl_tmpl_chain.h"

namespace ORL_ListHelper {

// Links pNode into the chain just before pPos.
void chain_insert_before(ORL_ChainHelper::list_chain_pointer* pPos,
                         ORL_ChainHelper::list_chain_pointer* pNode);

typedef bool (*chain_match_func)(const ORL_ChainHelper::list_chain_pointer* pNode,
                                 const void* pContext);
// The first node after the root, walking to the root again, for which
// match(node, context) holds; the root itself when none does.
ORL_ChainHelper::list_chain_pointer* chain_find(ORL_ChainHelper::list_chain_pointer* pRoot,
                                                chain_match_func match, const void* pContext);

}  // namespace ORL_ListHelper
