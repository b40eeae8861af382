// Links of the chain lists. A prev link holds the address of the previous
// node's own prev link, so the previous node starts one link before it.
#pragma once

namespace ORL_ChainHelper {

struct list_chain_pointer {
    list_chain_pointer* pointer_chain_pNext;
    void* pointer_chain_pPrev;
};

list_chain_pointer* get_pNext(const list_chain_pointer* pChain);
void set_pNext(list_chain_pointer* pChain, list_chain_pointer* pNext);
// The previous node (decoded from the stored link), null when none.
list_chain_pointer* get_pPrev(const list_chain_pointer* pChain);
// Stores the previous node's prev-link address (null for none).
void set_pPrev(list_chain_pointer* pChain, list_chain_pointer* pPrev);

}  // namespace ORL_ChainHelper
