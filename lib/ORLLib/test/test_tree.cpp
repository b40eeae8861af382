/*
 * Builds small trees from local nodes with AppendChild, then reads them back through the parent,
 * first-child and next links. Siblings() turns a chain into a list of names, so order and end can
 * be compared at once. A node belongs to at most one parent, and a refused append must leave both
 * trees as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_chTree.h"
#include "check_counter.h"

namespace {

typedef ORL_FileHelper::simpTreeNode<ORL_FileHelper::xmlBaseNode> Node;

std::vector<std::string> Siblings(const Node* pFirst) {
    std::vector<std::string> names;
    // The limit of 10 names ends the walk even if a wrong link closes the chain into a ring.
    for (const Node* p = pFirst; p != NULL && names.size() < 10; p = p->get_pNext()) {
        names.push_back(static_cast<const char*>(p->m_strName));
    }
    return names;
}

TEST(Tree, NextWalksTheSiblingsInOrderAndEndsWithNull) {
    Node root, a, b, c, inner;
    a.m_strName = "a";
    b.m_strName = "b";
    c.m_strName = "c";
    inner.m_strName = "inner";
    root.AppendChild(&a);
    root.AppendChild(&b);
    b.AppendChild(&inner);
    root.AppendChild(&c);
    EXPECT_EQ(Siblings(root.get_pFirstChild()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a.get_pNext(), &b);
    EXPECT_EQ(c.get_pNext(), nullptr);
    EXPECT_EQ(inner.get_pNext(), nullptr);
    EXPECT_EQ(b.get_pFirstChild(), &inner);
    EXPECT_EQ(inner.get_pParent(), &b);
    // The stored link is the sibling's prev link, one link into the node.
    EXPECT_EQ(a.pNextLink, static_cast<void*>(&b.pPrevLink));
    // The link points one pointer size into b, so the sibling's own address lies that much before
    // the stored value.
    EXPECT_EQ(reinterpret_cast<char*>(a.pNextLink) - reinterpret_cast<char*>(&b), sizeof(void*));
}

TEST(Tree, ALoneNodeHasNoNext) {
    Node node;
    EXPECT_EQ(node.get_pNext(), nullptr);
    EXPECT_EQ(node.get_pFirstChild(), nullptr);
    EXPECT_EQ(node.get_pParent(), nullptr);
}

TEST(Tree, ANodeInATreeIsNotLinkedTwice) {
    Node root, other, a;
    root.AppendChild(&a);
    CheckCounter checks;
    other.AppendChild(&a);
    // A node cannot become its own child; this is the second failed check.
    root.AppendChild(&root);
    EXPECT_EQ(checks.Failed(), 2);
    EXPECT_EQ(a.get_pParent(), &root);
    EXPECT_EQ(other.get_pFirstChild(), nullptr);
    EXPECT_EQ(root.get_pFirstChild(), &a);
    EXPECT_EQ(a.get_pNext(), nullptr);
}

}  // namespace
