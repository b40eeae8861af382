// The order of BroadSoft records and the merge of two record lists.
//
// The sort key is compared without building it: the merged list of every
// directory is rebuilt from thousands of records, and lower-casing each key
// into a new text on every comparison would cost an allocation each time.
// The comparison is the one of the lower-cased texts (the common API's case
// conversion: ASCII letters only), byte by byte as unsigned values.
#include "ContactBroadSoftData.h"

namespace NS_DIRECTORY {

namespace {

const std::string kEmpty;

// The sort key of a record as two pieces read one after the other.
struct KeyCursor {
    const std::string* piece[2];
    int which = 0;
    size_t pos = 0;

    explicit KeyCursor(const ContactBroadSoftItemBase* item) {
        piece[0] = &kEmpty;
        piece[1] = &kEmpty;
        if (const ContactBroadSoftPersonal* p = Base2Personal(item)) {
            piece[0] = &p->name;
        } else if (const ContactBroadSoftCommon* c = Base2Common(item)) {
            piece[0] = &c->name;
        } else if (const ContactBroadSoftGroup* g = Base2Group(item)) {
            piece[0] = &g->lastName;
            piece[1] = &g->firstName;
        } else if (const ContactBroadSoftEnterprise* e = Base2Enterprise(item)) {
            piece[0] = &e->lastName;
            piece[1] = &e->firstName;
        } else if (const ContactBroadSoftCustom* u = Base2Custom(item)) {
            piece[0] = &u->lastName;
            piece[1] = &u->firstName;
        }
    }

    // The next lower-cased byte, or -1 at the end of the key.
    int next() {
        while (which < 2 && pos >= piece[which]->size()) {
            ++which;
            pos = 0;
        }
        if (which >= 2) return -1;
        unsigned char c = static_cast<unsigned char>((*piece[which])[pos++]);
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        return c;
    }
};

}  // namespace

bool Comp(const ContactBroadSoftItemBase* a, const ContactBroadSoftItemBase* b) {
    KeyCursor left(a);
    KeyCursor right(b);
    for (;;) {
        const int x = left.next();
        const int y = right.next();
        if (x != y) return x < y;  // the end (-1) sorts before every byte
        if (x < 0) return false;   // equal keys
    }
}

void mergeList(std::list<ContactBroadSoftItemBase*>& first,
               std::list<ContactBroadSoftItemBase*>& second,
               std::list<ContactBroadSoftItemBase*>& out) {
    auto a = first.begin();
    auto b = second.begin();
    while (a != first.end() && b != second.end()) {
        if (Comp(*a, *b)) {
            out.push_back(*a++);
        } else {
            out.push_back(*b++);
        }
    }
    out.insert(out.end(), a, first.end());
    out.insert(out.end(), b, second.end());
}

}  // namespace NS_DIRECTORY
