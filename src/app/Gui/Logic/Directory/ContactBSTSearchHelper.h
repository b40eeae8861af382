// The local search over the downloaded BroadSoft lists, owned by the model:
// it keeps the rows of the last key and narrows them while the key grows by
// one character at its end; any other key searches the lists again.
//
// The kept rows are the model's own records, pointed at, as long as those
// records live: a first key then costs one pass over the records and a
// narrowing key only the kept ones, with no copying. The model tells every
// helper that points into a list before it frees (or replaces) that list's
// records; the helper then copies its kept rows, so that they outlive the
// list as before, until the next full search points at records again.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "ContactBroadSoftData.h"
#include "ContactBroadSoftModel.h"
#include "SearchKeyFollow.h"

namespace NS_DIRECTORY {

class CContactBSTSearchHelper {
public:
    // Search modes.
    enum { MODE_NONE = 0, MODE_KEYPAD = 1, MODE_TEXT = 2 };

    // A kept row whose record went: its copy, with the keypad digits of its
    // name once they were needed.
    struct KeptRow : ContactBroadSoftItemData {
        std::string nameKey;
        bool hasNameKey = false;
    };

    // The bytes that follow the key in the texts a row was matched on.
    typedef SearchKeyFollow Follow;

    // A kept record of the model: its position in the list searched (the
    // keypad digits of the names are kept per position while that list
    // stays as it was), whether its row has a name, and its follow bytes.
    struct KeptRecord {
        const ContactBroadSoftItemBase* item;
        size_t position;
        Follow follow;
        bool named;
    };

    // model null: the model singleton, looked up when a search needs it.
    explicit CContactBSTSearchHelper(CContactBroadSoftModel* model = nullptr) : m_pModel(model) {}
    ~CContactBSTSearchHelper();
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

    // Called by the model before it frees or replaces the records of the
    // list with this serial: kept rows that point into it become copies.
    void OnRecordsGoing(unsigned long listSerial);
    // Called by the model as it goes: every kept row becomes a copy.
    void OnModelGone();

    // The kept rows (named or not), however they are kept.
    size_t GetKeptCount() const { return m_bCopies ? results.size() : m_vecKept.size(); }
    // Whether the kept rows are copies (their records went since the last
    // full search).
    bool IsKeepingCopies() const { return m_bCopies; }
    // For tests and benchmarks: how many searches went over the lists.
    unsigned long GetFullSearchCount() const { return m_nFullSearches; }

    std::string lastKey;   // key of the kept rows (empty: none)
    std::string typedKey;  // key of the current search as given
    std::string lastUrl;   // URL the kept rows belong to
    int mode = MODE_NONE;
    // The kept rows while they are copies; empty while they are records.
    std::vector<KeptRow> results;

private:
    // The texts of a record that a search looks at; name is null for the
    // kinds whose row name is "first,last".
    struct Texts {
        const std::string* name = nullptr;
        const std::string* first = nullptr;
        const std::string* last = nullptr;
        const std::string* number = nullptr;
        const std::string* mobile = nullptr;
        const std::string* extension = nullptr;
    };
    // The texts a search reads, of every position of the list searched,
    // side by side in one buffer, so that a pass over them reads memory in
    // order: the row name lower-cased, the number without the "+" in front,
    // the mobile, the extension, and the keypad digits of the name (worked
    // out when a search first needs them). Kept while that list stays as it
    // was (same list, serial, version and size).
    enum { TEXT_NAME, TEXT_NUMBER, TEXT_MOBILE, TEXT_EXTENSION, TEXT_NAME_KEY, TEXT_COUNT };
    struct Indexed {
        unsigned int at[TEXT_COUNT];
        unsigned int size[TEXT_COUNT];
        bool valid;  // a record of a known kind
        bool hasNameKey;
    };

    static bool MyTexts(const ContactBroadSoftItemBase* item, Texts* texts);
    template <class Person>
    static bool MyPersonTexts(const Person& person, Texts* texts) {
        texts->first = &person.firstName;
        texts->last = &person.lastName;
        texts->number = &person.number;
        texts->mobile = &person.mobile;
        texts->extension = &person.extension;
        return true;
    }
    const std::string& MyRowName(const Texts& texts);
    // Whether the record at a position of the indexed list matches key,
    // gathering the follow bytes of key in it. deferNameKey: a row that
    // matched on its numbers leaves the digits of its name for later, if
    // they are not known yet (its follow bytes are then all set).
    bool MyIndexedMatches(size_t position, const ContactBroadSoftItemBase* item,
                          const std::string& key, Follow* follow, bool deferNameKey);
    // The same from the record's own texts (the list changed meanwhile).
    bool MyRecordMatches(const ContactBroadSoftItemBase* item, const std::string& key,
                         Follow* follow);
    bool MyMatches(KeptRow& row, const std::string& key);
    CContactBroadSoftModel* MyModel() const;
    bool MyIndexHolds(const CContactBroadSoftModel::ListItemData* list) const;
    bool MyIndexHoldsFor(CContactBroadSoftModel* model, const std::string& url) const;
    void MyBuildIndex(const CContactBroadSoftModel::ListItemData* list);
    void MyAppendText(Indexed* entry, int which, const char* text, size_t size);
    // Turns the kept records into copies and lets go of the model.
    void MyCopyKept();
    void MyForgetKept();
    void MyAttach(CContactBroadSoftModel* model);
    void MyDetach();

    CContactBroadSoftModel* m_pModel;
    unsigned long m_nFullSearches = 0;
    // The kept rows while they are the model's records, the lists (serials)
    // they lie in, and the model that knows this helper points into them.
    std::vector<KeptRecord> m_vecKept;
    std::vector<unsigned long> m_vecSources;
    CContactBroadSoftModel* m_pAttached = nullptr;
    bool m_bCopies = false;
    int m_nFollowMode = MODE_NONE;  // the mode the follow bytes were gathered in
    std::string m_strName;          // a row name made of two texts, reused
    // The index and the list it belongs to.
    const void* m_pIndexList = nullptr;
    unsigned long m_nIndexSerial = 0;
    unsigned long m_nIndexVersion = 0;
    std::vector<Indexed> m_vecIndex;
    std::string m_strIndexText;
};

}  // namespace NS_DIRECTORY
