// The node allocator behind the chain lists.
#include <cstdlib>

#include "_chCheck.h"
#include "orl_tmpl_alloc.h"

namespace ORL_AllocHelper {

namespace {
// A block: this header, then the nodes.
struct BlockHeader {
    // The alignment pads the header to a multiple of the strictest alignment, so the nodes that
    // start right behind it are aligned too.
    alignas(std::max_align_t) BlockHeader* pNext;
};

// A free node stores the link to the next free one in its own bytes, so it must hold a pointer.
// The size is then rounded up to the alignment: with 16, a size of 20 gives 35 / 16 = 2, so 32.
size_t AlignedNodeSize(size_t nodeSize) {
    const size_t a = alignof(std::max_align_t);
    if (nodeSize < sizeof(void*)) {
        nodeSize = sizeof(void*);
    }
    return (nodeSize + a - 1) / a * a;
}
}  // namespace

baseDynamicNodeAlloc::baseDynamicNodeAlloc(size_t nodeSize, int nodesPerBlock)
    : m_nNodeSize(AlignedNodeSize(nodeSize)),
      m_nNodesPerBlock(nodesPerBlock > 0 ? nodesPerBlock : 1),
      m_pFreeList(nullptr),
      m_pBlocks(nullptr),
      m_nUsed(0),
      m_nBlocks(0) {}

// Frees whole blocks, so nodes still in use go with them. The next pointer is read before its
// block is freed.
baseDynamicNodeAlloc::~baseDynamicNodeAlloc() {
    BlockHeader* pBlock = static_cast<BlockHeader*>(m_pBlocks);
    while (pBlock != nullptr) {
        BlockHeader* pNext = pBlock->pNext;
        free(pBlock);
        pBlock = pNext;
    }
}

// Takes the head of the free list and allocates a block only when the list is empty. Returns null
// when malloc fails, with the state unchanged.
void* baseDynamicNodeAlloc::get_node() {
    if (m_pFreeList == nullptr) {
        void* pMemory = malloc(sizeof(BlockHeader) + m_nNodeSize * m_nNodesPerBlock);
        if (pMemory == nullptr) {
            return nullptr;
        }
        BlockHeader* pBlock = static_cast<BlockHeader*>(pMemory);
        pBlock->pNext = static_cast<BlockHeader*>(m_pBlocks);
        m_pBlocks = pBlock;
        ++m_nBlocks;
        char* pNodes = reinterpret_cast<char*>(pBlock + 1);
        // Pushed from last to first, so a new block hands out its nodes in rising address order.
        for (int i = m_nNodesPerBlock - 1; i >= 0; --i) {
            void* pNode = pNodes + m_nNodeSize * i;
            *static_cast<void**>(pNode) = m_pFreeList;
            m_pFreeList = pNode;
        }
    }
    void* pNode = m_pFreeList;
    m_pFreeList = *static_cast<void**>(pNode);
    ++m_nUsed;
    return pNode;
}

bool baseDynamicNodeAlloc::Owns(const void* pNode) const {
    const char* p = static_cast<const char*>(pNode);
    for (const BlockHeader* pBlock = static_cast<const BlockHeader*>(m_pBlocks); pBlock != nullptr;
         pBlock = pBlock->pNext) {
        const char* pFirst = reinterpret_cast<const char*>(pBlock + 1);
        const char* pLast = pFirst + m_nNodeSize * (m_nNodesPerBlock - 1);
        // Only the start of a node counts: with 32-byte nodes and 4 per block, the offsets 0, 32,
        // 64 and 96 pass.
        if (p >= pFirst && p <= pLast && (p - pFirst) % m_nNodeSize == 0) {
            return true;
        }
    }
    return false;
}

void baseDynamicNodeAlloc::return_node(void* pNode) {
    if (pNode == nullptr) {
        return;
    }
    if (!chCHECK(Owns(pNode) && m_nUsed > 0)) {
        return;
    }
    *static_cast<void**>(pNode) = m_pFreeList;
    m_pFreeList = pNode;
    --m_nUsed;
}

}  // namespace ORL_AllocHelper
