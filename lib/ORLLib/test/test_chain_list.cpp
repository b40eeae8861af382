// The node allocator, the circular list, and the map and pair lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StringBlockCounts.h"
#include "_chList.h"
#include "_chString.h"
#include "check_counter.h"

using ORL_StringHelper::chStringA;
using ORL_StringHelper::dynamicAlloc;

namespace {

// Exercises a pool that hands out nodes in blocks of 16, and the circular, map and pair lists
// built with that same block size. Elements go in through the list calls and are read back by
// walking the links from begin() to end(). The pool's used-node and block counts then show whether
// removed nodes went back. A CheckCounter has to be in place before a bad call, so that the failed
// check is counted.
typedef ORL_AllocHelper::chAlloc_Node_dynamic<ORL_ChainHelper::list_node_pointer<int>, 16> IntAlloc;
typedef ORL_ListHelper::chMeth_List<IntAlloc> IntList;

std::vector<int> Values(IntList& list) {
    std::vector<int> out;
    for (IntList::iterator it = list.begin(); it != list.end(); ++it) {
        out.push_back(*it);
    }
    return out;
}

// Keeps the number of living objects in s_nLive. The copy constructor has to count as well: a node
// holds a copy of the value, and without it the destructors would take off more than was added.
struct Counted {
    static int s_nLive;
    Counted() { ++s_nLive; }
    Counted(const Counted&) { ++s_nLive; }
    ~Counted() { --s_nLive; }
};
int Counted::s_nLive = 0;

}  // namespace

TEST(NodeAlloc, HandsOutBlocksOf16AndReusesReturnedNodes) {
    ORL_AllocHelper::baseDynamicNodeAlloc alloc(24, 16);
    std::vector<void*> nodes;
    for (int i = 0; i < 16; ++i) {
        nodes.push_back(alloc.get_node());
        ASSERT_NE(nodes.back(), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(nodes.back()) % alignof(std::max_align_t), 0u);
    }
    EXPECT_EQ(alloc.GetBlockCount(), 1);
    // The first block is used up by 16 nodes, so the seventeenth request opens a second one.
    nodes.push_back(alloc.get_node());
    EXPECT_EQ(alloc.GetBlockCount(), 2);
    EXPECT_EQ(alloc.GetUsedNodeCount(), 17);
    // Returning this node takes the used count from 17 to 16. The next request gets the same
    // address although the second block still has 15 unused nodes, so returned nodes are handed
    // out first.
    void* pReturned = nodes[3];
    alloc.return_node(pReturned);
    EXPECT_EQ(alloc.GetUsedNodeCount(), 16);
    EXPECT_EQ(alloc.get_node(), pReturned);
    EXPECT_EQ(alloc.GetBlockCount(), 2);
}

TEST(NodeAlloc, ForeignOrNullNodesAreNotTaken) {
    ORL_AllocHelper::baseDynamicNodeAlloc alloc(24, 16);
    void* pNode = alloc.get_node();
    int foreign[8];
    CheckCounter checks;
    // Neither pointer is the start of a node of this pool: one is a local array, the other points
    // one byte into a node. Each is reported and the used count stays at 1, while null is ignored
    // without a report.
    alloc.return_node(foreign);
    alloc.return_node(static_cast<char*>(pNode) + 1);
    EXPECT_EQ(checks.Failed(), 2);
    alloc.return_node(nullptr);
    EXPECT_EQ(checks.Failed(), 2);
    EXPECT_EQ(alloc.GetUsedNodeCount(), 1);
}

TEST(NodeAlloc, ReturnNodeRunsTheValueDestructor) {
    typedef ORL_AllocHelper::chAlloc_Node_dynamic<ORL_ChainHelper::list_node_pointer<Counted>, 16>
        Alloc;
    int nLive = Counted::s_nLive;
    Alloc alloc;
    // The temporary dies at the end of this statement, so only the value inside the node is left,
    // one more than before.
    Alloc::node_type* pNode = alloc.CreateNode(Counted());
    EXPECT_EQ(Counted::s_nLive, nLive + 1);
    alloc.ReturnNode(pNode);
    EXPECT_EQ(Counted::s_nLive, nLive);
    EXPECT_EQ(alloc.GetUsedNodeCount(), 0);
}

TEST(NodeAlloc, DestructObjectOfNullIsReported) {
    CheckCounter checks;
    ORL_AllocHelper::DestructObject(static_cast<Counted*>(nullptr));
    EXPECT_EQ(checks.Failed(), 1);
}

TEST(ChainList, EmptyListRootIsCircular) {
    IntList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0);
    // With no elements the root links to itself in both directions, which is what makes begin()
    // equal end().
    EXPECT_EQ(list.m_vRootChain.pointer_chain_pNext, &list.m_vRootChain);
    EXPECT_EQ(ORL_ChainHelper::get_pPrev(&list.m_vRootChain), &list.m_vRootChain);
    EXPECT_EQ(list.begin(), list.end());
}

