// The cached lists of the model: records in, lists out.
#include <algorithm>
#include <atomic>

#include "BroadSoftLog.h"
#include "ContactBSTSearchHelper.h"
#include "ContactBroadSoftModel.h"

namespace NS_DIRECTORY {

namespace {
// Starts at 1 because MyCreateRead records serial 0 for a request that belongs to no list.
std::atomic<unsigned long> g_nextListSerial(1);
}  // namespace

// The serial is drawn once per object. A list made anew under the same URL gets another one, which
// is how MyOnPageDone tells that a page was asked for by its predecessor.
CContactBroadSoftModel::ListItemData::ListItemData()
    : status(BSFT_LIST_NEW),
      totalAvailableRecords(0),
      numberOfRecords(0),
      serial(g_nextListSerial++),
      version(0),
      epoch(0) {
    Reset();
}

// Drops the pointers without deleting the records, so a list that owns records must have them
// freed first, as MyForgetRecords does. Serial and epoch are not set back here.
void CContactBroadSoftModel::ListItemData::Reset() {
    totalAvailableRecords = 0;
    numberOfRecords = 0;
    items.clear();
    status = BSFT_LIST_NEW;
    Touch();
}

// Looks the key up as it stands and does not create a list; nullptr for an unknown URL.
CContactBroadSoftModel::ListItemData* CContactBroadSoftModel::MyFindItemData(
    const std::string& url) {
    UrlListMap::iterator it = m_mapUrlList.find(url);
    return it != m_mapUrlList.end() ? it->second : nullptr;
}

// Stores a copy that the list owns and returns its zero-based position. Gives -1 for an empty or
// unknown URL, for the merged list, which must not own records, and for a full list.
template <class Record>
int CContactBroadSoftModel::MyAddItem(const std::string& url, const Record& item) {
    if (url.empty()) return -1;
    ListItemData* list = MyFindItemData(url);
    if (list == nullptr || list == m_pAllContactList) return -1;
    // Checked before the copy is made, so a refused record leaves nothing to free.
    if (list->items.size() >= BSFT_MAX_LIST_ENTRIES) return -1;
    Record* copy = new Record();
    *copy = item;
    list->items.push_back(copy);
    list->Touch();
    return static_cast<int>(list->items.size()) - 1;
}

int CContactBroadSoftModel::MyAddGroupItem(const std::string& url,
                                           const ContactBroadSoftGroup& item) {
    return MyAddItem(url, item);
}

int CContactBroadSoftModel::MyAddPersonalItem(const std::string& url,
                                              const ContactBroadSoftPersonal& item) {
    return MyAddItem(url, item);
}

int CContactBroadSoftModel::MyAddCommonItem(const std::string& url,
                                            const ContactBroadSoftCommon& item) {
    return MyAddItem(url, item);
}

int CContactBroadSoftModel::MyAddEnterpriseItem(const std::string& url,
                                                const ContactBroadSoftEnterprise& item) {
    return MyAddItem(url, item);
}

int CContactBroadSoftModel::MyAddCustomItem(const std::string& url,
                                            const ContactBroadSoftCustom& item) {
    return MyAddItem(url, item);
}

// The merged list points into the other lists: whenever records go, it is
// emptied at once, so that nothing can read a freed record through it before
// its next rebuild.
void CContactBroadSoftModel::MyDropMerged() {
    m_pAllContactList->items.clear();
    m_pAllContactList->Touch();
    m_bMergedValid = false;
}

// A helper attached twice is kept once, so it is told once when records go and a single detach
// removes it.
void CContactBroadSoftModel::MyAttachSearcher(CContactBSTSearchHelper* helper) {
    if (std::find(m_vecAttachedSearchers.begin(), m_vecAttachedSearchers.end(), helper) ==
        m_vecAttachedSearchers.end()) {
        m_vecAttachedSearchers.push_back(helper);
    }
}

// Does nothing for a helper that is not attached: remove then returns the end and the erased range
// is empty.
void CContactBroadSoftModel::MyDetachSearcher(CContactBSTSearchHelper* helper) {
    m_vecAttachedSearchers.erase(
        std::remove(m_vecAttachedSearchers.begin(), m_vecAttachedSearchers.end(), helper),
        m_vecAttachedSearchers.end());
}

// Hands out the first half of each pair, the serials of the lists the merged list was built from;
// *out is emptied first.
void CContactBroadSoftModel::GetMergedSerials(std::vector<unsigned long>* out) const {
    out->clear();
    for (const std::pair<unsigned long, unsigned long>& from : m_vecMergedFrom) {
        out->push_back(from.first);
    }
}

// A helper that copies its rows lets go of the model meanwhile: the walk
// goes over the helpers as they were.
void CContactBroadSoftModel::MyRecordsGoing(const ListItemData* list) {
    if (m_vecAttachedSearchers.empty() || list->items.empty()) return;
    const std::vector<CContactBSTSearchHelper*> helpers = m_vecAttachedSearchers;
    // Has to run before the records are deleted, so that a helper can still copy its rows from
    // them.
    for (CContactBSTSearchHelper* helper : helpers) helper->OnRecordsGoing(list->serial);
}

// Empties a list but keeps it in the map with its serial and status. The helpers are told first,
// then the records are freed, then the merged list lets go of them. It takes no lock itself;
// MyExecDownload holds m_csLock around the call.
void CContactBroadSoftModel::MyForgetRecords(ListItemData* list) {
    if (list->items.empty()) return;
    MyRecordsGoing(list);
    for (ContactBroadSoftItemBase* item : list->items) delete item;
    list->items.clear();
    list->Touch();
    MyDropMerged();
}

// Frees the list object as well. The caller must take its entry out of the map and call
// MyDropMerged, as both would otherwise still point to freed memory.
void CContactBroadSoftModel::MyDeleteList(ListItemData* list) {
    MyRecordsGoing(list);
    for (ContactBroadSoftItemBase* item : list->items) delete item;
    list->items.clear();
    delete list;
}

bool CContactBroadSoftModel::MyRemoveListByUrl(const std::string& url) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_csLock);
    UrlListMap::iterator it = m_mapUrlList.find(url);
    // The merged list is refused because m_pAllContactList has to stay valid for the life of the
    // model's other methods.
    if (it == m_mapUrlList.end() || it->second == m_pAllContactList) return false;
    MyDeleteList(it->second);
    m_mapUrlList.erase(it);
    MyDropMerged();
    return true;
}

