// The page query of the UI, the copies of records into rows, and the merged
// "All Contact" list.
#include "CommonAPI.h"
#include "ContactBroadSoftModel.h"
#include "DirectoryNetwork.h"

namespace NS_DIRECTORY {

namespace {

// Answers the UI's page query and turns records into rows. The click action selects a configured
// directory, and the state of that directory decides whether rows are copied now, a download is
// started or an error code goes back. A single directory is paged from its own list, while the
// "All Contact" entry is paged from a merged list rebuilt from the single ones under m_csLock. The
// chosen target stays in m_strCurrentUrl, which cancelling and the lookup by name read later.
void copyPerson(const BroadSoftPersonFields& from, ContactBroadSoftItemData& row) {
    // GetBroadSoftContactByName compares names in this same form, first name, comma, last name, so
    // a change here must be made there too.
    row.name = from.firstName + "," + from.lastName;
    row.number = from.number;
    row.userId = from.userId;
    row.groupId = from.groupId;
    row.extension = from.extension;
    row.mobile = from.mobile;
    row.yahooId = from.yahooId;
    row.paper = from.paper;
    row.emailAddress = from.emailAddress;
    row.title = from.title;
    row.location = from.location;
    row.addressLine1 = from.addressLine1;
    row.addressLine2 = from.addressLine2;
    row.city = from.city;
    row.state = from.state;
    row.zip = from.zip;
    row.spare = from.spare;
    row.department = from.department;
}

}  // namespace

// The first conversion that succeeds decides which fields are filled. On false the row is left
// reset and without a type.
bool CContactBroadSoftModel::MyItemToRow(const ContactBroadSoftItemBase* item,
                                         ContactBroadSoftItemData& row) {
    // Callers reuse one row for many records, so without the reset a field such as impId would
    // carry over from the record before.
    row.Reset();
    if (const ContactBroadSoftPersonal* personal = Base2Personal(item)) {
        row.name = personal->name;
        row.number = personal->number;
    } else if (const ContactBroadSoftCommon* common = Base2Common(item)) {
        row.name = common->name;
        row.number = common->number;
    } else if (const ContactBroadSoftGroup* group = Base2Group(item)) {
        copyPerson(*group, row);
    } else if (const ContactBroadSoftEnterprise* enterprise = Base2Enterprise(item)) {
        copyPerson(*enterprise, row);
    } else if (const ContactBroadSoftCustom* custom = Base2Custom(item)) {
        row.name = custom->firstName + "," + custom->lastName;
        row.number = custom->number;
        row.userId = custom->userId;
        row.extension = custom->extension;
        row.mobile = custom->mobile;
        row.emailAddress = custom->emailAddress;
        row.impId = custom->impId;
    } else {
        return false;
    }
    // Reached only after a conversion gave a record, so item is not null here.
    row.type = item->type;
    return true;
}

int CContactBroadSoftModel::GetContactListByClickAction(ContactBroadSoftListData* page,
                                                        const std::string& clickAction,
                                                        const ContactBroadSoftItemData& searchItem,
                                                        bool clearCache, bool search) {
    if (page == nullptr || clickAction.empty()) return BSFT_PAGE_BAD_ARGS;
    const int index = CommonAPI_ParseIdByClickAction(clickAction, BSFT_CLICK_ACTION_ID);
    // The cache is cleared before the index is checked, so a click action that leads to no entry
    // still empties it.
    if (clearCache) MyClearMap(true);
    if (index < 0) return BSFT_PAGE_NOT_CONFIGURED;
    const BroadSoftConfigItem* entry = GetConfigDataByIndex(index);
    if (entry == nullptr) return BSFT_PAGE_NOT_CONFIGURED;

    const bool merged = entry->displayName == BSFT_ALL_CONTACT;
    std::list<std::string> urls;
    int state = -1;
    if (merged) {
        GetConfigureUrlList(&urls);
        // Without a search the merged page shows whatever the lists hold at this moment and starts
        // no download.
        if (!search) {
            state = BSFT_LIST_LOADED;
        } else {
            for (std::list<std::string>::iterator it = urls.begin(); it != urls.end();) {
                std::string prepared = *it;
                if (!PreSearchProcess(prepared, searchItem) ||
                    IsGroupCoveredByEnterprise(prepared)) {
                    // A directory that cannot take the search, or a group list the enterprise list
                    // already covers, leaves the query. The iterator returned by erase is the next
                    // entry, hence no increment on this path.
                    it = urls.erase(it);
                    continue;
                }
                *it = prepared;
                state = MyMakeReadyForDownload(prepared);
                ++it;
            }
        }
        m_strCurrentUrl = BSFT_ALL_CONTACT;
        // Without this return state would still be -1, and the switch below would answer
        // BSFT_PAGE_BAD_ARGS.
        if (urls.empty() && search) {
            // No directory could take the search: an empty result.
            page->total = 0;
            return BSFT_PAGE_FILLED;
        }
    } else {
        std::string url = entry->url;
        if (url.empty()) return BSFT_PAGE_NOT_CONFIGURED;
        if (search && !PreSearchProcess(url, searchItem)) return BSFT_PAGE_FILLED;
        m_strCurrentUrl = url;
        state = MyMakeReadyForDownload(url);
        urls.push_back(url);
    }

    switch (state) {
        case BSFT_LIST_DOWNLOADING:
            return BSFT_PAGE_DOWNLOADING;
        case BSFT_LIST_LOADED: {
            const bool copied =
                merged ? MyCopyList(page, urls) : MyCopyList(page, MyFindItemData(m_strCurrentUrl));
            return copied ? BSFT_PAGE_FILLED : BSFT_PAGE_BAD_ARGS;
        }
        case BSFT_LIST_WANTED: {
            if (!IsNetworkConnected()) return BSFT_PAGE_NO_NETWORK;
            int started = BSFT_LIST_FAILED;
            for (const std::string& url : urls) started = MyExecDownload(url, true, false);
            return started == BSFT_LIST_DOWNLOADING ? BSFT_PAGE_DOWNLOADING : BSFT_PAGE_NOT_STARTED;
        }
        default:
            return BSFT_PAGE_BAD_ARGS;
    }
}

// Copies the records at positions from up to but not including to. With from 20 and to 40,
// positions 20 to 39 become rows. Only a loaded list is accepted, and on false the page is
// unchanged.
bool CContactBroadSoftModel::MyCopyList(ContactBroadSoftListData* page, ListItemData* list) {
    if (page == nullptr || list == nullptr || list->status != BSFT_LIST_LOADED) return false;
    const int size = static_cast<int>(list->items.size());
    int from = 0;
    int to = 0;
    if (!CommonAPI_GetFromAndToIndex(&from, &to, page->start, page->count, size)) return false;
    int position = 0;
    ContactBroadSoftItemData row;
    for (const ContactBroadSoftItemBase* item : list->items) {
        if (position >= to) break;
        // Positions count records, not rows, so one that gives no row still uses up its place in
        // the page.
        if (position++ < from) continue;
        if (MyItemToRow(item, row)) page->items.push_back(row);
    }
    // The total is the size of the whole list, not the number of rows copied.
    page->total = size;
    return true;
}

bool CContactBroadSoftModel::MyCopyList(ContactBroadSoftListData* page,
                                        const std::list<std::string>& urls) {
    if (page == nullptr) return false;
    // The guard covers both the rebuild and the copy, because a rebuild by another thread would
    // clear the list being walked. ReCreatAllContactList enters the same lock again, so it has to
    // allow nested entry.
    ORL_BaseHelper::chCriticalSectionGuard guard(m_csLock);
    ReCreatAllContactList(urls);
    const std::list<ContactBroadSoftItemBase*>& merged = m_pAllContactList->items;
    page->total = static_cast<int>(merged.size());
    std::list<ContactBroadSoftItemBase*>::const_iterator it = merged.begin();
    // A start beyond the end leaves no rows, yet the call succeeds and the total is set.
    for (int skip = page->start; skip > 0 && it != merged.end(); --skip) ++it;
    int left = page->count;
    ContactBroadSoftItemData row;
    for (; it != merged.end(); ++it) {
        if (!MyItemToRow(*it, row)) continue;
        page->items.push_back(row);
        // Only records that gave a row count against the limit. With a count of 10 the walk ends
        // after the tenth row; a count of 0 never meets this test, so the rest of the list is
        // copied.
        if (--left == 0) break;
    }
    return true;
}

// Rebuilt only when the lists it is made of changed: the same lists at the
// same versions give the same merge, so the last one stands.
void CContactBroadSoftModel::ReCreatAllContactList(const std::list<std::string>& urls) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_csLock);
    std::vector<std::pair<unsigned long, unsigned long>> from;
    std::vector<ListItemData*> sources;
    for (const std::string& url : urls) {
        // The merged list must not become a source of itself, and covered group records would
        // appear a second time beside the enterprise ones.
        if (url == BSFT_ALL_CONTACT || IsGroupCoveredByEnterprise(url)) continue;
        ListItemData* list = MyFindItemData(url);
        if (list == nullptr) continue;
        from.push_back(std::make_pair(list->serial, list->version));
        sources.push_back(list);
    }
    if (m_bMergedValid && from == m_vecMergedFrom) return;

    std::list<ContactBroadSoftItemBase*>& merged = m_pAllContactList->items;
    // Drops pointers only. The records stay with the lists they came from, so the merge must not
    // outlive them.
    merged.clear();
    for (ListItemData* list : sources) {
        std::list<ContactBroadSoftItemBase*> next;
        // Both inputs have to be in Comp order already. On equal keys mergeList takes from its
        // second argument first, so records of earlier URLs stay ahead: keys b, d merged with a
        // later a, b give a, b of the first list, b of the second, d.
        mergeList(list->items, merged, next);
        merged.swap(next);
    }
    m_pAllContactList->Touch();
    m_vecMergedFrom.swap(from);
    m_bMergedValid = true;
}

}  // namespace NS_DIRECTORY
