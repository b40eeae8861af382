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

    // One entry of the cached result: for each field the key was matched on
    // (keypad keys: name key and the three numbers; text keys: the display
    // name), the places where the last key stands in it, one bit per byte
    // place (places from 64 on are not kept: such a field is searched again),
    // and the bytes that follow the key there. A key one byte longer stands
    // exactly at the kept places followed by its last byte, so narrowing
    // rules most entries out by their follow bytes without reading the
    // contact, and finds the places of the longer key without searching.
    enum { kKeyedFields = 4 };
    struct Cached {
        const ItemData* item;
        SearchKeyFollow follow;
        unsigned long long at[kKeyedFields];
        unsigned char fields;   // the fields the key stands in
        unsigned char farther;  // fields where it also stands from place 64 on
    };

    // The fields of item the current mode matches on, and how many.
    int MyFields(const ItemData& item, const std::string* fields[kKeyedFields]) const;
    // Matches item against lowerKey from scratch, filling entry.
    bool MyMatches(const ItemData& item, int groupId, const std::string& lowerKey,
                   Cached* entry) const;
    // Narrows entry, whose places are those of lowerKey without its last
    // byte, to lowerKey.
    bool MyNarrow(const std::string& lowerKey, Cached* entry) const;
    const std::string* MyGroupName(const CContactGeneralModel& model, int id);
    bool MyConvertible(const CContactGeneralModel& model, const ItemData& item);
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
    int m_iResultMode;  // the mode the places of m_vecResult belong to
    bool m_bDeferMedia;
    // Whether the groups of small ids have a name, as found during the
    // search under way: 0 not looked up, 1 named, 2 not.
    std::vector<unsigned char> m_vecGroupNamed;
    std::vector<std::string> m_vecGroupNames;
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
