#include "ContactGeneralSearchHelper.h"

#include <algorithm>
#include <cctype>

#include "CommonAPI.h"
#include "ContactRowConvert.h"
#include "SundryServices.h"

namespace NS_DIRECTORY {

namespace {

const int kGroupMemoSize = 256;
const unsigned kKeptPlaces = 64;

std::string LowerKey(const std::string& key) {
    std::string lower = key;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool InGroup(const CContactGeneralModel::ItemData& item, int groupId) {
    return item.m_iGroupId == groupId || (groupId == 0 && item.m_iGroupId != 1);
}

// The matcher compares letters without their case (ASCII letters); the key
// arrives lower-cased, so a byte of the text is lower-cased and compared.
// Keypad keys have no letters and fields of digits none either, so the same
// compare gives their answer.
unsigned char Fold(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Every place the lower-cased key stands in field: the places below 64 as
// bits, whether it stands farther on, and the bytes that follow it.
bool FindPlaces(const std::string& field, const std::string& lowerKey, unsigned long long* at,
                bool* farther, SearchKeyFollow* follow) {
    const size_t size = lowerKey.size();
    const size_t length = field.size();
    *at = 0;
    *farther = false;
    if (size == 0 || length < size) return false;
    const unsigned char first = static_cast<unsigned char>(lowerKey[0]);
    bool found = false;
    for (size_t place = 0; place + size <= length; ++place) {
        if (Fold(field[place]) != first) continue;
        size_t i = 1;
        while (i < size && Fold(field[place + i]) == static_cast<unsigned char>(lowerKey[i])) ++i;
        if (i < size) continue;
        found = true;
        if (place < kKeptPlaces) {
            *at |= 1ull << place;
        } else {
            *farther = true;
        }
        if (place + size < length) follow->Add(Fold(field[place + size]));
    }
    return found;
}

}  // namespace

CContactGeneralSearchHelper::CContactGeneralSearchHelper()
    : m_iLastGroup(-1),
      m_iMode(MODE_NONE),
      m_iResultMode(MODE_NONE),
      m_bDeferMedia(false),
      m_vecGroupNamed(kGroupMemoSize, 0),
      m_vecGroupNames(kGroupMemoSize),
      m_iScanCount(0) {}

void CContactGeneralSearchHelper::CompleteRowMedia(ContactGeneralItemData* row) {
    NS_DIRECTORY::CompleteRowMedia(row);
}

void CContactGeneralSearchHelper::ResetKey() {
    CContactGeneralModel* model = CContactGeneralModel::PeekInstance();
    if (model) model->GetContactListLock().Lock();
    m_strLastKey.clear();
    m_strCurrentKey.clear();
    m_vecResult.clear();
    if (model) model->GetContactListLock().Unlock();
}

bool CContactGeneralSearchHelper::Search(ContactGeneralSearchItemListData* page, int groupId,
                                         const std::string& key, bool showMultiNumber) {
    CContactGeneralModel* model = CContactGeneralModel::PeekInstance();
    if (!page || groupId < 0 || !model) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(model->GetContactListLock());
    std::fill(m_vecGroupNamed.begin(), m_vecGroupNamed.end(), 0);
    m_ringMemo.valid = false;
    m_photoMemo.valid = false;

    if (key.empty()) {
        m_strLastKey.clear();
        m_strCurrentKey.clear();
        m_vecResult.clear();
        m_iLastGroup = -1;
        return true;
    }
    m_strCurrentKey = key;
    const std::string lowerKey = LowerKey(key);
    if (lowerKey == m_strLastKey && groupId == m_iLastGroup)
        return MyCopyResult(page, groupId, key, showMultiNumber);

    m_iMode = CommonAPI_IsSearchByT9(key) ? MODE_T9 : MODE_TEXT;
    if (MyIsFromLastSearch(lowerKey, groupId))
        return MySearchFromResult(page, groupId, key, showMultiNumber);
    return MyReSearch(page, groupId, key, showMultiNumber);
}

bool CContactGeneralSearchHelper::MyIsFromLastSearch(const std::string& lowerKey,
                                                     int groupId) const {
    if (m_strLastKey.empty() || groupId != m_iLastGroup) return false;
    return lowerKey.size() == m_strLastKey.size() + 1 &&
           lowerKey.compare(0, m_strLastKey.size(), m_strLastKey) == 0;
}

int CContactGeneralSearchHelper::MyFields(const ItemData& item,
                                          const std::string* fields[kKeyedFields]) const {
    if (m_iMode != MODE_T9) {
        fields[0] = &item.m_strDisplayName;
        return 1;
    }
    fields[0] = &item.m_strNameKey;
    fields[1] = &item.m_strOfficeNumber;
    fields[2] = &item.m_strMobileNumber;
    fields[3] = &item.m_strOtherNumber;
    return kKeyedFields;
}

bool CContactGeneralSearchHelper::MyMatches(const ItemData& item, int groupId,
                                            const std::string& lowerKey, Cached* entry) const {
    if (!InGroup(item, groupId)) return false;
    const std::string* fields[kKeyedFields];
    const int count = MyFields(item, fields);
    entry->item = &item;
    entry->follow = SearchKeyFollow();
    entry->fields = 0;
    entry->farther = 0;
    for (unsigned long long& at : entry->at) at = 0;
    for (int i = 0; i < count; ++i) {
        bool farther = false;
        const unsigned char bit = static_cast<unsigned char>(1u << i);
        if (FindPlaces(*fields[i], lowerKey, &entry->at[i], &farther, &entry->follow)) {
            entry->fields = static_cast<unsigned char>(entry->fields | bit);
        }
        if (farther) entry->farther = static_cast<unsigned char>(entry->farther | bit);
    }
    return entry->fields != 0;
}

// The longer key stands at a kept place where the byte after the shorter
// key is its last byte; a field where the key also stood farther on is
// searched again.
bool CContactGeneralSearchHelper::MyNarrow(const std::string& lowerKey, Cached* entry) const {
    const std::string* fields[kKeyedFields];
    const int count = MyFields(*entry->item, fields);
    const size_t size = lowerKey.size();
    const unsigned char last = static_cast<unsigned char>(lowerKey.back());
    SearchKeyFollow follow;
    unsigned char matched = 0;
    unsigned char farther = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char bit = static_cast<unsigned char>(1u << i);
        if (!(entry->fields & bit)) continue;
        const std::string& field = *fields[i];
        unsigned long long at = 0;
        if (entry->farther & bit) {
            bool far = false;
            if (FindPlaces(field, lowerKey, &at, &far, &follow)) matched |= bit;
            if (far) farther |= bit;
            entry->at[i] = at;
            continue;
        }
        for (unsigned long long places = entry->at[i]; places != 0; places &= places - 1) {
            const size_t place = static_cast<size_t>(__builtin_ctzll(places));
            if (place + size > field.size() || Fold(field[place + size - 1]) != last) continue;
            at |= 1ull << place;
            if (place + size < field.size()) follow.Add(Fold(field[place + size]));
        }
        entry->at[i] = at;
        if (at != 0) matched |= bit;
    }
    entry->fields = matched;
    entry->farther = farther;
    entry->follow = follow;
    return matched != 0;
}

// The name of a contact's group, null when it has none (the model's
// conversion fails then). The answer for a group is kept for the rest of
// the search, whose lock keeps the groups as they are.
const std::string* CContactGeneralSearchHelper::MyGroupName(const CContactGeneralModel& model,
                                                            int id) {
    const bool memo = id >= 0 && id < kGroupMemoSize;
    if (memo && m_vecGroupNamed[id])
        return m_vecGroupNamed[id] == 1 ? &m_vecGroupNames[id] : nullptr;
    const CContactGeneralModel::GroupData* group = model.MyFindGroupById(id);
    const bool named = group && !group->m_strDisplayName.empty();
    if (!memo) return named ? &group->m_strDisplayName : nullptr;
    m_vecGroupNamed[id] = named ? 1 : 2;
    if (!named) return nullptr;
    m_vecGroupNames[id] = group->m_strDisplayName;
    return &m_vecGroupNames[id];
}

bool CContactGeneralSearchHelper::MyConvertible(const CContactGeneralModel& model,
                                                const ItemData& item) {
    return MyGroupName(model, item.m_iGroupId) != nullptr;
}

bool CContactGeneralSearchHelper::MyConvert(const CContactGeneralModel& model, const ItemData& item,
                                            ContactGeneralItemData* row) {
    const std::string* groupName = MyGroupName(model, item.m_iGroupId);
    if (!groupName) return false;
    CopyItemToRow(row, item, *groupName);
    if (!m_bDeferMedia) MyCompleteMedia(row);
    return true;
}

// The media checks of the rows of one search: the rows mostly share a ring
// and a photo (none, the default picture), so the answer for the last of
// each is kept for the rest of the search, during which the GUI thread (on
// which such a search runs) changes no media list.
void CContactGeneralSearchHelper::MyCompleteMedia(ContactGeneralItemData* row) {
    if (!m_ringMemo.valid || m_ringMemo.path != row->m_strRing) {
        m_ringMemo.valid = true;
        m_ringMemo.path = row->m_strRing;
        m_ringMemo.shown = Sundry_IsRingExist(row->m_strRing) ? row->m_strRing : std::string();
    }
    row->m_strRing = m_ringMemo.shown;
    if (!m_photoMemo.valid || m_photoMemo.path != row->m_strPhoto) {
        m_photoMemo.valid = true;
        m_photoMemo.path = row->m_strPhoto;
        m_photoMemo.shown = Sundry_IsContactImageExist(row->m_strPhoto)
                                ? row->m_strPhoto
                                : Sundry_GetDefaultContactImage();
    }
    row->m_strPhoto = m_photoMemo.shown;
}

// The rows [from, to) the page asks for among the cached result; the paging
// total counts the empty marker, and three rows a contact with multiple
// numbers.
bool CContactGeneralSearchHelper::MyWindow(const ContactGeneralSearchItemListData& page,
                                           bool showMultiNumber, int* from, int* to) const {
    int total = static_cast<int>(m_vecResult.size());
    if (showMultiNumber) total *= 3;
    return CommonAPI_GetFromAndToIndex(from, to, page.m_iBeginIndex, page.m_iCount, total);
}

bool CContactGeneralSearchHelper::MyReSearch(ContactGeneralSearchItemListData* page, int groupId,
                                             const std::string& key, bool showMultiNumber) {
    CContactGeneralModel* model = CContactGeneralModel::PeekInstance();
    if (!model) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(model->GetContactListLock());
    const std::string lowerKey = LowerKey(key);
    ++m_iScanCount;
    m_vecResult.clear();
    m_vecResult.push_back(Cached());
    m_iResultMode = m_iMode;
    Cached entry;
    for (const ItemData& item : model->GetContactList()) {
        if (MyMatches(item, groupId, lowerKey, &entry)) m_vecResult.push_back(entry);
    }
    m_strLastKey = lowerKey;
    m_iLastGroup = groupId;
    return MyCopyResult(page, groupId, key, showMultiNumber);
}

bool CContactGeneralSearchHelper::MySearchFromResult(ContactGeneralSearchItemListData* page,
                                                     int groupId, const std::string& key,
                                                     bool showMultiNumber) {
    CContactGeneralModel* model = CContactGeneralModel::PeekInstance();
    if (!model || !page) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(model->GetContactListLock());
    int from = 0;
    int to = 0;
    if (!MyWindow(*page, showMultiNumber, &from, &to)) return false;

    const std::string lowerKey = LowerKey(key);
    // A keypad key may have turned into a text key: the places and follow
    // bytes belong to other fields then, and every entry is matched afresh.
    const bool placesHold = m_iResultMode == m_iMode;
    const unsigned char last = static_cast<unsigned char>(lowerKey.back());
    int counter = -1;
    size_t kept = 0;
    for (size_t i = 0; i < m_vecResult.size(); ++i) {
        Cached& entry = m_vecResult[i];  // narrowed in place; dropped or moved down
        const ItemData* item = entry.item;
        if (item) {
            if (placesHold) {
                if (!entry.follow.Has(last) || !MyNarrow(lowerKey, &entry)) continue;
            } else if (!MyMatches(*item, groupId, lowerKey, &entry)) {
                continue;
            }
            if (MyConvertible(*model, *item)) {
                ++counter;
                if (counter >= from && counter < to) {
                    ContactGeneralItemData row;
                    MyConvert(*model, *item, &row);
                    page->m_listItems.push_back(std::move(row));
                }
            }
        }
        if (kept != i) m_vecResult[kept] = entry;
        ++kept;
    }
    m_vecResult.resize(kept);
    m_iResultMode = m_iMode;

    page->m_strKey = m_strCurrentKey;
    page->m_iTotal = counter + 1;
    m_strLastKey = lowerKey;
    m_iLastGroup = groupId;
    return true;
}

bool CContactGeneralSearchHelper::MyCopyResult(ContactGeneralSearchItemListData* page, int groupId,
                                               const std::string& key, bool showMultiNumber) {
    if (!page || groupId < 0 || key.empty()) return false;
    CContactGeneralModel* model = CContactGeneralModel::PeekInstance();
    if (!model) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(model->GetContactListLock());
    int from = 0;
    int to = 0;
    if (!MyWindow(*page, showMultiNumber, &from, &to)) return false;

    // Only the front entry can be the empty marker, so the window maps
    // straight onto the result.
    const size_t offset = (!m_vecResult.empty() && !m_vecResult.front().item) ? 1 : 0;
    const int matches = static_cast<int>(m_vecResult.size() - offset);
    for (int counter = std::max(from, 0); counter < to && counter < matches; ++counter) {
        ContactGeneralItemData row;
        if (MyConvert(*model, *m_vecResult[counter + offset].item, &row))
            page->m_listItems.push_back(std::move(row));
    }
    page->m_strKey = m_strCurrentKey;
    page->m_iTotal = matches;
    return true;
}

}  // namespace NS_DIRECTORY
