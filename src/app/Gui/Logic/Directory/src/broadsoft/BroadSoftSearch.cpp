// Server searches (the criteria as XSI query parameters) and the entry points
// of the local search.
#include "BroadSoftLog.h"
#include "CommonAPI.h"
#include "ContactBSTSearchHelper.h"
#include "ContactBroadSoftModel.h"

namespace NS_DIRECTORY {

namespace {

// One criterion: stars around the value, and "/i" (case-insensitive) after.
void addCriterion(std::string& url, const char* key, const std::string& value, bool starred,
                  bool anyCase) {
    // An empty value leaves the URL untouched, which is what lets PreSearchProcess notice that no
    // criterion was added.
    if (value.empty()) return;
    CContactBroadSoftModel::AddUrlParameter(url, key, CommonAPI_PercentEncode(value), starred,
                                            !anyCase);
}

}  // namespace

// On entry url is the directory's own URL and must belong to a known list other than the
// all-contacts one; on success it becomes the search URL. Every refusal leaves it as it was. A
// list that has not finished loading is accepted, only a failed one is not.
bool CContactBroadSoftModel::PreSearchProcess(std::string& url,
                                              const ContactBroadSoftItemData& criteria) {
    const ListItemData* list = MyFindItemData(url);
    if (list == nullptr || list == m_pAllContactList || list->status == BSFT_LIST_FAILED) {
        return false;
    }
    // Works on a copy because criteria is const. A name of just "," has nothing on either side of
    // the comma and counts as no name, so it cannot pass the checks below by itself.
    ContactBroadSoftItemData filter = criteria;
    if (filter.name == ",") filter.name.clear();
    if (filter.name.empty() && filter.emailAddress.empty() && filter.extension.empty() &&
        filter.number.empty() && filter.mobile.empty() && filter.department.empty()) {
        return false;
    }
    // Here a mobile number, extension, department or e-mail address alone is not enough: a name or
    // number must come with it.
    if ((IsCommonDir(url) || IsPersonal(url)) && filter.name.empty() && filter.number.empty()) {
        return false;
    }
    // For these directories a department or e-mail address alone is refused.
    if (url.find("CustomContact") != std::string::npos && filter.name.empty() &&
        filter.extension.empty() && filter.number.empty() && filter.mobile.empty()) {
        return false;
    }
    // Criteria that add nothing (a Group name without its comma, say) would
    // make the search URL the directory's own and show the whole directory
    // as its result.
    std::string prepared = url;
    AddParameters(prepared, filter);
    if (prepared == url) {
        BSFT_LOG_INFO("BroadSoft: no query for [%s] from these criteria\n", url.c_str());
        return false;
    }
    url.swap(prepared);
    return true;
}

void CContactBroadSoftModel::AddParameters(std::string& url,
                                           const ContactBroadSoftItemData& criteria) {
    // These directories take the name as one parameter, so outer commas are cut: "Smith," is
    // searched as "Smith". The others take two: "Ann,Lee" gives firstName Ann and lastName Lee,
    // and ",Lee" gives lastName only. The split is at the first comma, so any later one stays in
    // the last name, and a name without a comma adds nothing.
    if (IsCommonDir(url) || IsPersonal(url)) {
        addCriterion(url, "name", CommonAPI_TrimString(criteria.name, ",", COMMONAPI_TRIM_BOTH),
                     true, true);
    } else {
        const size_t comma = criteria.name.find(',');
        if (comma != std::string::npos) {
            addCriterion(url, "firstName", criteria.name.substr(0, comma), true, true);
            addCriterion(url, "lastName", criteria.name.substr(comma + 1), true, true);
        }
    }
    addCriterion(url, "number", criteria.number, true, true);
    // Mobile and department get no stars, unlike the other criteria, and department is also the
    // only one that keeps its case.
    addCriterion(url, "mobile", criteria.mobile, false, true);
    addCriterion(url, "extension", criteria.extension, true, true);
    addCriterion(url, "department", criteria.department, false, false);
    addCriterion(url, "emailAddress", criteria.emailAddress, true, true);
    SetSearchCriteriaModeOr(url, false);
}

// The index in the click action selects the configured directory, and an index without an entry is
// refused before anything changes. The current URL is set ahead of the search, so it stays
// switched even when Search returns false.
bool CContactBroadSoftModel::SearchLocal(ContactBroadSoftListData* page,
                                         const std::string& clickAction, const std::string& key) {
    BSFT_LOG_INFO("strClickAction = %s\n", clickAction.c_str());
    const int index = CommonAPI_ParseIdByClickAction(clickAction, BSFT_CLICK_ACTION_ID);
    const BroadSoftConfigItem* entry = GetConfigDataByIndex(index);
    if (entry == nullptr) return false;
    const std::string url = entry->url;
    m_strCurrentUrl = url;
    return Search(page, url, key);
}

// Without a URL or a searcher the page is left untouched; otherwise the result is the searcher's
// own.
bool CContactBroadSoftModel::Search(ContactBroadSoftListData* page, const std::string& url,
                                    const std::string& key) {
    if (url.empty() || m_pSearcher == nullptr) return false;
    return m_pSearcher->Search(page, url, key);
}

}  // namespace NS_DIRECTORY
