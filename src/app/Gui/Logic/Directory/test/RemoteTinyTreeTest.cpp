/*
 * Pins down the rules of the keyed tree that the remote model is built on: its string hash, the
 * index kept beside the parent and child links, removal, lookup and walking. The tests on int
 * trees build a few nodes with SetRoot, AddChild and Find, then check links and index together,
 * since both must change in step. The last test uses the model's own node type to fix the order in
 * which siblings are displayed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ContactRemoteModel.h"
#include "TinyTree.h"

using NS_DIRECTORY::CContactRemoteModel;
using NS_DIRECTORY::str_hash;
using NS_DIRECTORY::TinyTree;

namespace {

typedef TinyTree<int, std::string> IntTree;

TEST(RemoteTinyTree, HashFollowsTimesFivePlusByte) {
    str_hash hash;
    EXPECT_EQ(0u, hash(""));
    EXPECT_EQ(1u, hash(std::string(1, '\x01')));
    EXPECT_EQ(97u, hash("a"));
    // 'a' is 97, then 97 * 5 + 98 = 583, then 583 * 5 + 99 = 3014.
    EXPECT_EQ(3014u, hash("abc"));
    // Bytes count as unsigned and the sum wraps modulo 2^32.
    EXPECT_EQ(255u, hash(std::string(1, '\xff')));
    // Forty bytes are enough to overflow 32 bits many times over; the loop below wraps in the same
    // way because expected is a uint32_t.
    std::string longKey(40, 'z');
    uint32_t expected = 0;
    for (unsigned char b : longKey) expected = expected * 5u + b;
    EXPECT_EQ(expected, hash(longKey));
}

TEST(RemoteTinyTree, SecondRootFreesTheFirstTree) {
    IntTree tree;
    EXPECT_EQ(nullptr, tree.GetRoot());
    tree.SetRoot(1, "root");
    tree.GetRoot()->AddChild(2, "a");
    tree.Find("a")->AddChild(3, "b");
    // Replacing the root must also clear the index: the three old keys go and the size becomes 1,
    // not 4.
    tree.SetRoot(10, "other");
    EXPECT_EQ(nullptr, tree.Find("root"));
    EXPECT_EQ(nullptr, tree.Find("a"));
    EXPECT_EQ(nullptr, tree.Find("b"));
    ASSERT_NE(nullptr, tree.Find("other"));
    EXPECT_EQ(10, tree.Find("other")->GetData());
    EXPECT_EQ(1u, tree.Size());
}

TEST(RemoteTinyTree, RemoveChildrenDropsEveryDescendantKey) {
    IntTree tree;
    tree.SetRoot(0, "root");
    IntTree::TinyNode* root = tree.GetRoot();
    root->AddChild(1, "top");
    IntTree::TinyNode* top = tree.Find("top");
    top->AddChild(2, "l2a");
    top->AddChild(3, "l2b");
    tree.Find("l2a")->AddChild(4, "l3");
    tree.Find("l3")->AddChild(5, "l4");
    // Removal has to reach l4, three levels below top, or the index would keep pointers to freed
    // nodes. Of six nodes four go, leaving root and top.
    top->RemoveChildren();
    for (const char* key : {"l2a", "l2b", "l3", "l4"}) EXPECT_EQ(nullptr, tree.Find(key)) << key;
    // The node that RemoveChildren is called on survives, so a pointer to it stays valid.
    EXPECT_EQ(top, tree.Find("top"));
    EXPECT_EQ(0, top->GetChildCount());
    EXPECT_EQ(2u, tree.Size());
}

// The argument is the supposed descendant. A node is not its own child, an ancestor is not one
// either, and null is answered with false.
TEST(RemoteTinyTree, IsChildMeansAnyDepthBelow) {
    IntTree tree;
    tree.SetRoot(0, "root");
    tree.GetRoot()->AddChild(1, "a");
    IntTree::TinyNode* a = tree.Find("a");
    a->AddChild(2, "b");
    IntTree::TinyNode* b = tree.Find("b");
    b->AddChild(3, "c");
    IntTree::TinyNode* c = tree.Find("c");
    EXPECT_TRUE(a->IsChild(b));
    EXPECT_TRUE(a->IsChild(c));
    EXPECT_FALSE(a->IsChild(a));
    EXPECT_FALSE(a->IsChild(tree.GetRoot()));
    EXPECT_FALSE(a->IsChild(nullptr));
    EXPECT_EQ(a, b->GetParent());
    EXPECT_EQ(b, b->GetSelf());
}

TEST(RemoteTinyTree, GetChildOutsideTheRangeIsNull) {
    IntTree tree;
    tree.SetRoot(0, "root");
    tree.GetRoot()->AddChild(1, "a");
    tree.GetRoot()->AddChild(2, "b");
    EXPECT_EQ(nullptr, tree.GetRoot()->GetChild(-1));
    // Two children have the indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(nullptr, tree.GetRoot()->GetChild(2));
    ASSERT_NE(nullptr, tree.GetRoot()->GetChild(1));
    EXPECT_EQ(2, tree.GetRoot()->GetChild(1)->GetData());
}

TEST(RemoteTinyTree, WalkVisitsEveryIndexedNodeOnce) {
    IntTree tree;
    tree.SetRoot(0, "root");
    for (int i = 1; i <= 5; ++i) tree.GetRoot()->AddChild(i, "top" + std::to_string(i));
    int visits = 0;
    int sum = 0;
    for (IntTree::iterator it = tree.begin(); it != tree.end(); ++it) {
        ++visits;
        sum += *it;
        EXPECT_NE(nullptr, it.operator->());
    }
    // The root is visited along with its five children, and the data adds up to 0 + 1 + 2 + 3 + 4
    // + 5 = 15.
    EXPECT_EQ(6, visits);
    EXPECT_EQ(15, sum);
    // The end iterator may be asked for its pointer and answers null.
    EXPECT_EQ(nullptr, tree.end().operator->());
}

TEST(RemoteTinyTree, DuplicateKeyKeepsTheOlderNodeIndexed) {
    IntTree tree;
    tree.SetRoot(0, "root");
    tree.GetRoot()->AddChild(1, "same");
    IntTree::TinyNode* older = tree.Find("same");
    // The second node is still linked under the root, but only GetChild reaches it, as Find keeps
    // returning the first.
    tree.GetRoot()->AddChild(2, "same");
    EXPECT_EQ(older, tree.Find("same"));
    // Freeing the newer node must not take the older one's index entry.
    IntTree::TinyNode* newer = tree.GetRoot()->GetChild(1);
    newer->AddChild(3, "below");
    newer->RemoveChildren();
    EXPECT_EQ(older, tree.Find("same"));
    EXPECT_EQ(nullptr, tree.Find("below"));
}

// The display order of a node's children, with a stable sort.
TEST(RemoteTinyTree, DisplayOrderPageKeysNamesSoftKeysThenBare) {
    using namespace NS_DIRECTORY;
    CContactRemoteModel::RemoteTree tree;
    CContactRemoteModel::ItemData rootData;
    rootData.strUrl = "root";
    tree.SetRoot(rootData, "root");
    CContactRemoteModel::RemoteNode* root = tree.GetRoot();
    // Each payload is the address of a local item declared below, and strUrl repeats the key as
    // the tree's invariants require.
    auto add = [&](ContactRemoteItemBase* item, const std::string& key) {
        CContactRemoteModel::ItemData data;
        data.strUrl = key;
        data.pItem = item;
        root->AddChild(data, key);
    };
    ContactRemoteHotKey back;
    back.name = "Back";
    ContactRemoteUnit bob;
    bob.name = "bob";
    ContactRemoteMenu alpha;
    alpha.name = "Alpha";
    ContactRemotePageKey page;
    page.name = "next-page";
    ContactRemoteUnit carl;
    carl.name = "Carl";
    add(&back, "k1");
    add(&bob, "k2");
    add(&alpha, "k3");
    add(&page, "k4");
    add(nullptr, "k5");
    add(&carl, "k6");
    std::vector<CContactRemoteModel::RemoteNode*>& children = root->GetChildren();
    // GetChildren returns a reference, so this reorders the tree's own list and GetChild(0) is the
    // page key afterwards.
    std::stable_sort(children.begin(), children.end(), CompareRemoteNode);
    std::vector<std::string> keys;
    for (auto* child : children) keys.push_back(child->GetKey());
    // Menus and contacts are listed by name with capitals first: Alpha, Carl, bob, because 'C'
    // (67) is less than 'b' (98). The soft key follows them and the node without an item comes
    // last.
    EXPECT_EQ((std::vector<std::string>{"k4", "k3", "k6", "k2", "k1", "k5"}), keys);
    // The comparison accepts null on either side and places it behind a real node.
    EXPECT_FALSE(CompareRemoteNode(nullptr, root->GetChild(0)));
    EXPECT_TRUE(CompareRemoteNode(root->GetChild(0), nullptr));
    // The payloads point at stack items: detach them before the tree goes.
    for (auto* child : children) child->GetData().pItem = nullptr;
}

}  // namespace
