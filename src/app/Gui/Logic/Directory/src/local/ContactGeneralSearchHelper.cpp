#include "ContactGeneralSearchHelper.h"

#include <algorithm>
#include <cctype>

#include "CommonAPI.h"
#include "ContactRowConvert.h"
#include "SundryServices.h"

namespace NS_DIRECTORY {

namespace {

// A field longer than this is always searched again: its places would not
// fit a place's offset.
const size_t kLongestKeptField = 1u << 30;
// The places of a key kept per field, and the bytes kept after each.
const int kKeptPlaces = 16;
const unsigned kAhead = 8;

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

// Fold on each byte of bytes at once: a byte below 0x80 whose low seven bits
// are at least 'A' and at most 'Z' gains the 0x20 of its small letter.
unsigned long long FoldBytes(unsigned long long bytes) {
    const unsigned long long high = 0x8080808080808080ull;
    const unsigned long long seven = bytes & ~high;
    const unsigned long long fromA = seven + 0x3f3f3f3f3f3f3f3full;  // 0x80 - 'A'
    const unsigned long long pastZ = seven + 0x2525252525252525ull;  // 0x80 - 'Z' - 1
    return bytes | ((fromA & ~pastZ & ~bytes & high) >> 2);
}

// The place whose next bytes are those of field from `from` on, folded for
// a text key (a keypad key compares digits only, which folding leaves as
// they are).
// Eight bytes from bytes on, the first in the low byte: a constant count,
// which the compiler turns into one load.
unsigned long long EightBytes(const unsigned char* bytes) {
    unsigned long long value = 0;
    for (unsigned i = 0; i < kAhead; ++i)
        value |= static_cast<unsigned long long>(bytes[i]) << (8 * i);
    return value;
}

ContactSearchPlace LoadAhead(const std::string& field, size_t from, bool fold,
                             unsigned char index) {
    const size_t size = field.size();
    const size_t count = from < size ? std::min<size_t>(kAhead, size - from) : 0;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(field.data());
    unsigned long long value = 0;
    if (count == kAhead) {
        value = EightBytes(data + from);
    } else if (count > 0 && size >= kAhead) {
        // The field's last eight bytes, shifted down to those from `from` on:
        // a loop over a short tail cost more than the rest of the match.
        value = EightBytes(data + size - kAhead) >> (8 * (kAhead - count));
    } else {
        for (size_t i = 0; i < count; ++i)
            value |= static_cast<unsigned long long>(data[from + i]) << (8 * i);
    }
    return ContactSearchPlace{fold ? FoldBytes(value) : value,
                              static_cast<unsigned int>(from + count),
                              static_cast<unsigned char>(count), index};
}

// Every place the lower-cased key stands in field: the bytes that follow it
// go into follow, and the places into places (when given) unless there are
// more than kKeptPlaces of them; *farther tells that none was kept.
bool FindPlaces(const std::string& field, const std::string& lowerKey, int index, bool fold,
                std::vector<ContactSearchPlace>* places, bool* farther, SearchKeyFollow* follow) {
    const size_t size = lowerKey.size();
    const size_t length = field.size();
    // Kept in locals while the field is scanned: through the pointers, every
    // place written would make the compiler read them again.
    bool keepNone = !places || length > kLongestKeptField;
    *farther = keepNone;
    if (size == 0 || length < size) return false;
    const char* text = field.data();
    const char* key = lowerKey.data();
    const size_t first = places ? places->size() : 0;
    const unsigned char lead = static_cast<unsigned char>(key[0]);
    SearchKeyFollow seen;
    int found = 0;
    for (size_t place = 0; place + size <= length; ++place) {
        if (Fold(text[place]) != lead) continue;
        size_t i = 1;
        while (i < size && Fold(text[place + i]) == static_cast<unsigned char>(key[i])) ++i;
        if (i < size) continue;
        ++found;
        if (place + size == length) break;  // the last place; nothing follows it
        seen.Add(Fold(text[place + size]));
        if (keepNone) continue;
        if (found > kKeptPlaces) {
            keepNone = true;
            places->resize(first);
            continue;
        }
        places->push_back(LoadAhead(field, place + size, fold, static_cast<unsigned char>(index)));
    }
    follow->low |= seen.low;
    follow->high |= seen.high;
    *farther = keepNone;
    return found > 0;
}

}  // namespace

CContactGeneralSearchHelper::CContactGeneralSearchHelper()
    : m_iLastGroup(-1),
      m_iMode(MODE_NONE),
      m_iResultMode(MODE_NONE),
      m_bDeferMedia(false),
      m_bGroupsRead(false),
      m_vecGroupName(kGroupMemo, nullptr),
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
    m_vecPlaces.clear();
    if (model) model->GetContactListLock().Unlock();
}

