// Items of a remote XML phonebook page, the node status of the remote tree
// and the row handed to the UI.
#pragma once
#include <list>
#include <string>

namespace NS_DIRECTORY {

// Status of one node of the remote phonebook tree.
enum FileDownloadStatus {
    FILE_DOWNLOAD_READY = 1,      // its page may be downloaded
    FILE_DOWNLOAD_RUNNING = 2,    // its download was started
    FILE_DOWNLOAD_DONE = 3,       // downloaded and parsed, or nothing to fetch
    FILE_DOWNLOAD_FAILED = 4,     // not started, failed, or not parseable
    FILE_DOWNLOAD_CANCELLED = 5,  // cancelled by the user
    FILE_DOWNLOAD_TOO_DEEP = 6,   // below the depth limit; never downloaded
    FILE_DOWNLOAD_NONE = 7,       // nothing to download
};

// Type codes of the items; 0 is a page key.
enum {
    REMOTE_ITEM_PAGE_KEY = 0,
    REMOTE_ITEM_MENU = 1,
    REMOTE_ITEM_UNIT = 2,
    REMOTE_ITEM_HOT_KEY = 3,
};

class ContactRemoteItemBase {
public:
    ContactRemoteItemBase() : m_nType(REMOTE_ITEM_PAGE_KEY) {}
    virtual ~ContactRemoteItemBase() {}
    virtual void Reset() = 0;
    int GetType() const { return m_nType; }

protected:
    ContactRemoteItemBase(const ContactRemoteItemBase&) = default;
    // The type code is the object's own: assignment never copies it.
    ContactRemoteItemBase& operator=(const ContactRemoteItemBase&) { return *this; }
    int m_nType;
};

// A link to a further page.
class ContactRemoteMenu : public ContactRemoteItemBase {
public:
    ContactRemoteMenu() { m_nType = REMOTE_ITEM_MENU; }
    ContactRemoteMenu(const ContactRemoteMenu&) = default;
    ContactRemoteMenu& operator=(const ContactRemoteMenu& other);
    void Reset() override;

    std::string name;
    std::string url;
};

// A contact entry.
class ContactRemoteUnit : public ContactRemoteItemBase {
public:
    ContactRemoteUnit() { m_nType = REMOTE_ITEM_UNIT; }
    ContactRemoteUnit(const ContactRemoteUnit&) = default;
    ContactRemoteUnit& operator=(const ContactRemoteUnit& other);
    void Reset() override;

    std::string name;
    std::list<std::string> numbers;  // in page order
};

// A soft key of a page.
class ContactRemoteHotKey : public ContactRemoteItemBase {
public:
    ContactRemoteHotKey() { m_nType = REMOTE_ITEM_HOT_KEY; }
    ContactRemoteHotKey(const ContactRemoteHotKey&) = default;
    ContactRemoteHotKey& operator=(const ContactRemoteHotKey& other);
    void Reset() override;

    std::string name;
    std::string url;
};

// A paging link of a directory page; name is the key's label.
class ContactRemotePageKey : public ContactRemoteItemBase {
public:
    ContactRemotePageKey() {}
    ContactRemotePageKey(const ContactRemotePageKey&) = default;
    ContactRemotePageKey& operator=(const ContactRemotePageKey& other);
    void Reset() override;

    std::string name;
    std::string url;
};

// Down-casts by type code: null unless the item carries the kind's code.
ContactRemoteMenu* Base2Menu(ContactRemoteItemBase* item);
const ContactRemoteMenu* Base2Menu(const ContactRemoteItemBase* item);
ContactRemoteUnit* Base2Unit(ContactRemoteItemBase* item);
const ContactRemoteUnit* Base2Unit(const ContactRemoteItemBase* item);
ContactRemoteHotKey* Base2HotKey(ContactRemoteItemBase* item);
const ContactRemoteHotKey* Base2HotKey(const ContactRemoteItemBase* item);
ContactRemotePageKey* Base2PageKey(ContactRemoteItemBase* item);
const ContactRemotePageKey* Base2PageKey(const ContactRemoteItemBase* item);

}  // namespace NS_DIRECTORY

// One row of a remote phonebook list as handed to the UI.
struct ContactRemoteItemData {
    int type;  // 1 menu, 2 unit; 0 after Reset()
    std::string name;
    std::list<std::string> numbers;
    std::string extra;  // kept for the UI; this library leaves it empty

    ContactRemoteItemData() { Reset(); }
    ContactRemoteItemData(const ContactRemoteItemData&) = default;
    ContactRemoteItemData& operator=(const ContactRemoteItemData&) = default;
    void Reset() {
        type = 0;
        name.clear();
        numbers.clear();
        extra.clear();
    }
};
