// Chain links and the key/value pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StringBlockCounts.h"
#include "_chChain.h"
#include "check_counter.h"

using ORL_ChainHelper::get_pNext;
using ORL_ChainHelper::get_pPrev;
using ORL_ChainHelper::link_list_node;
using ORL_ChainHelper::list_chain_pointer;
using ORL_ChainHelper::unlink_list_node;

namespace {

// Returning by value is fine only while both links are null: once a node is linked, its neighbours
// hold its address, so it must not be copied or moved.
list_chain_pointer Loose() {
    list_chain_pointer c;
    c.pointer_chain_pNext = nullptr;
    c.pointer_chain_pPrev = nullptr;
    return c;
}

// Null switches recording off. It points at a vector local to a test, so the test must reset it
// before that vector goes.
std::vector<std::string>* g_pOrder = nullptr;

struct Named {
    std::string name;
    explicit Named(const char* n = "") : name(n) {}
    ~Named() {
        if (g_pOrder != nullptr) {
            g_pOrder->push_back(name);
        }
    }
};

}  // namespace

TEST(Chain, LinkSetsNextAndThePrevLinkAddress) {
    list_chain_pointer a = Loose(), b = Loose();
    link_list_node(&a, &b);
    EXPECT_EQ(a.pointer_chain_pNext, &b);
    // The back link holds the address of the previous node's own back link field, not of the
    // node's start; get_pPrev turns that into the node again.
    EXPECT_EQ(b.pointer_chain_pPrev, static_cast<void*>(&a.pointer_chain_pPrev));
    EXPECT_EQ(get_pNext(&a), &b);
    EXPECT_EQ(get_pPrev(&b), &a);
}

TEST(Chain, LinkWithOneSideMissing) {
    list_chain_pointer a = Loose(), b = Loose();
    link_list_node(&a, &b);
    // With no left node, b becomes the head, and its previous node must read as null.
    link_list_node(nullptr, &b);
    EXPECT_EQ(get_pPrev(&b), nullptr);
    link_list_node(&a, nullptr);
    EXPECT_EQ(get_pNext(&a), nullptr);
}

TEST(Chain, UnlinkInTheMiddleJoinsTheNeighbours) {
    list_chain_pointer a = Loose(), b = Loose(), c = Loose();
    link_list_node(&a, &b);
    link_list_node(&b, &c);
    unlink_list_node(&b);
    EXPECT_EQ(get_pNext(&a), &c);
    EXPECT_EQ(get_pPrev(&c), &a);
    EXPECT_EQ(b.pointer_chain_pNext, nullptr);
    EXPECT_EQ(b.pointer_chain_pPrev, nullptr);
}

TEST(Chain, UnlinkAtTheEndsOfAnOpenChain) {
    list_chain_pointer a = Loose(), b = Loose(), c = Loose();
    link_list_node(&a, &b);
    link_list_node(&b, &c);
    // Taking a off first makes b the head; taking c off then leaves b alone, with null on both
    // sides.
    unlink_list_node(&a);
    EXPECT_EQ(get_pPrev(&b), nullptr);
    EXPECT_EQ(get_pNext(&a), nullptr);
    unlink_list_node(&c);
    EXPECT_EQ(get_pNext(&b), nullptr);
    EXPECT_EQ(get_pPrev(&c), nullptr);
}

TEST(Chain, UnlinkingTheOnlyNodeOfAnOpenChainLeavesBothLinksNull) {
    list_chain_pointer a = Loose();
    link_list_node(nullptr, &a);
    link_list_node(&a, nullptr);
    unlink_list_node(&a);
    EXPECT_EQ(a.pointer_chain_pNext, nullptr);
    EXPECT_EQ(a.pointer_chain_pPrev, nullptr);
}

TEST(Chain, UnlinkFromACircleOfTwoLeavesTheOtherCircular) {
    list_chain_pointer root = Loose(), a = Loose();
    link_list_node(&root, &a);
    link_list_node(&a, &root);
    // Both neighbours of a are root here, so joining them links root to itself: an emptied circle
    // never holds null links.
    unlink_list_node(&a);
    EXPECT_EQ(get_pNext(&root), &root);
    EXPECT_EQ(get_pPrev(&root), &root);
    EXPECT_EQ(a.pointer_chain_pNext, nullptr);
    EXPECT_EQ(a.pointer_chain_pPrev, nullptr);
}

TEST(Chain, UnlinkOfNullIsReported) {
    // The counter notes the count when it is built, so it has to exist before the call that
    // reports.
    CheckCounter checks;
    unlink_list_node(nullptr);
    EXPECT_EQ(checks.Failed(), 1);
}

TEST(Chain, NodeCarriesItsValueAfterTheLinks) {
    typedef ORL_ChainHelper::list_node_pointer<int> Node;
    Node node(42);
    EXPECT_EQ(node.value, 42);
    EXPECT_EQ(node.pointer_chain_pNext, nullptr);
    EXPECT_EQ(node.pointer_chain_pPrev, nullptr);
    EXPECT_EQ(static_cast<void*>(static_cast<list_chain_pointer*>(&node)),
              static_cast<void*>(&node));
    // At least, not exactly, the size of the links, as alignment may put padding before the value.
    EXPECT_GE(reinterpret_cast<char*>(&node.value) - reinterpret_cast<char*>(&node),
              static_cast<long>(sizeof(list_chain_pointer)));
}

TEST(Chain, PairIsDestroyedValueFirstThenKey) {
    std::vector<std::string> order;
    g_pOrder = &order;
    {
        ORL_ChainHelper::pair_type<Named, Named> pair(Named("key"), Named("value"));
        // Those built for the constructor's arguments died at the end of the statement above and
        // are already recorded.
        order.clear();  // the temporaries
    }
    // Reset only after the inner scope, so that the pair's own destructors are still recorded.
    g_pOrder = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"value", "key"}));
}

TEST(Chain, PairOfStringsReleasesBoth) {
    // Compared as a difference, since other strings may hold blocks already.
    long nBlocks = phonetest::StringBlocksLive();
    {
        ORL_ChainHelper::pair_type<ORL_StringHelper::chStringA, ORL_StringHelper::chStringA> pair(
            "user", "secret-hash");
        EXPECT_STREQ(pair.key, "user");
        EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks + 2);
    }
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
}
