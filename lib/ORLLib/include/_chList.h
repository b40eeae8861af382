// Doubly linked lists whose nodes come from a node allocator: the plain
// list, the map list (one value per key) and the pair list (keys may repeat).
// The chain is circular through the list's root links. A list belongs to one
// thread.
#pragma once
#include <cstddef>

#include "_chAlloc.h"
#include "_chChain.h"
#include "_chCheck.h"
#include "orl_tmpl_list.h"

namespace ORL_ListHelper {

// A position in a list: an element's node, or the root (the end).
template <class Node>
class list_iterator {
public:
    typedef typename Node::value_type value_type;

    list_iterator() : m_pThisNode(NULL) {}
    explicit list_iterator(ORL_ChainHelper::list_chain_pointer* pNode) : m_pThisNode(pNode) {}

    // Only for element positions: the root carries no value.
    Node* GetNode() const { return static_cast<Node*>(m_pThisNode); }
    value_type& operator*() const { return GetNode()->value; }
    value_type* operator->() const { return &GetNode()->value; }

    list_iterator& operator++() {
        m_pThisNode = ORL_ChainHelper::get_pNext(m_pThisNode);
        return *this;
    }
    list_iterator& operator--() {
        m_pThisNode = ORL_ChainHelper::get_pPrev(m_pThisNode);
        return *this;
    }
    bool operator==(const list_iterator& other) const { return m_pThisNode == other.m_pThisNode; }
    bool operator!=(const list_iterator& other) const { return m_pThisNode != other.m_pThisNode; }

    ORL_ChainHelper::list_chain_pointer* m_pThisNode;
};

template <class Allocator>
class chMeth_List : public Allocator {
public:
    typedef typename Allocator::node_type node_type;
    typedef typename node_type::value_type value_type;
    typedef list_iterator<node_type> iterator;

    chMeth_List() : Allocator(), m_nCount(0) {
        ORL_ChainHelper::link_list_node(&m_vRootChain, &m_vRootChain);
    }
    ~chMeth_List() { clear(); }
    chMeth_List(const chMeth_List&) = delete;
    chMeth_List& operator=(const chMeth_List&) = delete;

    bool empty() const { return m_nCount == 0; }
    int size() const { return m_nCount; }
    iterator begin() { return iterator(ORL_ChainHelper::get_pNext(&m_vRootChain)); }
    iterator end() { return iterator(&m_vRootChain); }

    // Inserts a copy of the value before pos; end() when memory is short.
    iterator insert(iterator pos, const value_type& value) {
        if (!chCHECK(pos.m_pThisNode != NULL)) {
            return end();
        }
        node_type* pNode = this->CreateNode(value);
        if (pNode == NULL) {
            return end();
        }
        chain_insert_before(pos.m_pThisNode, pNode);
        ++m_nCount;
        return iterator(pNode);
    }
    iterator push_back(const value_type& value) { return insert(end(), value); }
    iterator push_front(const value_type& value) { return insert(begin(), value); }

    // Removes one element; returns the position after it.
    iterator erase(iterator it) {
        chCHECK(!empty() && it.m_pThisNode != &m_vRootChain);
        if (m_nCount <= 0 || it.m_pThisNode == &m_vRootChain || it.m_pThisNode == NULL) {
            return end();
        }
        iterator next(ORL_ChainHelper::get_pNext(it.m_pThisNode));
        --m_nCount;
        ORL_ChainHelper::unlink_list_node(it.m_pThisNode);
        this->ReturnNode(it.GetNode());
        return next;
    }

    void clear() {
        while (!empty() && begin() != end()) {
            erase(begin());
        }
    }

    // The first element for which match(node, context) holds, or end().
    iterator find_if(chain_match_func match, const void* pContext) {
        return iterator(chain_find(&m_vRootChain, match, pContext));
    }

    int m_nCount;
    ORL_ChainHelper::list_chain_pointer m_vRootChain;
};

// Lists of key/value pairs; keys compare with ==.
template <class Allocator>
class chMeth_KeyedList : public chMeth_List<Allocator> {
public:
    typedef chMeth_List<Allocator> base_type;
    typedef typename base_type::node_type node_type;
    typedef typename base_type::value_type value_type;
    typedef typename base_type::iterator iterator;
    typedef typename value_type::key_type key_type;
    typedef typename value_type::mapped_type mapped_type;

    // The first element with the key, or end().
    iterator find(const key_type& key) { return this->find_if(&MatchKey, &key); }

    bool Lookup(const key_type& key, mapped_type& value) {
        iterator it = find(key);
        if (it == this->end()) {
            return false;
        }
        value = it->value;
        return true;
    }

    // Removes the first element with the key.
    bool RemoveKey(const key_type& key) {
        iterator it = find(key);
        if (it == this->end()) {
            return false;
        }
        this->erase(it);
        return true;
    }

    // Replaces the value of the first element with the key, or appends the pair.
    iterator SetAt(const key_type& key, const mapped_type& value) {
        iterator it = find(key);
        if (it != this->end()) {
            it->value = value;
            return it;
        }
        return Add(key, value);
    }

    // Appends the pair, whether or not the key is there already.
    iterator Add(const key_type& key, const mapped_type& value) {
        return this->push_back(value_type(key, value));
    }

private:
    static bool MatchKey(const ORL_ChainHelper::list_chain_pointer* pNode, const void* pContext) {
        return static_cast<const node_type*>(pNode)->value.key ==
               *static_cast<const key_type*>(pContext);
    }
};

// One value per key.
template <class Allocator>
class chMeth_MapList : public chMeth_KeyedList<Allocator> {
public:
    chMeth_MapList() {}
    ~chMeth_MapList() {}

private:
    using chMeth_KeyedList<Allocator>::Add;
};

// Pairs in the order added; a key may repeat.
template <class Allocator>
class chMeth_PairList : public chMeth_KeyedList<Allocator> {
public:
    chMeth_PairList() {}
    ~chMeth_PairList() {}
};

template <class K, class V, int N>
class chMapList_dynamic
    : public chMeth_MapList<ORL_AllocHelper::chAlloc_Node_dynamic<
          ORL_ChainHelper::list_node_pointer<ORL_ChainHelper::pair_type<K, V> >, N> > {
public:
    chMapList_dynamic() {}
    ~chMapList_dynamic() {}
};

template <class K, class V, int N>
class chPairList_dynamic
    : public chMeth_PairList<ORL_AllocHelper::chAlloc_Node_dynamic<
          ORL_ChainHelper::list_node_pointer<ORL_ChainHelper::pair_type<K, V> >, N> > {
public:
    chPairList_dynamic() {}
    ~chPairList_dynamic() {}
};

}  // namespace ORL_ListHelper
