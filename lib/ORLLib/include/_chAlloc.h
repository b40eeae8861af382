// Object helpers and the node allocator of the chain lists.
#pragma once
#include <cstddef>
#include <new>

#include "_chCheck.h"
#include "orl_tmpl_alloc.h"

namespace ORL_AllocHelper {

// Runs the destructor of one object in place (its memory stays).
template <class T>
inline void DestructObject(T* pObjects) {
    if (!chCHECK(pObjects != NULL)) {
        return;
    }
    pObjects->~T();
}

// Copies nCount elements; the ranges may overlap.
template <class T>
inline void CopyObjects(T* pDest, const T* pSrc, int nCount) {
    if (!chCHECK(pDest != NULL && pSrc != NULL && nCount >= 0)) {
        return;
    }
    if (pSrc < pDest) {
        for (int i = nCount - 1; i >= 0; --i) {
            pDest[i] = pSrc[i];
        }
    } else if (pDest < pSrc) {
        for (int i = 0; i < nCount; ++i) {
            pDest[i] = pSrc[i];
        }
    }
}

// Hands out Node objects from blocks of N nodes.
template <class Node, int N>
class chAlloc_Node_dynamic : public baseDynamicNodeAlloc {
public:
    typedef Node node_type;
    static_assert(alignof(Node) <= alignof(std::max_align_t), "node over-aligned");

    chAlloc_Node_dynamic() : baseDynamicNodeAlloc(sizeof(Node), N) {}
    ~chAlloc_Node_dynamic() {}

    // A node holding a copy of the value; null when memory is short.
    template <class V>
    Node* CreateNode(const V& value) {
        void* pNode = get_node();
        if (!chCHECK(pNode != NULL)) {
            return NULL;
        }
        return new (pNode) Node(value);
    }

    void ReturnNode(Node* pNode) {
        DestructObject(pNode);
        return_node(pNode);
    }
};

}  // namespace ORL_AllocHelper
