// Nodes of the framework's XML tree: the links first, then what the node
// holds. The framework links the tree; these are the inline accessors.
#pragma once
#include <cstddef>

#include "_chString.h"
#include "orl_tmpl_tree.h"

namespace ORL_FileHelper {

// What an XML element node holds.
struct xmlBaseNode {
    ORL_StringHelper::chStringA m_strName;
    ORL_StringHelper::chStringA m_strText;
};

template <class Base>
class simpTreeNode : public tree_links, public Base {
public:
    simpTreeNode() : tree_links(), Base() {}
    simpTreeNode(const simpTreeNode&) = delete;
    simpTreeNode& operator=(const simpTreeNode&) = delete;

    // The next sibling, null at the end: the stored link points at the
    // sibling's prev link, one link into the sibling.
    simpTreeNode* get_pNext() const {
        if (pNextLink == NULL) {
            return NULL;
        }
        char* pLink = static_cast<char*>(pNextLink);
        return static_cast<simpTreeNode*>(
            reinterpret_cast<tree_links*>(pLink - offsetof(tree_links, pPrevLink)));
    }
    simpTreeNode* get_pFirstChild() const { return static_cast<simpTreeNode*>(pFirstChild); }
    simpTreeNode* get_pParent() const { return static_cast<simpTreeNode*>(pParent); }
    void AppendChild(simpTreeNode* pChild) { tree_append_child(this, pChild); }
};

}  // namespace ORL_FileHelper
