// The sentinel list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZQList.h"
#include "check_counter.h"

namespace {

// Counts live instances.
struct Probe {
    static int s_nLive;
    int n;
    Probe() : n(0) { ++s_nLive; }
    explicit Probe(int v) : n(v) { ++s_nLive; }
    // Copies have to be counted as well, since each one later runs the destructor that subtracts.
    // Assignment creates no instance and leaves the count alone.
    Probe(const Probe& o) : n(o.n) { ++s_nLive; }
    Probe& operator=(const Probe& o) = default;
    ~Probe() { --s_nLive; }
};
int Probe::s_nLive = 0;

// Collects the values from front to back. The walk stops at end(), the tail sentinel, whose value
// is not an element.
template <class T>
std::vector<T> Values(const ZQList<T>& list) {
    std::vector<T> out;
    for (typename ZQList<T>::_inner_node* p = list.begin(); p != list.end(); p = p->next) {
        out.push_back(p->value);
    }
    return out;
}

// Keeps the braces inside call parentheses, where their commas do not split the arguments of the
// EXPECT macros.
std::vector<int> Ints(std::initializer_list<int> v) { return std::vector<int>(v); }

}  // namespace

// An empty list already owns two nodes, head and tail, linked to each other. begin() is the node
// after the head, so with no elements it equals end(), the tail.
TEST(ZQList, NewListIsEmptyBetweenItsSentinels) {
    ZQList<int> list;
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
    ASSERT_NE(list.m_pHead, nullptr);
    ASSERT_NE(list.m_pTail, nullptr);
    EXPECT_EQ(list.m_pHead->next, list.m_pTail);
    EXPECT_EQ(list.m_pTail->prev, list.m_pHead);
    EXPECT_EQ(list.m_pHead->prev, nullptr);
    EXPECT_EQ(list.m_pTail->next, nullptr);
    EXPECT_EQ(list.m_pHead->value, 0);
}

TEST(ZQList, PushBackKeepsOrderAndCount) {
    ZQList<int> list;
    list.push_back(1);
    list.push_back(2);
    list.push_back(3);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(Values(list), Ints({1, 2, 3}));
    // The last element is reached through the tail's prev link, so that link must be kept up along
    // with the forward chain.
    EXPECT_EQ(list.m_pTail->prev->value, 3);
    EXPECT_EQ(list.m_pTail->prev->next, list.m_pTail);
}

TEST(ZQList, PopBackAndClearOnAnEmptyListDoNothing) {
    ZQList<int> list;
    // Without a check for emptiness the node before the tail would be the head sentinel, which
    // must stay.
    list.pop_back();
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
}

TEST(ZQList, PopBackRemovesTheLast) {
    ZQList<int> list;
    list.push_back(1);
    list.push_back(2);
    list.pop_back();
    EXPECT_EQ(Values(list), Ints({1}));
    list.pop_back();
    EXPECT_EQ(list.size(), 0u);
    // After the last element is gone, the sentinels have to be joined again in both directions.
    EXPECT_EQ(list.m_pHead->next, list.m_pTail);
    EXPECT_EQ(list.m_pTail->prev, list.m_pHead);
}

TEST(ZQList, EraseOfTheEndChangesNothing) {
    ZQList<int> list;
    // The tail can be passed to erase() on an empty or a filled list: it comes back as the result,
    // and the count stays.
    EXPECT_EQ(list.erase(list.end()), list.end());
    list.push_back(1);
    EXPECT_EQ(list.erase(list.end()), list.end());
    EXPECT_EQ(list.size(), 1u);
}