// Finds the record by its address and deletes it; item must not be used after true. On false
// nothing was deleted.
bool CContactBroadSoftModel::MyEraseRecord(const std::string& url, ContactBroadSoftItemBase* item) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_csLock);
    ListItemData* list = MyFindItemData(url);
    if (list == nullptr || list == m_pAllContactList || item == nullptr) return false;
    for (std::list<ContactBroadSoftItemBase*>::iterator it = list->items.begin();
         it != list->items.end(); ++it) {
        if (*it != item) continue;
        // The helpers are told with the serial of the whole list, even though a single record
        // goes.
        MyRecordsGoing(list);
        list->items.erase(it);
        list->Touch();
        // The merged list loses just this pointer and keeps the rest, so it need not be rebuilt.
        // Both lists let go of the record before it is deleted.
        m_pAllContactList->items.remove(item);
        m_pAllContactList->Touch();
        delete item;
        return true;
    }
    return false;
}

// With keepConfigured, lists whose key is a URL in the configured table survive; without it, the
// lists are deleted except the merged one, which is emptied and keeps its place in the map.
bool CContactBroadSoftModel::MyClearMap(bool keepConfigured) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_csLock);
    bool dropped = false;
    for (UrlListMap::iterator it = m_mapUrlList.begin(); it != m_mapUrlList.end();) {
        if (keepConfigured && IsItemConfigured(it->first)) {
            ++it;
        } else if (it->second == m_pAllContactList) {
            MyDropMerged();
            ++it;
        } else {
            MyDeleteList(it->second);
            // erase returns the next position; the old iterator is no longer valid.
            it = m_mapUrlList.erase(it);
            dropped = true;
        }
    }
    // Needed although the loop may have emptied the merged list: when its own key is configured
    // the first branch passes it over, and it would still point to the records just freed.
    if (dropped) MyDropMerged();
    return true;
}

}  // namespace NS_DIRECTORY
