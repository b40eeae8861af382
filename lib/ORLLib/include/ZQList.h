// A doubly linked list between a head and a tail sentinel node. The chain is
// not circular: the head's prev and the tail's next are null. The list owns
// its nodes; a list of pointers never frees what they point to (their owner
// frees them before clearing the list). A list belongs to one thread.
//
// The layout (head, tail, count; node: next, prev, value) is shared with code
// outside the system that reads these lists.
#pragma once
#include <cstddef>

#include "_chCheck.h"

template <class T>
class ZQList {
public:
    class _inner_node {
    public:
        _inner_node() : next(NULL), prev(NULL), value() {}
        explicit _inner_node(const T& v) : next(NULL), prev(NULL), value(v) {}
        ~_inner_node() {}
        _inner_node(const _inner_node&) = delete;
        _inner_node& operator=(const _inner_node&) = delete;

        // Links n directly after this node.
        void insertNext(_inner_node* n) {
            if (n == NULL) {
                return;
            }
            n->prev = this;
            if (next != NULL) {
                next->prev = n;
            }
            n->next = next;
            next = n;
        }

        // Unlinks the next node without freeing it.
        void removeNext() {
            _inner_node* pRemoved = next;
            if (pRemoved == NULL) {
                return;
            }
            next = pRemoved->next;
            if (next != NULL) {
                next->prev = this;
            }
            pRemoved->next = NULL;
            pRemoved->prev = NULL;
        }

        // On the tail sentinel: a new node holding v, linked before the tail
        // (1), or freed again when the tail has nothing before it (0).
        int insertValue(T v) {
            _inner_node* pNode = new _inner_node(v);
            if (prev != NULL) {
                prev->insertNext(pNode);
                return 1;
            }
            delete pNode;
            return 0;
        }

        _inner_node* next;
        _inner_node* prev;
        T value;
    };

    ZQList() : m_pHead(NULL), m_pTail(NULL), m_nCount(0) { init(); }

    ZQList(const ZQList& other) : m_pHead(NULL), m_pTail(NULL), m_nCount(0) {
        init();
        if (&other == this) {
            return;
        }
        AppendAll(other);
    }

    ~ZQList() {
        clear();
        delete m_pHead;
        delete m_pTail;
    }

    // Creates the missing sentinels and links the head to the tail. Elements
    // the list still holds are freed first.
    void init() {
        if (m_pHead != NULL && m_pTail != NULL) {
            clear();
        }
        m_nCount = 0;
        if (m_pHead == NULL) {
            m_pHead = new _inner_node;
        }
        if (m_pTail == NULL) {
            m_pTail = new _inner_node;
        }
        m_pHead->prev = NULL;
        m_pHead->next = m_pTail;
        m_pTail->prev = m_pHead;
        m_pTail->next = NULL;
    }

    ZQList& operator=(const ZQList& other) {
        if (&other == this) {
            return *this;
        }
        clear();
        AppendAll(other);
        return *this;
    }

    void push_back(const T& value) {
        if (m_pTail->insertValue(value) == 1) {
            ++m_nCount;
        }
    }

    void pop_back() {
        if (m_nCount == 0) {
            return;
        }
        _inner_node* pLast = m_pTail->prev;
        if (!chCHECK(pLast != m_pHead && pLast->prev != NULL)) {
            m_nCount = 0;
            return;
        }
        pLast->prev->removeNext();
        delete pLast;
        --m_nCount;
    }

    void clear() {
        while (m_nCount > 0) {
            pop_back();
        }
    }

    // Removes one element node; returns the node that followed it. The tail
    // sentinel comes back unchanged; an empty list, a null node or the head
    // sentinel give end().
    _inner_node* erase(_inner_node* pNode) {
        if (pNode == m_pTail) {
            return pNode;
        }
        if (m_nCount == 0) {
            return end();
        }
        if (!chCHECK(pNode != NULL && pNode != m_pHead && pNode->prev != NULL)) {
            return end();
        }
        _inner_node* pNext = pNode->next;
        pNode->prev->removeNext();
        delete pNode;
        --m_nCount;
        return pNext;
    }

    _inner_node* begin() const { return m_pHead->next; }
    _inner_node* end() const { return m_pTail; }
    unsigned int size() const { return m_nCount; }

    _inner_node* m_pHead;
    _inner_node* m_pTail;
    unsigned int m_nCount;

private:
    void AppendAll(const ZQList& other) {
        _inner_node* pNode = other.begin();
        for (unsigned int i = 0; i < other.m_nCount && pNode != other.end(); ++i) {
            push_back(pNode->value);
            pNode = pNode->next;
        }
    }
};