bool CContactGeneralSearchHelper::Search(ContactGeneralSearchItemListData* page, int groupId,
                                         const std::string& key, bool showMultiNumber) {
    CContactGeneralModel* model = CContactGeneralModel::PeekInstance();
    if (!page || groupId < 0 || !model) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(model->GetContactListLock());
    m_bGroupsRead = false;
    m_ringMemo.valid = false;
    m_photoMemo.valid = false;

    if (key.empty()) {
        m_strLastKey.clear();
        m_strCurrentKey.clear();
        m_vecResult.clear();
        m_vecPlaces.clear();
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
                                            const std::string& lowerKey, Cached* entry,
                                            std::vector<Place>* places) const {
    if (!InGroup(item, groupId)) return false;
    const std::string* fields[kKeyedFields];
    const int count = MyFields(item, fields);
    const bool fold = m_iMode != MODE_T9;
    const size_t first = places->size();
    entry->item = &item;
    entry->group = item.m_iGroupId;
    entry->follow = SearchKeyFollow();
    entry->farther = 0;
    bool matched = false;
    for (int i = 0; i < count; ++i) {
        bool farther = false;
        if (FindPlaces(*fields[i], lowerKey, i, fold, places, &farther, &entry->follow))
            matched = true;
        if (farther) entry->farther = static_cast<unsigned char>(entry->farther | (1u << i));
    }
    if (!matched) {
        places->resize(first);
        return false;
    }
    entry->first = static_cast<unsigned int>(first);
    entry->count = static_cast<unsigned short>(places->size() - first);
    return true;
}

// The longer key stands at a kept place whose next byte is its last byte;
// the place then keeps the bytes after that one, read on from the field once
// they are used up. The entry's places move down to places[*written] on: they
// only ever become fewer, so they never overtake the places still to be read.
// A field whose places were not kept is searched again while it matches.
bool CContactGeneralSearchHelper::MyNarrow(const std::string& lowerKey, const Cached& entry,
                                           Cached* narrowed, Place* places, size_t* written) const {
    const unsigned char last = static_cast<unsigned char>(lowerKey.back());
    const bool fold = m_iMode != MODE_T9;
    // Read before anything is written: narrowed may be entry itself.
    const ItemData* item = entry.item;
    const int group = entry.group;
    const unsigned placeCount = entry.count;
    const Place* in = places + entry.first;
    Place* out = places + *written;
    // A local the farther search below does not write into: filled through
    // a pointer and read back whole, it stalled on the stores of its halves.
    SearchKeyFollow follow;
    bool matched = false;
    unsigned count = 0;
    for (unsigned k = 0; k < placeCount; ++k) {
        const Place& was = in[k];
        if (static_cast<unsigned char>(was.ahead) != last) continue;
        matched = true;
        unsigned long long ahead = was.ahead >> 8;
        unsigned int next = was.next;
        unsigned char left = static_cast<unsigned char>(was.left - 1);
        const unsigned char field = was.field;
        if (left == 0) {
            const std::string* fields[kKeyedFields];
            MyFields(*item, fields);
            const Place more = LoadAhead(*fields[field], next, fold, field);
            if (more.left == 0) continue;  // the key ends the field: it matches, nothing follows
            ahead = more.ahead;
            next = more.next;
            left = more.left;
        }
        follow.Add(static_cast<unsigned char>(ahead));
        Place& place = out[count++];
        place.ahead = ahead;
        place.next = next;
        place.left = left;
        place.field = field;
    }
    unsigned char farther = entry.farther;
    if (farther) {
        const std::string* fields[kKeyedFields];
        MyFields(*item, fields);
        SearchKeyFollow more;
        for (int i = 0; i < kKeyedFields; ++i) {
            const unsigned char bit = static_cast<unsigned char>(1u << i);
            if (!(farther & bit)) continue;
            bool far = false;
            if (FindPlaces(*fields[i], lowerKey, i, fold, nullptr, &far, &more)) {
                matched = true;
            } else {
                // Where this key is not, a longer one is not either.
                farther = static_cast<unsigned char>(farther & ~bit);
            }
        }
        follow.low |= more.low;
        follow.high |= more.high;
    }
    if (!matched) return false;
    narrowed->item = item;
    narrowed->group = group;
    narrowed->follow = follow;
    narrowed->first = static_cast<unsigned int>(*written);
    narrowed->count = static_cast<unsigned short>(count);
    narrowed->farther = farther;
    *written += count;
    return true;
}

// The name of a contact's group, null when it has none (the model's
// conversion fails then). The groups of small ids are read in one pass over
// the group list when a search first needs one, and kept for the rest of
// the search, whose lock keeps the groups as they are: looking each id up
// walks the list again, which cost more than the rest of a narrowing key.
const std::string* CContactGeneralSearchHelper::MyGroupName(const CContactGeneralModel& model,
                                                            int id) {
    if (id < 0 || id >= kGroupMemo) {
        const CContactGeneralModel::GroupData* group = model.MyFindGroupById(id);
        return group && !group->m_strDisplayName.empty() ? &group->m_strDisplayName : nullptr;
    }
    if (!m_bGroupsRead) {
        // The first group of an id is the one the model finds.
        std::vector<bool> seen(kGroupMemo, false);
        std::fill(m_vecGroupName.begin(), m_vecGroupName.end(), nullptr);
        for (const CContactGeneralModel::GroupData& group : model.GetGroupList()) {
            const int groupId = group.m_iId;
            if (groupId < 0 || groupId >= kGroupMemo || seen[groupId]) continue;
            seen[groupId] = true;
            if (!group.m_strDisplayName.empty()) m_vecGroupName[groupId] = &group.m_strDisplayName;
        }
        m_bGroupsRead = true;
    }
    return m_vecGroupName[id];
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
    m_vecPlaces.clear();
    m_vecResult.push_back(Cached());
    m_iResultMode = m_iMode;
    Cached entry;
    for (const ItemData& item : model->GetContactList()) {
        if (MyMatches(item, groupId, lowerKey, &entry, &m_vecPlaces)) m_vecResult.push_back(entry);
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
    // Counts an entry that matches the key and adds its row when the page
    // asks for it.
    int counter = -1;
    auto count = [&](const Cached& entry) {
        if (!MyConvertible(*model, entry)) return;
        ++counter;
        if (counter >= from && counter < to) {
            ContactGeneralItemData row;
            MyConvert(*model, *entry.item, &row);
            page->m_listItems.push_back(std::move(row));
        }
    };
    // The entries narrowed or matched again move down in place; the empty
    // marker of a full scan stays in front.
    size_t kept = !m_vecResult.empty() && !m_vecResult.front().item ? 1 : 0;
    if (placesHold) {
        // The entries the longer key can match are those followed by its
        // last byte: a first pass picks them out without a branch, so that
        // the narrowing sees only entries that may match.
        m_vecCandidates.resize(m_vecResult.size());
        size_t candidates = 0;
        for (size_t i = kept; i < m_vecResult.size(); ++i) {
            m_vecCandidates[candidates] = static_cast<unsigned int>(i);
            candidates += m_vecResult[i].follow.Has(last) ? 1 : 0;
        }
        size_t written = 0;
        for (size_t c = 0; c < candidates; ++c) {
            // Narrowed straight into its new slot: an entry narrowed and then
            // copied stalled on the stores of its changed members.
            Cached& narrowed = m_vecResult[kept];
            if (!MyNarrow(lowerKey, m_vecResult[m_vecCandidates[c]], &narrowed, m_vecPlaces.data(),
                          &written))
                continue;
            count(narrowed);
            ++kept;
        }
        m_vecPlaces.resize(written);
    } else {
        m_vecNextPlaces.clear();
        for (size_t i = kept; i < m_vecResult.size(); ++i) {
            Cached& entry = m_vecResult[i];
            if (!MyMatches(*entry.item, groupId, lowerKey, &entry, &m_vecNextPlaces)) continue;
            count(entry);
            m_vecResult[kept++] = entry;
        }
        m_vecPlaces.swap(m_vecNextPlaces);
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
