// The incremental local search: a key that grows by one character filters
// the kept rows; the same key again copies a page of them; any other key
// searches the model's lists again (under the model's lock).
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

void CContactBSTSearchHelper::ResetKey() {
    lastKey.clear();
    typedKey.clear();
    results.clear();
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

bool CContactBSTSearchHelper::MyNameKeysFor(const void* list, unsigned long serial,
                                            unsigned long version, size_t size, bool reset) {
    if (list == m_pKeyList && serial == m_nKeySerial && version == m_nKeyVersion &&
        size == m_vecNameKeys.size()) {
        return true;
    }
    if (!reset) return false;
    m_pKeyList = list;
    m_nKeySerial = serial;
    m_nKeyVersion = version;
    m_vecNameKeys.assign(size, std::string());
    m_vecHasNameKey.assign(size, false);
    return true;
}

const std::string& CContactBSTSearchHelper::MyNameKey(size_t position, const std::string& name) {
    if (!m_vecHasNameKey[position]) {
        m_vecNameKeys[position] = Sundry_ToKeyString(name);
        m_vecHasNameKey[position] = true;
    }
    return m_vecNameKeys[position];
}

// Keypad keys: the number (without a "+" in front), the mobile, the
// extension or the keypad digits of the name; text keys: the name.
bool CContactBSTSearchHelper::MyMatches(KeptRow& row, const std::string& key,
                                        bool positionsHold) {
    if (mode != MODE_KEYPAD) return contains(row.name, key);
    if (numberKeypadContains(row.number, key) || keypadContains(row.mobile, key) ||
        keypadContains(row.extension, key)) {
        return true;
    }
    if (positionsHold && row.position < m_vecNameKeys.size()) {
        return keypadContains(MyNameKey(row.position, row.name), key);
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
    results.clear();
    CContactBroadSoftModel* model = MyModel();
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(model->m_csLock);
        const CContactBroadSoftModel::ListItemData* list = nullptr;
        if (url == BSFT_ALL_CONTACT) {
            std::list<std::string> urls;
            model->GetConfigureUrlList(&urls);
            model->ReCreatAllContactList(urls);
            list = model->GetAllContactList();
        } else {
            list = model->MyFindItemData(url);
        }
        if (list == nullptr) return true;
        ++m_nFullSearches;
        MyNameKeysFor(list, list->serial, list->version, list->items.size(), true);
        KeptRow row;
        size_t position = 0;
        for (const ContactBroadSoftItemBase* item : list->items) {
            row.position = position++;
            if (!CContactBroadSoftModel::MyItemToRow(item, row)) continue;
            if (MyMatches(row, key, true)) results.push_back(std::move(row));
        }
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
    if (!pageWindow(*page, results.size(), from, to)) return false;
    // The list the rows came from, if it is still as it was then.
    const CContactBroadSoftModel::ListItemData* source = MyModel()->MyFindItemData(url);
    const bool positionsHold =
        source != nullptr &&
        MyNameKeysFor(source, source->serial, source->version, source->items.size(), false);
    size_t kept = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        if (!results[i].name.empty() && !MyMatches(results[i], key, positionsHold)) continue;
        if (kept != i) results[kept] = std::move(results[i]);
        ++kept;
    }
    results.resize(kept);
    lastKey = key;
    return MyCopyResult(page, url, key);
}

bool CContactBSTSearchHelper::MyCopyResult(ContactBroadSoftListData* page, const std::string& url,
                                           const std::string& key) {
    if (page == nullptr || url.empty() || key.empty()) return false;
    int from = 0;
    int to = 0;
    if (!pageWindow(*page, results.size(), from, to)) return false;
    int named = 0;
    for (const KeptRow& row : results) {
        if (row.name.empty()) continue;
        if (named >= from && named < to) page->items.push_back(row);
        ++named;
    }
    page->total = named;
    return true;
}

}  // namespace NS_DIRECTORY
