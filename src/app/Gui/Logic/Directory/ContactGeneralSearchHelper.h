// Incremental search of the local contacts of one group, by keypad digits or
// by text: a key that only adds a character to the last one narrows the last
// result instead of scanning the whole list again.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "ContactGeneralData.h"
#include "ContactGeneralModel.h"
#include "SearchKeyFollow.h"

namespace NS_DIRECTORY {

// A place where a search key stands in a field, as the incremental search
// keeps it (see below).
struct ContactSearchPlace {
    unsigned long long ahead;  // the next bytes after the key, the first in the low byte
    unsigned int next;         // where the field goes on after the bytes of ahead
    unsigned char left;        // how many bytes of ahead are the field's
    unsigned char field;
};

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

    // The cached result keeps, for each place where the last key stands in a
    // field the contact was matched on (keypad keys: name key and the three
    // numbers; text keys: the display name), the next bytes of the field
    // after the key. A key one byte longer stands exactly at the places whose
    // next byte is its last byte, so a narrowing key is matched against the
    // kept bytes without reading the contacts: they lie scattered in memory,
    // and reading them again was most of the cost of a narrowing key over a
    // large result. A field where the key stands more than 16 times keeps no
    // places and is searched again at each narrowing key.
    enum { kKeyedFields = 4, kGroupMemo = 256 };
    typedef ContactSearchPlace Place;
    struct Cached {
        const ItemData* item;
        int group;               // the contact's, kept so that counting reads no contact
        SearchKeyFollow follow;  // every byte that follows the key in the fields
        unsigned int first;      // the entry's places in m_vecPlaces
        unsigned short count;
        unsigned char farther;  // fields searched again, one bit each
    };

    // The fields of item the current mode matches on, and how many.
    int MyFields(const ItemData& item, const std::string* fields[kKeyedFields]) const;
    // Matches item against lowerKey from scratch, filling entry and
    // appending its places to places.
    bool MyMatches(const ItemData& item, int groupId, const std::string& lowerKey, Cached* entry,
                   std::vector<Place>* places) const;
    // Narrows entry, whose places are those of lowerKey without its last
    // byte, to lowerKey, into narrowed (which may be entry); its places move
    // down to places[*written] on.
    bool MyNarrow(const std::string& lowerKey, const Cached& entry, Cached* narrowed, Place* places,
                  size_t* written) const;
    const std::string* MyGroupName(const CContactGeneralModel& model, int id);
    // Whether the entry's contact makes a row: its group has a name. Written
    // here so that the loops over the entries make no call for a group read
    // already.
    bool MyConvertible(const CContactGeneralModel& model, const Cached& entry) {
        const int id = entry.group;
        if (m_bGroupsRead && id >= 0 && id < kGroupMemo) return m_vecGroupName[id] != nullptr;
        return MyGroupName(model, id) != nullptr;
    }
    bool MyConvert(const CContactGeneralModel& model, const ItemData& item,
                   ContactGeneralItemData* row);
    void MyCompleteMedia(ContactGeneralItemData* row);
    bool MyWindow(const ContactGeneralSearchItemListData& page, bool showMultiNumber, int* from,
                  int* to) const;

    std::string m_strLastKey;
    std::string m_strCurrentKey;
    int m_iLastGroup;
    int m_iMode;
    // Matches of the last key in contact-list order; the front entry is the
    // empty marker of a full scan (counted only in the paging total).
    std::vector<Cached> m_vecResult;
    std::vector<Place> m_vecPlaces;
    std::vector<Place> m_vecNextPlaces;         // filled when a key changes mode, then swapped in
    std::vector<unsigned int> m_vecCandidates;  // the entries a narrowing key can match
    int m_iResultMode;                          // the mode the places of m_vecResult belong to
    bool m_bDeferMedia;
    // The names of the groups of small ids (null: no such group, or no
    // name), once read during the search under way.
    bool m_bGroupsRead;
    std::vector<const std::string*> m_vecGroupName;
    // The last ring and photo checked during the search under way, and
    // what a row shows for each.
    struct MediaMemo {
        bool valid = false;
        std::string path;
        std::string shown;
    };
    MediaMemo m_ringMemo;
    MediaMemo m_photoMemo;
    int m_iScanCount;
};

}  // namespace NS_DIRECTORY
