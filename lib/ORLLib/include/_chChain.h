// Chain links, the node that carries a value after its links, and the
// key/value pair of the map and pair lists.
#pragma once
#include <cstddef>

#include "_chCheck.h"
#include "orl_tmpl_chain.h"

namespace ORL_ChainHelper {

// a -> b: a's next is b (when a is given); b's prev is a (null without a).
inline void link_list_node(list_chain_pointer* a, list_chain_pointer* b) {
    if (a != NULL) {
        set_pNext(a, b);
    }
    if (b != NULL) {
        set_pPrev(b, a);
    }
}

// Takes a node out of its chain, joining its neighbours.
inline void unlink_list_node(list_chain_pointer* pNode) {
    if (!chCHECK(pNode != NULL)) {
        return;
    }
    list_chain_pointer* pNext = get_pNext(pNode);
    list_chain_pointer* pPrev = get_pPrev(pNode);
    if (pNext != NULL) {
        set_pPrev(pNext, pPrev);
        set_pNext(pNode, NULL);
    }
    if (pPrev != NULL) {
        set_pNext(pPrev, pNext);
        set_pPrev(pNode, NULL);
    }
}

template <class V, class Chain>
struct list_node : public Chain {
    typedef V value_type;
    typedef Chain chain_type;

    explicit list_node(const V& v) : Chain(), value(v) {}

    V value;
};

template <class V>
using list_node_pointer = list_node<V, list_chain_pointer>;

// Key, then value; destroyed value first, then key.
template <class K, class V>
struct pair_type {
    typedef K key_type;
    typedef V mapped_type;

    pair_type() : key(), value() {}
    pair_type(const K& k, const V& v) : key(k), value(v) {}

    K key;
    V value;
};

}  // namespace ORL_ChainHelper
