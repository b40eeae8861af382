// Incremental search of the local contacts of one group, by keypad digits or
// by text: a key that only adds a character to the last one narrows the last
// result instead of scanning the whole list again.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "ContactGeneralData.h"
#include "ContactGeneralModel.h"

namespace NS_DIRECTORY {

class CContactGeneralSearchHelper {
public:
    enum { MODE_NONE = 0, MODE_T9 = 1, MODE_TEXT = 2 };

    CContactGeneralSearchHelper();

    // Appends the requested rows of the matches to the page. Holds the
    // model's contact-list lock throughout.
    bool Search(ContactGeneralSearchItemListData* page, int groupId, const std::string& key,
                bool showMultiNumber);
    void ResetKey();

    bool MyCopyResult(ContactGeneralSearchItemListData* page, int groupId, const std::string& key,
                      bool showMultiNumber);
    bool MySearchFromResult(ContactGeneralSearchItemListData* page, int groupId,
                            const std::string& key, bool showMultiNumber);
    bool MyReSearch(ContactGeneralSearchItemListData* page, int groupId, const std::string& key,
                    bool showMultiNumber);
    bool MyIsFromLastSearch(const std::string& lowerKey, int groupId) const;

    // Rows of a search that runs off the GUI thread leave the ring and photo
    // checks of the media library to the GUI thread (CompleteRowMedia).
    void SetDeferMediaCheck(bool defer) { m_bDeferMedia = defer; }
    static void CompleteRowMedia(ContactGeneralItemData* row);

    int GetMode() const { return m_iMode; }
    const std::string& GetLastKey() const { return m_strLastKey; }
    // Full scans of the contact list so far.
    int GetScanCount() const { return m_iScanCount; }

private:
    typedef CContactGeneralModel::ItemData ItemData;

    // One entry of the cached result. For keypad keys, the bits of the name
    // key and the three numbers that the last key did not rule out: a field
    // that does not match a key does not match any longer key either.
    // Also, for keypad keys, the characters that follow the last key
    // wherever it stands in those fields (one bit per keypad character): a
    // key one character longer matches exactly where its last character's
    // bit is set, so most entries are ruled out without reading the contact.
    struct Cached {
        const ItemData* item;
        unsigned char fields;
        unsigned long long follow;
    };

    bool MyMatches(const ItemData& item, int groupId, const std::string& lowerKey,
                   Cached* entry) const;
    bool MyMayMatch(const Cached& entry, const std::string& lowerKey) const;
    bool MyConvertible(const CContactGeneralModel& model, const ItemData& item);
    bool MyConvert(const CContactGeneralModel& model, const ItemData& item,
                   ContactGeneralItemData* row) const;
    bool MyWindow(const ContactGeneralSearchItemListData& page, bool showMultiNumber, int* from,
                  int* to) const;

    std::string m_strLastKey;
    std::string m_strCurrentKey;
    int m_iLastGroup;
    int m_iMode;
    // Matches of the last key in contact-list order; the front entry is the
    // empty marker of a full scan (counted only in the paging total).
    std::vector<Cached> m_vecResult;
    bool m_bDeferMedia;
    // Whether the groups of small ids have a name, as found during the
    // search under way: 0 not looked up, 1 named, 2 not.
    std::vector<unsigned char> m_vecGroupNamed;
    int m_iScanCount;
};

}  // namespace NS_DIRECTORY
