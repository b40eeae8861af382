// Links of the framework's XML tree. They come first in a node. A next link
// holds the address of the next sibling's own prev link, one link into that
// sibling; a prev link holds the previous sibling's prev-link address. Null
// means none.
#pragma once

namespace ORL_FileHelper {

struct tree_links {
    void* pNextLink;
    void* pPrevLink;
    tree_links* pParent;
    tree_links* pFirstChild;
};

// Makes pChild (in no tree yet) the last child of pParent.
void tree_append_child(tree_links* pParent, tree_links* pChild);

}  // namespace ORL_FileHelper
