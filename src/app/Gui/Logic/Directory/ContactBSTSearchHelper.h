// The local search over the downloaded BroadSoft lists, owned by the model:
// it keeps the rows of the last key and narrows them while the key grows by
// one character at its end; any other key searches the lists again.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "ContactBroadSoftData.h"

namespace NS_DIRECTORY {

class CContactBroadSoftModel;

class CContactBSTSearchHelper {
public:
    // Search modes.
    enum { MODE_NONE = 0, MODE_KEYPAD = 1, MODE_TEXT = 2 };

    // A kept row, with its position in the list it was found in (the keypad
    // digits of its name are kept per position while that list stays as it
    // was) and, once that list has changed, the digits of its own.
    struct KeptRow : ContactBroadSoftItemData {
        size_t position = 0;
        std::string nameKey;
        bool hasNameKey = false;
    };

    // model null: the model singleton, looked up when a search needs it.
    explicit CContactBSTSearchHelper(CContactBroadSoftModel* model = nullptr) : m_pModel(model) {}
    ~CContactBSTSearchHelper() {}
    CContactBSTSearchHelper(const CContactBSTSearchHelper&) = delete;
    CContactBSTSearchHelper& operator=(const CContactBSTSearchHelper&) = delete;

    // One page of the rows of url ("All Contact": every directory) that
    // match key; sets the page's total. An empty key forgets the kept rows.
    bool Search(ContactBroadSoftListData* page, const std::string& url, const std::string& key);
    // Forgets the kept key and rows (not the URL).
    void ResetKey();

    bool MyIsFromLastSearch(const std::string& key, const std::string& url) const;
    bool MyCopyResult(ContactBroadSoftListData* page, const std::string& url,
                      const std::string& key);
    bool MySearchFromResult(ContactBroadSoftListData* page, const std::string& url,
                            const std::string& key);
    bool MyReSearch(ContactBroadSoftListData* page, const std::string& url, const std::string& key);

    // For tests and benchmarks: how many searches went over the lists.
    unsigned long GetFullSearchCount() const { return m_nFullSearches; }

    std::string lastKey;   // key of the kept rows (empty: none)
    std::string typedKey;  // key of the current search as given
    std::string lastUrl;   // URL the kept rows belong to
    int mode = MODE_NONE;
    std::vector<KeptRow> results;

private:
    bool MyMatches(KeptRow& row, const std::string& key, bool positionsHold);
    CContactBroadSoftModel* MyModel() const;
    // Whether the keypad digits kept per position belong to list as it is;
    // with reset, starts them afresh for it when they do not.
    bool MyNameKeysFor(const void* list, unsigned long serial, unsigned long version, size_t size,
                       bool reset);
    const std::string& MyNameKey(size_t position, const std::string& name);

    CContactBroadSoftModel* m_pModel;
    unsigned long m_nFullSearches = 0;
    const void* m_pKeyList = nullptr;
    unsigned long m_nKeySerial = 0;
    unsigned long m_nKeyVersion = 0;
    std::vector<std::string> m_vecNameKeys;
    std::vector<bool> m_vecHasNameKey;
};

}  // namespace NS_DIRECTORY
