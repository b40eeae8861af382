// A keyed tree: every node holds a payload and a key, keeps its children in
// order and knows its parent; the tree indexes every node by its key, so any
// node is found with one hash lookup whatever its depth. The tree takes no
// lock: its owner guards it.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "orl_trace.h"

namespace NS_DIRECTORY {

// h = h * 5 + byte over the key's bytes, modulo 2^32.
struct str_hash {
    uint32_t operator()(const std::string& key) const {
        uint32_t h = 0;
        for (unsigned char b : key) h = h * 5u + b;
        return h;
    }
};

template <typename T, typename K>
class TinyTree {
public:
    class TinyNode;
    typedef std::unordered_map<K, TinyNode*, str_hash> NodeMap;

    class TinyNode {
    public:
        TinyNode(const T& data, const K& key, TinyTree* tree)
            : m_pParent(nullptr), m_pTree(tree), m_data(data), m_key(key) {}
        ~TinyNode() { RemoveChildren(); }
        TinyNode(const TinyNode&) = delete;
        TinyNode& operator=(const TinyNode&) = delete;

        // Appends a child; an already indexed key keeps its older node in
        // the index (the owner looks keys up first).
        void AddChild(const T& data, const K& key) {
            TinyNode* child = new TinyNode(data, key, m_pTree);
            child->m_pParent = this;
            m_vecChildren.push_back(child);
            if (m_pTree != nullptr) m_pTree->m_mapNodes.insert(std::make_pair(key, child));
        }

        // Frees every child with its subtree; their keys leave the index.
        void RemoveChildren() {
            for (TinyNode* child : m_vecChildren) {
                if (m_pTree != nullptr) m_pTree->Unindex(child);
                delete child;
            }
            m_vecChildren.clear();
        }

        T& GetData() { return m_data; }
        const T& GetData() const { return m_data; }
        const K& GetKey() const { return m_key; }
        TinyNode* GetParent() const { return m_pParent; }
        void SetParent(TinyNode* parent) { m_pParent = parent; }
        TinyNode* GetSelf() { return this; }

        // True when node lies below this one at any depth.
        bool IsChild(const TinyNode* node) const {
            if (node == nullptr) return false;
            for (const TinyNode* p = node->m_pParent; p != nullptr; p = p->m_pParent) {
                if (p == this) return true;
            }
            return false;
        }

        std::vector<TinyNode*>& GetChildren() { return m_vecChildren; }
        const std::vector<TinyNode*>& GetChildren() const { return m_vecChildren; }
        int GetChildCount() const { return static_cast<int>(m_vecChildren.size()); }
        TinyNode* GetChild(int index) const {
            if (index < 0 || index >= GetChildCount()) return nullptr;
            return m_vecChildren[static_cast<size_t>(index)];
        }

    private:
        std::vector<TinyNode*> m_vecChildren;
        TinyNode* m_pParent;
        TinyTree* m_pTree;
        T m_data;
        K m_key;
    };

    // Visits every indexed node once, in the index's own order.
    class iterator {
    public:
        iterator() : m_pTree(nullptr) {}
        iterator(typename NodeMap::iterator pos, TinyTree* tree) : m_pos(pos), m_pTree(tree) {}

        iterator& operator++() {
            if (chASSERT(m_pTree != nullptr) && m_pos != m_pTree->m_mapNodes.end()) ++m_pos;
            return *this;
        }
        bool operator!=(const iterator& other) const { return m_pos != other.m_pos; }
        bool operator==(const iterator& other) const { return m_pos == other.m_pos; }

        T& operator*() const {
            TinyNode* pNode = operator->();
            if (!chASSERT(pNode != nullptr)) {
                static T s_none;
                return s_none;
            }
            return pNode->GetData();
        }
        // The node at the position, null at the end.
        TinyNode* operator->() const {
            if (!chASSERT(m_pTree != nullptr)) return nullptr;
            if (m_pos == m_pTree->m_mapNodes.end()) return nullptr;
            return m_pos->second;
        }

    private:
        typename NodeMap::iterator m_pos;
        TinyTree* m_pTree;
    };

    TinyTree() : m_pRoot(nullptr) {}
    ~TinyTree() { FreeRoot(); }
    TinyTree(const TinyTree&) = delete;
    TinyTree& operator=(const TinyTree&) = delete;

    // Replaces the root (freeing the old one with its subtree).
    void SetRoot(const T& data, const K& key) {
        FreeRoot();
        m_pRoot = new TinyNode(data, key, this);
        m_mapNodes.insert(std::make_pair(key, m_pRoot));
    }
    TinyNode* GetRoot() const { return m_pRoot; }

    TinyNode* Find(const K& key) const {
        typename NodeMap::const_iterator it = m_mapNodes.find(key);
        return it == m_mapNodes.end() ? nullptr : it->second;
    }
    size_t Size() const { return m_mapNodes.size(); }

    iterator begin() { return iterator(m_mapNodes.begin(), this); }
    iterator end() { return iterator(m_mapNodes.end(), this); }

private:
    // Drops the node's key from the index when the index names this node.
    void Unindex(const TinyNode* node) {
        typename NodeMap::iterator it = m_mapNodes.find(node->GetKey());
        if (it != m_mapNodes.end() && it->second == node) m_mapNodes.erase(it);
    }
    void FreeRoot() {
        if (m_pRoot == nullptr) return;
        Unindex(m_pRoot);
        delete m_pRoot;
        m_pRoot = nullptr;
    }

    NodeMap m_mapNodes;
    TinyNode* m_pRoot;
};

}  // namespace NS_DIRECTORY