TEST(ChainList, InsertAtBothEndsAndInTheMiddle) {
    IntList list;
    list.push_back(2);
    list.push_front(1);
    list.push_back(4);
    // The list holds 1, 2, 4 here, so two steps reach 4, and insert places 3 in front of it.
    IntList::iterator four = list.begin();
    ++four;
    ++four;
    list.insert(four, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.size(), 4);
    IntList::iterator back = list.end();
    --back;
    EXPECT_EQ(*back, 4);
}

TEST(ChainList, EraseReturnsTheNextAndTheRootClosesAgain) {
    IntList list;
    for (int i = 1; i <= 3; ++i) {
        list.push_back(i);
    }
    IntList::iterator it = list.begin();
    ++it;
    // The iterator to the erased element is replaced by the one erase returns, which stands on 3.
    it = list.erase(it);
    EXPECT_EQ(*it, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
    list.erase(list.begin());
    EXPECT_EQ(list.erase(list.begin()), list.end());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.m_vRootChain.pointer_chain_pNext, &list.m_vRootChain);
    EXPECT_EQ(ORL_ChainHelper::get_pPrev(&list.m_vRootChain), &list.m_vRootChain);
    EXPECT_EQ(list.GetUsedNodeCount(), 0);
}

TEST(ChainList, EraseOfTheRootOrOnAnEmptyListIsReported) {
    IntList list;
    CheckCounter checks;
    // On an empty list begin() is the root, which is no element, so erase reports the call and
    // removes nothing.
    list.erase(list.begin());
    EXPECT_EQ(checks.Failed(), 1);
    list.push_back(1);
    EXPECT_EQ(list.erase(list.end()), list.end());
    EXPECT_EQ(checks.Failed(), 2);
    EXPECT_EQ(Values(list), (std::vector<int>{1}));
}

TEST(ChainList, ClearOnAnEmptyListDoesNothing) {
    IntList list;
    CheckCounter checks;
    // Unlike erase, clear accepts an empty list without a failed check.
    list.clear();
    EXPECT_EQ(checks.Failed(), 0);
    EXPECT_TRUE(list.empty());
}

TEST(ChainList, ManyElementsSpanSeveralBlocks) {
    IntList list;
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) {
        list.push_back(i);
        expected.push_back(i);
    }
    // 40 nodes fill two blocks of 16 and put 8 in a third.
    EXPECT_EQ(list.GetBlockCount(), 3);
    EXPECT_EQ(Values(list), expected);
    list.clear();
    EXPECT_EQ(list.GetUsedNodeCount(), 0);
}

TEST(MapList, OneValuePerKey) {
    ORL_ListHelper::chMapList_dynamic<chStringA, chStringA, 16> map;
    map.SetAt("a", "1");
    map.SetAt("b", "2");
    // The key is present already, so its value is overwritten and the size stays at 2.
    map.SetAt("a", "3");
    EXPECT_EQ(map.size(), 2);
    chStringA value;
    EXPECT_TRUE(map.Lookup("a", value));
    EXPECT_STREQ(value, "3");
    EXPECT_FALSE(map.Lookup("c", value));
    EXPECT_TRUE(map.RemoveKey("a"));
    EXPECT_FALSE(map.RemoveKey("a"));
    EXPECT_EQ(map.size(), 1);
    EXPECT_STREQ(map.begin()->key, "b");
}

TEST(MapList, ClearReleasesBothStringsOfEveryPair) {
    long nBlocks = phonetest::StringBlocksLive();
    ORL_ListHelper::chMapList_dynamic<chStringA, chStringA, 16> map;
    for (int i = 0; i < 20; ++i) {
        map.SetAt(ORL_StringHelper::fmtString("key%d", i),
                  ORL_StringHelper::fmtString("value%d", i));
    }
    // Each of the 20 pairs holds one block for its key and one for its value, 40 in all. The
    // temporaries from fmtString leave nothing extra behind.
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks + 40);
    map.clear();
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
    EXPECT_TRUE(map.empty());
}

TEST(PairList, KeepsRepeatedKeysInOrder) {
    long nBlocks = phonetest::StringBlocksLive();
    {
        ORL_ListHelper::chPairList_dynamic<chStringA, chStringA, 16> pairs;
        pairs.Add("user", "first");
        pairs.Add("other", "x");
        pairs.Add("user", "second");
        EXPECT_EQ(pairs.size(), 3);
        chStringA value;
        EXPECT_TRUE(pairs.Lookup("user", value));
        EXPECT_STREQ(value, "first");
        // Only the first pair with the key goes, so Lookup now finds the later one.
        EXPECT_TRUE(pairs.RemoveKey("user"));
        EXPECT_TRUE(pairs.Lookup("user", value));
        EXPECT_STREQ(value, "second");
    }
    // Counted after the inner scope, when both the list and value have been destroyed and have
    // given up their blocks.
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
}
