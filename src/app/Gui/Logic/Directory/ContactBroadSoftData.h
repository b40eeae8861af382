// Records of the BroadSoft network directories: one record kind per kind of
// server directory, the row handed to the UI, the configured-directory entry
// and the page record of the list queries.
#pragma once
#include <list>
#include <string>

namespace NS_DIRECTORY {

// Kind numbers of the records (ContactBroadSoftItemBase::type).
enum {
    BSFT_ITEM_NONE = 0,
    BSFT_ITEM_GROUP = 1,
    BSFT_ITEM_PERSONAL = 2,
    BSFT_ITEM_COMMON = 3,
    BSFT_ITEM_ENTERPRISE = 4,
    BSFT_ITEM_CUSTOM = 5,
};

// Base of every record; owners delete records through base pointers.
class ContactBroadSoftItemBase {
public:
    ContactBroadSoftItemBase() : type(BSFT_ITEM_NONE) {}
    ContactBroadSoftItemBase(const ContactBroadSoftItemBase& other) = default;
    virtual ~ContactBroadSoftItemBase();

    int GetType() const { return type; }

    int type;

protected:
    // Both sides of an assignment are of the same kind: the kind stays.
    ContactBroadSoftItemBase& operator=(const ContactBroadSoftItemBase&) { return *this; }
};

// The texts of a person in the Group and Enterprise directories.
struct BroadSoftPersonFields {
    std::string lastName;
    std::string firstName;
    std::string userId;
    std::string groupId;
    std::string extension;
    std::string number;
    std::string mobile;
    std::string yahooId;
    std::string paper;
    std::string emailAddress;
    std::string title;
    std::string location;
    std::string addressLine1;
    std::string addressLine2;
    std::string city;
    std::string state;
    std::string zip;
    std::string spare;  // no response element fills it
    std::string department;

    void Reset();
};

// The texts of a Personal or common-phone entry.
struct BroadSoftNameFields {
    std::string name;
    std::string number;

    void Reset();
};

// The texts of a custom-directory contact.
struct BroadSoftCustomFields {
    std::string lastName;
    std::string firstName;
    std::string userId;
    std::string extension;
    std::string number;
    std::string mobile;
    std::string name;
    std::string emailAddress;
    std::string impId;

    void Reset();
};

// A record kind: the base with its kind number and the kind's texts.
// Assignment copies the texts only; Reset() empties them and keeps the kind.
template <int Kind, class Fields>
class ContactBroadSoftKind : public ContactBroadSoftItemBase, public Fields {
public:
    enum { kKind = Kind };

    ContactBroadSoftKind() {
        type = Kind;
        Fields::Reset();
    }
    ContactBroadSoftKind(const ContactBroadSoftKind& other) = default;
    ContactBroadSoftKind& operator=(const ContactBroadSoftKind& other) {
        if (this != &other) Fields::operator=(other);
        return *this;
    }
    ~ContactBroadSoftKind() override {}
};

class ContactBroadSoftGroup : public ContactBroadSoftKind<BSFT_ITEM_GROUP, BroadSoftPersonFields> {
};
class ContactBroadSoftPersonal
    : public ContactBroadSoftKind<BSFT_ITEM_PERSONAL, BroadSoftNameFields> {};
class ContactBroadSoftCommon : public ContactBroadSoftKind<BSFT_ITEM_COMMON, BroadSoftNameFields> {
};
class ContactBroadSoftEnterprise
    : public ContactBroadSoftKind<BSFT_ITEM_ENTERPRISE, BroadSoftPersonFields> {};
class ContactBroadSoftCustom
    : public ContactBroadSoftKind<BSFT_ITEM_CUSTOM, BroadSoftCustomFields> {};

// The record as its kind, or null for null or a record of another kind.
ContactBroadSoftGroup* Base2Group(ContactBroadSoftItemBase* item);
const ContactBroadSoftGroup* Base2Group(const ContactBroadSoftItemBase* item);
ContactBroadSoftPersonal* Base2Personal(ContactBroadSoftItemBase* item);
const ContactBroadSoftPersonal* Base2Personal(const ContactBroadSoftItemBase* item);
ContactBroadSoftCommon* Base2Common(ContactBroadSoftItemBase* item);
const ContactBroadSoftCommon* Base2Common(const ContactBroadSoftItemBase* item);
ContactBroadSoftEnterprise* Base2Enterprise(ContactBroadSoftItemBase* item);
const ContactBroadSoftEnterprise* Base2Enterprise(const ContactBroadSoftItemBase* item);
ContactBroadSoftCustom* Base2Custom(ContactBroadSoftItemBase* item);
const ContactBroadSoftCustom* Base2Custom(const ContactBroadSoftItemBase* item);

// True when a sorts before b: the lower-cased sort key of each (Personal and
// Common: the name; the other kinds: last name directly followed by first
// name; null or an unknown kind: empty), compared byte by byte.
bool Comp(const ContactBroadSoftItemBase* a, const ContactBroadSoftItemBase* b);

// Appends the merge of first and second to out, taking the head of first
// while Comp says it comes first (so on equal keys second's head goes first).
// Only pointers move; the inputs stay as they are.
void mergeList(std::list<ContactBroadSoftItemBase*>& first,
               std::list<ContactBroadSoftItemBase*>& second,
               std::list<ContactBroadSoftItemBase*>& out);

}  // namespace NS_DIRECTORY

// One row of a BroadSoft directory for the UI; also the filter of a server
// search.
struct ContactBroadSoftItemData {
    int type = 0;
    std::string name;
    std::string number;
    std::string userId;
    std::string groupId;
    std::string extension;
    std::string mobile;
    std::string yahooId;
    std::string paper;
    std::string emailAddress;
    std::string title;
    std::string location;
    std::string addressLine1;
    std::string addressLine2;
    std::string city;
    std::string state;
    std::string zip;
    std::string spare;
    std::string department;
    std::string impId;

    void Reset() { *this = ContactBroadSoftItemData(); }
};

// A page of rows: the caller sets start and count and passes items empty; the
// model appends the rows and sets total.
struct ContactBroadSoftListData {
    std::list<ContactBroadSoftItemData> items;
    int start;
    int count;
    int total;

    ContactBroadSoftListData() : start(0), count(0), total(0) {}
};

// One entry of a configured-directory table (the BroadSoft directory's and the
// BroadSoft call log's). An empty displayName counts as not configured.
struct BroadSoftConfigItem {
    std::string displayName;
    std::string extra1;  // the extra texts are carried, never written
    std::string extra2;
    std::string extra3;
    std::string extra4;
    std::string url;  // without paging or search parameters

    void Reset() { *this = BroadSoftConfigItem(); }
};
