// Link accessors of the chain lists.
#include <cstddef>

#include "orl_tmpl_chain.h"

namespace ORL_ChainHelper {

list_chain_pointer* get_pNext(const list_chain_pointer* pChain) {
    return pChain != nullptr ? pChain->pointer_chain_pNext : nullptr;
}

void set_pNext(list_chain_pointer* pChain, list_chain_pointer* pNext) {
    if (pChain != nullptr) {
        pChain->pointer_chain_pNext = pNext;
    }
}

// The previous link holds the address of the neighbour's pointer_chain_pPrev field, not of its
// start, so the field's offset is subtracted. The next link points to the start and needs no such
// step.
list_chain_pointer* get_pPrev(const list_chain_pointer* pChain) {
    if (pChain == nullptr || pChain->pointer_chain_pPrev == nullptr) {
        return nullptr;
    }
    char* pLink = static_cast<char*>(pChain->pointer_chain_pPrev);
    return reinterpret_cast<list_chain_pointer*>(pLink -
                                                 offsetof(list_chain_pointer, pointer_chain_pPrev));
}

// Stores the field address that get_pPrev converts back; null stays null and marks no predecessor.
void set_pPrev(list_chain_pointer* pChain, list_chain_pointer* pPrev) {
    if (pChain != nullptr) {
        pChain->pointer_chain_pPrev = pPrev != nullptr ? &pPrev->pointer_chain_pPrev : nullptr;
    }
}

}  // namespace ORL_ChainHelper
