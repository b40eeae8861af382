// The incremental local search: a key that grows by one character filters
// the kept rows; the same key again copies a page of them; any other key
// searches the model's lists again (under the model's lock). The kept rows
// are the model's records until the model frees them (then copies).
#include "BroadSoftLog.h"
#include "CommonAPI.h"
#include "ContactBSTSearchHelper.h"
#include "ContactBroadSoftModel.h"
#include "SundryCharMap.h"

namespace NS_DIRECTORY {

namespace {

// A text shorter than the key cannot hold it, and is not handed to the
// matcher at all (most rows have no mobile, many no extension).
bool contains(const std::string& text, const std::string& key) {
    return text.size() >= key.size() &&
           CommonAPI_StringMatch(text, key, false, COMMONAPI_MATCH_CONTAIN);
}

// A keypad key (digits, "*", "#", "+") has no letters, so the matcher's
// letter-case folding changes nothing: a plain byte search gives its answer,
// from a given place on.
bool keypadContains(const std::string& text, const std::string& key, size_t from = 0) {
    if (from > text.size() || text.size() - from < key.size()) return false;
    return text.find(key, from) != std::string::npos;
}

// The number is matched without the "+" signs in front (trimmed on the left).
bool numberKeypadContains(const std::string& number, const std::string& key) {
    const size_t from = number.empty() || number[0] != '+' ? 0 : number.find_first_not_of('+');
    return from != std::string::npos && keypadContains(number, key, from);
}

// Where a key stands in text (plain bytes), with the bytes that follow it
// there. A keypad key (digits, "*", "#", "+") has no letters, so the
// matcher's letter-case folding changes nothing, and a lower-cased text key
// in a lower-cased text gives the answer of the matcher's folded compare.
bool occurs(const char* bytes, size_t length, const std::string& key,
            CContactBSTSearchHelper::Follow* follow) {
    const size_t size = key.size();
    if (size == 0 || length < size) return false;
    const char* wanted = key.data();
    bool found = false;
    for (size_t at = 0, last = length - size; at <= last; ++at) {
        if (bytes[at] != wanted[0]) continue;
        size_t i = 1;
        while (i < size && bytes[at + i] == wanted[i]) ++i;
        if (i < size) continue;
        found = true;
        if (at + size < length) follow->Add(static_cast<unsigned char>(bytes[at + size]));
    }
    return found;
}

bool occurs(const std::string& text, const std::string& key,
            CContactBSTSearchHelper::Follow* follow) {
    return occurs(text.data(), text.size(), key, follow);
}

unsigned char foldAscii(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Where a lower-cased text key stands in text, letters compared without
// their case (ASCII letters, as the matcher compares them), with the
// lower-cased bytes that follow it there.
bool foldedOccurs(const std::string& text, const std::string& key,
                  CContactBSTSearchHelper::Follow* follow) {
    const size_t size = key.size();
    if (size == 0 || text.size() < size) return false;
    const unsigned char first = static_cast<unsigned char>(key[0]);
    bool found = false;
    for (size_t at = 0; at + size <= text.size(); ++at) {
        if (foldAscii(text[at]) != first) continue;
        size_t i = 1;
        while (i < size && foldAscii(text[at + i]) == static_cast<unsigned char>(key[i])) ++i;
        if (i < size) continue;
        found = true;
        if (at + size < text.size()) follow->Add(foldAscii(text[at + size]));
    }
    return found;
}

// The number without the "+" signs in front (trimmed on the left).
size_t numberStart(const std::string& number) {
    if (number.empty() || number[0] != '+') return 0;
    const size_t from = number.find_first_not_of('+');
    return from == std::string::npos ? number.size() : from;
}

// The positions of the rows a page asks for; false for a page that asks
// for none (negative start or count).
bool pageWindow(const ContactBroadSoftListData& page, size_t size, int& from, int& to) {
    return CommonAPI_GetFromAndToIndex(&from, &to, page.start, page.count, static_cast<int>(size));
}

std::string lowerAscii(const std::string& text) {
    return CommonAPI_StringConvert(text, COMMONAPI_CONVERT_LOWER);
}

}  // namespace

CContactBroadSoftModel* CContactBSTSearchHelper::MyModel() const {
    return m_pModel != nullptr ? m_pModel : CContactBroadSoftModel::GetInstance();
}

CContactBSTSearchHelper::~CContactBSTSearchHelper() { MyDetach(); }

void CContactBSTSearchHelper::MyAttach(CContactBroadSoftModel* model) {
    if (m_pAttached == model) return;
    MyDetach();
    m_pAttached = model;
    model->MyAttachSearcher(this);
}

void CContactBSTSearchHelper::MyDetach() {
    if (m_pAttached == nullptr) return;
    m_pAttached->MyDetachSearcher(this);
    m_pAttached = nullptr;
}

void CContactBSTSearchHelper::MyForgetKept() {
    results.clear();
    m_vecKept.clear();
    m_vecSources.clear();
    m_bCopies = false;
    MyDetach();
}

void CContactBSTSearchHelper::ResetKey() {
    lastKey.clear();
    typedKey.clear();
    MyForgetKept();
}

void CContactBSTSearchHelper::OnRecordsGoing(unsigned long listSerial) {
    for (unsigned long serial : m_vecSources) {
        if (serial == listSerial) {
            MyCopyKept();
            return;
        }
    }
}

void CContactBSTSearchHelper::OnModelGone() {
    MyCopyKept();
    m_pAttached = nullptr;
}

// The copies take the keypad digits already worked out for their records.
void CContactBSTSearchHelper::MyCopyKept() {
    if (m_bCopies) return;
    const bool indexHolds = m_pAttached != nullptr && MyIndexHoldsFor(m_pAttached, lastUrl);
    results.clear();
    results.reserve(m_vecKept.size());
    for (const KeptRecord& kept : m_vecKept) {
        KeptRow row;
        CContactBroadSoftModel::MyItemToRow(kept.item, row);
        if (indexHolds && kept.position < m_vecIndex.size() &&
            m_vecIndex[kept.position].hasNameKey) {
            const Indexed& entry = m_vecIndex[kept.position];
            row.nameKey.assign(m_strIndexText, entry.at[TEXT_NAME_KEY], entry.size[TEXT_NAME_KEY]);
            row.hasNameKey = true;
        }
        results.push_back(std::move(row));
    }
    m_vecKept.clear();
    m_vecSources.clear();
    m_bCopies = true;
    MyDetach();
}

bool CContactBSTSearchHelper::Search(ContactBroadSoftListData* page, const std::string& url,
                                     const std::string& key) {
    BSFT_LOG_INFO("CContactBSTSearchHelper::Search strSearch[%s]\n", key.c_str());
    if (page == nullptr || url.empty()) return false;
    if (key.empty()) {
        ResetKey();
        lastUrl.clear();
        return true;
    }
    typedKey = key;
    const std::string lowered = lowerAscii(key);
    if (!lastKey.empty() && lastKey == lowered && lastUrl == url) {
        return MyCopyResult(page, url, lowered);
    }
    mode = CommonAPI_IsSearchByT9(key) ? MODE_KEYPAD : MODE_TEXT;
    if (MyIsFromLastSearch(lowered, url)) return MySearchFromResult(page, url, lowered);
    return MyReSearch(page, url, lowered);
}

bool CContactBSTSearchHelper::MyIsFromLastSearch(const std::string& key,
                                                 const std::string& url) const {
    if (lastKey.empty() || key.empty() || lastUrl != url) return false;
    return key.size() == lastKey.size() + 1 && key.compare(0, lastKey.size(), lastKey) == 0;
}

bool CContactBSTSearchHelper::MyIndexHolds(const CContactBroadSoftModel::ListItemData* list) const {
    return list != nullptr && list == m_pIndexList && list->serial == m_nIndexSerial &&
           list->version == m_nIndexVersion && list->items.size() == m_vecIndex.size();
}

bool CContactBSTSearchHelper::MyIndexHoldsFor(CContactBroadSoftModel* model,
                                              const std::string& url) const {
    return MyIndexHolds(model->MyFindItemData(url));
}

void CContactBSTSearchHelper::MyAppendText(Indexed* entry, int which, const char* text,
                                           size_t size) {
    entry->at[which] = static_cast<unsigned int>(m_strIndexText.size());
    entry->size[which] = static_cast<unsigned int>(size);
    m_strIndexText.append(text, size);
}

void CContactBSTSearchHelper::MyBuildIndex(const CContactBroadSoftModel::ListItemData* list) {
    m_pIndexList = list;
    m_nIndexSerial = list->serial;
    m_nIndexVersion = list->version;
    m_vecIndex.clear();
    m_vecIndex.reserve(list->items.size());
    m_strIndexText.clear();
    static const std::string kNone;
    for (const ContactBroadSoftItemBase* item : list->items) {
        Indexed entry = Indexed();
        Texts texts;
        entry.valid = MyTexts(item, &texts);
        if (entry.valid) {
            const std::string& name = MyRowName(texts);
            entry.at[TEXT_NAME] = static_cast<unsigned int>(m_strIndexText.size());
            entry.size[TEXT_NAME] = static_cast<unsigned int>(name.size());
            for (char c : name) m_strIndexText.push_back(static_cast<char>(foldAscii(c)));
            const size_t from = numberStart(*texts.number);
            MyAppendText(&entry, TEXT_NUMBER, texts.number->data() + from,
                         texts.number->size() - from);
            const std::string& mobile = texts.mobile != nullptr ? *texts.mobile : kNone;
            const std::string& extension = texts.extension != nullptr ? *texts.extension : kNone;
            MyAppendText(&entry, TEXT_MOBILE, mobile.data(), mobile.size());
            MyAppendText(&entry, TEXT_EXTENSION, extension.data(), extension.size());
        }
        m_vecIndex.push_back(entry);
    }
}

bool CContactBSTSearchHelper::MyTexts(const ContactBroadSoftItemBase* item, Texts* texts) {
    const ContactBroadSoftPersonal* personal = Base2Personal(item);
    const ContactBroadSoftCommon* common = Base2Common(item);
    if (personal != nullptr || common != nullptr) {
        const BroadSoftNameFields& entry =
            personal != nullptr ? static_cast<const BroadSoftNameFields&>(*personal) : *common;
        texts->name = &entry.name;
        texts->number = &entry.number;
        return true;
    }
    const BroadSoftPersonFields* person = Base2Group(item);
    if (person == nullptr) person = Base2Enterprise(item);
    if (person != nullptr) return MyPersonTexts(*person, texts);
    const ContactBroadSoftCustom* custom = Base2Custom(item);
    return custom != nullptr && MyPersonTexts(*custom, texts);
}

const std::string& CContactBSTSearchHelper::MyRowName(const Texts& texts) {
    if (texts.name != nullptr) return *texts.name;
    m_strName.assign(*texts.first);
    m_strName.push_back(',');
    m_strName.append(*texts.last);
    return m_strName;
}

// Keypad keys: the number (without a "+" in front), the mobile, the
// extension or the keypad digits of the name; text keys: the name. Every
// place the key stands in them counts for the follow bytes.
bool CContactBSTSearchHelper::MyIndexedMatches(size_t position,
                                               const ContactBroadSoftItemBase* item,
                                               const std::string& key, Follow* follow,
                                               bool deferNameKey) {
    Indexed& entry = m_vecIndex[position];
    if (!entry.valid) return false;
    const char* text = m_strIndexText.data();
    if (mode != MODE_KEYPAD) {
        return occurs(text + entry.at[TEXT_NAME], entry.size[TEXT_NAME], key, follow);
    }
    bool found = false;
    for (int which : {TEXT_NUMBER, TEXT_MOBILE, TEXT_EXTENSION}) {
        found = occurs(text + entry.at[which], entry.size[which], key, follow) || found;
    }
    if (!entry.hasNameKey) {
        if (found && deferNameKey) {
            follow->SetAll();
            return true;
        }
        Texts texts;
        MyTexts(item, &texts);
        const std::string digits = Sundry_ToKeyString(MyRowName(texts));
        MyAppendText(&entry, TEXT_NAME_KEY, digits.data(), digits.size());
        entry.hasNameKey = true;
        text = m_strIndexText.data();
    }
    return occurs(text + entry.at[TEXT_NAME_KEY], entry.size[TEXT_NAME_KEY], key, follow) || found;
}

bool CContactBSTSearchHelper::MyRecordMatches(const ContactBroadSoftItemBase* item,
                                              const std::string& key, Follow* follow) {
    Texts texts;
    if (!MyTexts(item, &texts)) return false;
    if (mode != MODE_KEYPAD) return foldedOccurs(MyRowName(texts), key, follow);
    const size_t from = numberStart(*texts.number);
    bool found = occurs(texts.number->data() + from, texts.number->size() - from, key, follow);
    if (texts.mobile != nullptr) found = occurs(*texts.mobile, key, follow) || found;
    if (texts.extension != nullptr) found = occurs(*texts.extension, key, follow) || found;
    return occurs(Sundry_ToKeyString(MyRowName(texts)), key, follow) || found;
}

bool CContactBSTSearchHelper::MyMatches(KeptRow& row, const std::string& key) {
    if (mode != MODE_KEYPAD) return contains(row.name, key);
    if (numberKeypadContains(row.number, key) || keypadContains(row.mobile, key) ||
        keypadContains(row.extension, key)) {
        return true;
    }
    if (!row.hasNameKey) {
        row.nameKey = Sundry_ToKeyString(row.name);
        row.hasNameKey = true;
    }
    return keypadContains(row.nameKey, key);
}

bool CContactBSTSearchHelper::MyReSearch(ContactBroadSoftListData* page, const std::string& url,
                                         const std::string& key) {
    if (page == nullptr || url.empty() || key.empty()) return false;
    MyForgetKept();
    CContactBroadSoftModel* model = MyModel();
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(model->m_csLock);
        const CContactBroadSoftModel::ListItemData* list = nullptr;
        if (url == BSFT_ALL_CONTACT) {
            std::list<std::string> urls;
            model->GetConfigureUrlList(&urls);
            model->ReCreatAllContactList(urls);
            list = model->GetAllContactList();
            model->GetMergedSerials(&m_vecSources);
        } else {
            list = model->MyFindItemData(url);
            if (list != nullptr) m_vecSources.assign(1, list->serial);
        }
        if (list == nullptr) {
            m_vecSources.clear();
            return true;
        }
        ++m_nFullSearches;
        MyAttach(model);
        if (!MyIndexHolds(list)) MyBuildIndex(list);
        size_t position = 0;
        for (const ContactBroadSoftItemBase* item : list->items) {
            KeptRecord kept{item, position, Follow(), m_vecIndex[position].size[TEXT_NAME] != 0};
            if (MyIndexedMatches(position++, item, key, &kept.follow, true)) {
                m_vecKept.push_back(kept);
            }
        }
        m_nFollowMode = mode;
    }
    lastKey = typedKey;
    lastUrl = url;
    return MyCopyResult(page, url, key);
}

// The kept rows are filtered in place, in their order; rows without a name
// stay (they are never shown).
bool CContactBSTSearchHelper::MySearchFromResult(ContactBroadSoftListData* page,
                                                 const std::string& url, const std::string& key) {
    if (page == nullptr || url.empty() || key.empty()) return false;
    int from = 0;
    int to = 0;
    if (!pageWindow(*page, GetKeptCount(), from, to)) return false;
    if (m_bCopies) {
        size_t kept = 0;
        for (size_t i = 0; i < results.size(); ++i) {
            if (!results[i].name.empty() && !MyMatches(results[i], key)) continue;
            if (kept != i) results[kept] = std::move(results[i]);
            ++kept;
        }
        results.resize(kept);
    } else {
        // The index holds while the list searched is as it was then; the
        // follow bytes say nothing when the key changed its mode.
        // (Nothing is kept, and no model known, after a search of a list
        // that did not exist.)
        const bool indexHolds = m_pAttached != nullptr && MyIndexHoldsFor(m_pAttached, url);
        const bool followHolds = m_nFollowMode == mode;
        const unsigned char added = static_cast<unsigned char>(key.back());
        size_t kept = 0;
        for (size_t i = 0; i < m_vecKept.size(); ++i) {
            KeptRecord record = m_vecKept[i];
            if (record.named) {
                if (followHolds && !record.follow.Has(added)) continue;
                Follow follow;
                const bool match =
                    indexHolds && record.position < m_vecIndex.size()
                        ? MyIndexedMatches(record.position, record.item, key, &follow, false)
                        : MyRecordMatches(record.item, key, &follow);
                if (!match) continue;
                record.follow = follow;
            }
            m_vecKept[kept++] = record;
        }
        m_vecKept.resize(kept);
        m_nFollowMode = mode;
    }
    lastKey = key;
    return MyCopyResult(page, url, key);
}

bool CContactBSTSearchHelper::MyCopyResult(ContactBroadSoftListData* page, const std::string& url,
                                           const std::string& key) {
    if (page == nullptr || url.empty() || key.empty()) return false;
    int from = 0;
    int to = 0;
    if (!pageWindow(*page, GetKeptCount(), from, to)) return false;
    int named = 0;
    if (m_bCopies) {
        for (const KeptRow& row : results) {
            if (row.name.empty()) continue;
            if (named >= from && named < to) page->items.push_back(row);
            ++named;
        }
    } else {
        ContactBroadSoftItemData row;
        for (const KeptRecord& kept : m_vecKept) {
            if (!kept.named) continue;
            if (named >= from && named < to &&
                CContactBroadSoftModel::MyItemToRow(kept.item, row)) {
                page->items.push_back(row);
            }
            ++named;
        }
    }
    page->total = named;
    return true;
}

}  // namespace NS_DIRECTORY
