// The node allocator behind the chain lists: nodes of one size handed out
// from blocks of a fixed number of nodes and taken back onto a free list.
// One allocator belongs to one thread.
#pragma once
#include <cstddef>

namespace ORL_AllocHelper {

class baseDynamicNodeAlloc {
public:
    baseDynamicNodeAlloc(size_t nodeSize, int nodesPerBlock);
    // Frees every block, whether or not its nodes were returned.
    ~baseDynamicNodeAlloc();
    baseDynamicNodeAlloc(const baseDynamicNodeAlloc&) = delete;
    baseDynamicNodeAlloc& operator=(const baseDynamicNodeAlloc&) = delete;

    // Raw memory for one node, aligned for any type; null when memory is short.
    void* get_node();
    // Takes a node back. Null: nothing; a node this allocator did not hand
    // out is reported and left alone.
    void return_node(void* pNode);

    int GetUsedNodeCount() const { return m_nUsed; }
    int GetBlockCount() const { return m_nBlocks; }

private:
    bool Owns(const void* pNode) const;

    size_t m_nNodeSize;
    int m_nNodesPerBlock;
    void* m_pFreeList;
    void* m_pBlocks;
    int m_nUsed;
    int m_nBlocks;
};

}  // namespace ORL_AllocHelper