TEST(ZQList, EraseInTheMiddleReturnsTheNext) {
    ZQList<int> list;
    for (int i = 1; i <= 3; ++i) {
        list.push_back(i);
    }
    ZQList<int>::_inner_node* middle = list.begin()->next;
    // The result is the node after the erased one, so a loop can erase and go on from it. The
    // erased node itself must not be used again.
    ZQList<int>::_inner_node* after = list.erase(middle);
    ASSERT_NE(after, list.end());
    EXPECT_EQ(after->value, 3);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(Values(list), Ints({1, 3}));
    // The back link of 3 must now lead to 1; a forward walk alone would not notice a stale one.
    EXPECT_EQ(list.begin()->next->prev, list.begin());
}

TEST(ZQList, EraseAtBothEnds) {
    ZQList<int> list;
    for (int i = 1; i <= 3; ++i) {
        list.push_back(i);
    }
    ZQList<int>::_inner_node* after = list.erase(list.begin());
    EXPECT_EQ(after, list.begin());
    EXPECT_EQ(after->value, 2);
    EXPECT_EQ(list.m_pHead->next->prev, list.m_pHead);
    // Erasing the last element returns end(), as nothing follows it.
    EXPECT_EQ(list.erase(list.m_pTail->prev), list.end());
    EXPECT_EQ(Values(list), Ints({2}));
    EXPECT_EQ(list.erase(list.begin()), list.end());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.erase(list.begin()), list.end());  // empty: begin() is end()
}

TEST(ZQList, EraseOfNullOrTheHeadIsReported) {
    ZQList<int> list;
    list.push_back(1);
    CheckCounter checks;
    // Neither null nor the head sentinel is an element. Both calls report a failed check, return
    // end() and keep the list whole.
    EXPECT_EQ(list.erase(nullptr), list.end());
    EXPECT_EQ(list.erase(list.m_pHead), list.end());
    EXPECT_EQ(checks.Failed(), 2);
    EXPECT_EQ(Values(list), Ints({1}));
}

// The node functions only change links and leave the list's count alone. insertNext() puts a node
// behind the one it is called on, while insertValue() creates a node in front of it and returns 1
// on success, so calling it on the tail appends.
TEST(ZQList, NodesLinkInTheMiddleAndAtBothEnds) {
    ZQList<int> list;
    list.push_back(2);
    list.push_back(4);
    ZQList<int>::_inner_node* front = new ZQList<int>::_inner_node(1);
    ZQList<int>::_inner_node* middle = new ZQList<int>::_inner_node(3);
    list.m_pHead->insertNext(front);
    list.begin()->next->insertNext(middle);
    EXPECT_EQ(list.m_pTail->insertValue(5), 1);
    EXPECT_EQ(Values(list), Ints({1, 2, 3, 4, 5}));
    // Checks every back link, since the walk in Values() follows only next.
    for (ZQList<int>::_inner_node* p = list.begin(); p != list.end(); p = p->next) {
        EXPECT_EQ(p->next->prev, p);
    }
    // Take the three nodes the count does not know about out again.
    list.m_pHead->removeNext();
    // removeNext() unlinks without freeing, so the node still has to be deleted here.
    delete front;
    middle->prev->removeNext();
    delete middle;
    // The node made by insertValue(5) has no pointer of its own in this test, so it is fetched
    // before it is unlinked.
    ZQList<int>::_inner_node* last = list.m_pTail->prev;
    last->prev->removeNext();
    delete last;
    EXPECT_EQ(Values(list), Ints({2, 4}));
    EXPECT_EQ(list.size(), 2u);
}

TEST(ZQList, NodeOperationsOnLooseNodes) {
    // These nodes live on the stack, so the test also relies on removeNext() never deleting what
    // it unlinks.
    ZQList<int>::_inner_node a(1), b(2);
    // Inserting null is ignored and leaves the node without a successor.
    a.insertNext(nullptr);
    EXPECT_EQ(a.next, nullptr);
    a.insertNext(&b);
    EXPECT_EQ(a.next, &b);
    EXPECT_EQ(b.prev, &a);
    a.removeNext();
    EXPECT_EQ(a.next, nullptr);
    a.removeNext();  // nothing after it
    EXPECT_EQ(a.next, nullptr);
    ZQList<int>::_inner_node detached;
    EXPECT_EQ(detached.insertValue(9), 0);  // no prev: the new node is freed
    EXPECT_EQ(detached.prev, nullptr);
}

