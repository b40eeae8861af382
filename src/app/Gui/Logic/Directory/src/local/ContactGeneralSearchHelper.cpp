#include "ContactGeneralSearchHelper.h"

#include <algorithm>
#include <cctype>

#include "CommonAPI.h"
#include "ContactRowConvert.h"

namespace NS_DIRECTORY {

namespace {

const int kMatchType = 1;
const int kGroupMemoSize = 256;
const int kKeyedFields = 4;
const unsigned char kAllFields = 0x0F;

std::string LowerKey(const std::string& key) {
    std::string lower = key;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool InGroup(const CContactGeneralModel::ItemData& item, int groupId) {
    return item.m_iGroupId == groupId || (groupId == 0 && item.m_iGroupId != 1);
}

bool FieldMatches(const std::string& field, const std::string& lowerKey) {
    return CommonAPI_StringMatch(field, lowerKey, false, kMatchType);
}

// Keypad characters all lie below 64, one bit each; a character from 64 on
// can never extend a keypad key and sets no bit.
unsigned long long FollowBit(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 64 ? 1ull << byte : 0;
}

}  // namespace

CContactGeneralSearchHelper::CContactGeneralSearchHelper()
    : m_iLastGroup(-1),
      m_iMode(MODE_NONE),
      m_bDeferMedia(false),
      m_vecGroupNamed(kGroupMemoSize, 0),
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

// A keypad key (digits, "*", "#", "+") has no letters, so the matcher's
// letter-case folding changes nothing: a plain byte search gives its answer,
// and finds every place the key stands.
bool CContactGeneralSearchHelper::MyMatches(const ItemData& item, int groupId,
                                            const std::string& lowerKey, Cached* entry) const {
    if (!InGroup(item, groupId)) return false;
    if (m_iMode != MODE_T9) return FieldMatches(item.m_strDisplayName, lowerKey);
    const std::string* keyed[kKeyedFields] = {&item.m_strNameKey, &item.m_strOfficeNumber,
                                              &item.m_strMobileNumber, &item.m_strOtherNumber};
    unsigned char fields = 0;
    unsigned long long follow = 0;
    for (int i = 0; i < kKeyedFields; ++i) {
        const unsigned char bit = static_cast<unsigned char>(1u << i);
        if (!(entry->fields & bit)) continue;
        const std::string& field = *keyed[i];
        for (size_t at = field.find(lowerKey); at != std::string::npos;
             at = field.find(lowerKey, at + 1)) {
            fields = static_cast<unsigned char>(fields | bit);
            const size_t next = at + lowerKey.size();
            if (next < field.size()) follow |= FollowBit(field[next]);
        }
    }
    entry->fields = fields;
    entry->follow = follow;
    return fields != 0;
}

// Narrowing: the last key's follow bits rule an entry out before it is read.
bool CContactGeneralSearchHelper::MyMayMatch(const Cached& entry,
                                             const std::string& lowerKey) const {
    return m_iMode != MODE_T9 || lowerKey.empty() || (entry.follow & FollowBit(lowerKey.back()));
}

// Whether the model's conversion of the contact would succeed: its group has
// a name. The answer for a group is kept for the rest of the search, whose
// lock keeps the groups as they are.
bool CContactGeneralSearchHelper::MyConvertible(const CContactGeneralModel& model,
                                                const ItemData& item) {
    const int id = item.m_iGroupId;
    const bool memo = id >= 0 && id < kGroupMemoSize;
    if (memo && m_vecGroupNamed[id]) return m_vecGroupNamed[id] == 1;
    const CContactGeneralModel::GroupData* group = model.MyFindGroupById(id);
    const bool named = group && !group->m_strDisplayName.empty();
    if (memo) m_vecGroupNamed[id] = named ? 1 : 2;
    return named;
}

bool CContactGeneralSearchHelper::MyConvert(const CContactGeneralModel& model, const ItemData& item,
                                            ContactGeneralItemData* row) const {
    std::string groupName = model.MyGId2Name(item.m_iGroupId);
    if (groupName.empty()) return false;
    CopyItemToRow(row, item, groupName);
    if (!m_bDeferMedia) NS_DIRECTORY::CompleteRowMedia(row);
    return true;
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
    m_vecResult.push_back(Cached{nullptr, 0, 0});
    for (const ItemData& item : model->GetContactList()) {
        Cached entry{&item, kAllFields, 0};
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
    int counter = -1;
    size_t kept = 0;
    for (size_t i = 0; i < m_vecResult.size(); ++i) {
        Cached entry = m_vecResult[i];
        const ItemData* item = entry.item;
        if (item) {
            // A keypad key may have turned into a text key: the follow bits
            // say nothing then, and the entry is matched afresh.
            if (!MyMayMatch(entry, lowerKey) || !MyMatches(*item, groupId, lowerKey, &entry))
                continue;
            if (MyConvertible(*model, *item)) {
                ++counter;
                if (counter >= from && counter < to) {
                    ContactGeneralItemData row;
                    MyConvert(*model, *item, &row);
                    page->m_listItems.push_back(row);
                }
            }
        }
        m_vecResult[kept++] = entry;
    }
    m_vecResult.resize(kept);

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
            page->m_listItems.push_back(row);
    }
    page->m_strKey = m_strCurrentKey;
    page->m_iTotal = matches;
    return true;
}

}  // namespace NS_DIRECTORY