TEST(ZQList, CopyAndAssignmentCopyEachElementInOrder) {
    ZQList<std::string> list;
    list.push_back("a");
    list.push_back("b");
    ZQList<std::string> copy(list);
    EXPECT_EQ(Values(copy), (std::vector<std::string>{"a", "b"}));
    ZQList<std::string> other;
    other.push_back("old");
    // The old element must go: the result holds "a" and "b" only, with a count of 2.
    other = list;
    EXPECT_EQ(Values(other), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(other.size(), 2u);
    // A change in one list must not show in the other, because each has its own nodes and values.
    other.begin()->value = "changed";
    EXPECT_EQ(list.begin()->value, "a");
    EXPECT_NE(other.begin(), list.begin());
}

TEST(ZQList, SelfAssignmentChangesNothing) {
    ZQList<int> list;
    list.push_back(1);
    list.push_back(2);
    ZQList<int>& alias = list;
    // Both sides are the same list. An assignment that emptied its target before copying would
    // lose the elements it was about to read.
    list = alias;
    EXPECT_EQ(Values(list), Ints({1, 2}));
    EXPECT_EQ(list.size(), 2u);
}

TEST(ZQList, ValuesAreDestroyedWithTheirNodes) {
    int nLive = Probe::s_nLive;
    {
        ZQList<Probe> list;  // two sentinel values
        list.push_back(Probe(1));
        list.push_back(Probe(2));
        // Two sentinel values and two elements make 4. The temporaries passed to push_back() are
        // already gone at this point.
        EXPECT_EQ(Probe::s_nLive, nLive + 4);
        list.pop_back();
        EXPECT_EQ(Probe::s_nLive, nLive + 3);
        list.clear();
        // clear() removes the elements only; the two sentinel values live until the list itself is
        // destroyed.
        EXPECT_EQ(Probe::s_nLive, nLive + 2);
    }
    EXPECT_EQ(Probe::s_nLive, nLive);
}

// The list owns its nodes but not what the stored pointers refer to. Erasing, popping and
// destroying the list drop one pointer each, and all three objects are still alive afterwards, to
// be deleted by the test.
TEST(ZQList, AListOfPointersFreesNothing) {
    int nLive = Probe::s_nLive;
    std::vector<Probe*> owned = {new Probe(1), new Probe(2), new Probe(3)};
    {
        ZQList<Probe*> list;
        for (Probe* p : owned) {
            list.push_back(p);
        }
        list.erase(list.begin());
        list.pop_back();
    }
    EXPECT_EQ(Probe::s_nLive, nLive + 3);
    EXPECT_EQ(owned[1]->n, 2);
    for (Probe* p : owned) {
        delete p;
    }
    EXPECT_EQ(Probe::s_nLive, nLive);
}

TEST(ZQList, InitOnAFreshListKeepsItEmpty) {
    ZQList<int> list;
    ZQList<int>::_inner_node* head = list.m_pHead;
    list.init();
    // The existing sentinels are reused; replacing them would change the head's address.
    EXPECT_EQ(list.m_pHead, head);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
}

TEST(ZQList, InitOnAFilledListFreesItsElements) {
    // Taken before the list exists, so the 2 left after init() are the sentinel values and both
    // elements have been destroyed.
    int nLive = Probe::s_nLive;
    ZQList<Probe> list;
    list.push_back(Probe(1));
    list.push_back(Probe(2));
    list.init();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
    EXPECT_EQ(Probe::s_nLive, nLive + 2);
    // The list must remain usable after init(), with new elements linked in from the front again.
    list.push_back(Probe(3));
    EXPECT_EQ(list.begin()->value.n, 3);
}
