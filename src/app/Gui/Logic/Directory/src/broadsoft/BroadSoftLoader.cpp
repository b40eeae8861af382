// Handing a downloaded page to its parser, and asking for the next page.
#include <cstring>
#include <pugixml.hpp>

#include "BroadSoftLog.h"
#include "BroadSoftUrl.h"
#include "BroadSoftXml.h"
#include "ContactBroadSoftModel.h"
#include "orl_misc.h"

namespace NS_DIRECTORY {

// Turns a downloaded page into list records and keeps a directory's download going until it is
// complete. A page from a file is read, parsed by MyParsePage and followed by MyRequestNextPage,
// while a page from a buffer is only parsed. MyParsePage picks the parser by root element and
// passes the counts on in PageInfo, from which the next request is worked out. The list of the URL
// has to exist beforehand, since parsers append to it.
bool CContactBroadSoftModel::MyLoadDataFromFile(const std::string& url, const std::string& path) {
    if (path.empty() || !ORL_MiscHelper::pathFileExist(path.c_str())) return false;
    ListItemData* list = MyFindItemData(url);
    if (list == nullptr) return false;
    std::string text;
    if (!BsftReadFile(path, text)) return false;
    PageInfo info;
    if (!MyParsePage(url, text.data(), text.size(), &info)) return false;
    MyRequestNextPage(url, list, info);
    return true;
}

bool CContactBroadSoftModel::MyLoadDataFromBuffer(const std::string& url, const char* data,
                                                  size_t size) {
    // The counts are needed by the parser but dropped afterwards, so no further page is asked for.
    PageInfo info;
    return MyParsePage(url, data, size, &info);
}

bool CContactBroadSoftModel::MyParsePage(const std::string& url, const char* data, size_t size,
                                         PageInfo* info) {
    ListItemData* list = MyFindItemData(url);
    // The merged list is refused because it is built from the other lists and takes no records of
    // its own.
    if (list == nullptr || list == m_pAllContactList || data == nullptr) return false;
    pugi::xml_document doc;
    if (!BsftParseXml(doc, data, size)) return false;

    const size_t before = list->items.size();
    pugi::xml_node root;
    bool parsed = false;
    // The first element with a known name becomes the root and ends the loop; other nodes before
    // it are passed over.
    for (pugi::xml_node node = doc.first_child(); node && !root; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        const char* name = node.name();
        if (std::strcmp(name, "Group") == 0) {
            root = node;
            parsed = MyLoadGroupXml(url, root);
        } else if (std::strcmp(name, "Personal") == 0) {
            root = node;
            parsed = MyLoadPersonalXml(url, root);
        } else if (std::strcmp(name, "Enterprise") == 0) {
            root = node;
            parsed = MyLoadEnterpriseXml(url, root);
        } else if (std::strcmp(name, "GroupCommon") == 0 ||
                   std::strcmp(name, "EnterpriseCommon") == 0) {
            root = node;
            parsed = MyLoadCommonXml(url, root);
        } else if (std::strcmp(name, "Directory") == 0) {
            root = node;
            parsed = MyLoadCustomXml(url, root);
        }
    }
    if (!root) return false;

    // Measured by the growth of the list, so entries that were not added do not count as progress.
    info->added = list->items.size() - before;
    if (pugi::xml_node number = root.child("numberOfRecords")) {
        info->numberText = number.child_value();
        list->numberOfRecords = BsftLeadingInt(info->numberText);
    }
    if (pugi::xml_node total = root.child("totalAvailableRecords")) {
        info->totalText = total.child_value();
        list->totalAvailableRecords = BsftLeadingInt(info->totalText);
    }
    return parsed;
}

// The chain of page requests ends when the directory is complete, when a
// page brought no record (a server whose total stays above what it delivers
// would otherwise be asked for ever), or when the list is full.
void CContactBroadSoftModel::MyRequestNextPage(const std::string& url, ListItemData* list,
                                               const PageInfo& info) {
    if (info.numberText.empty() || info.totalText.empty()) return;
    // Equal texts, such as 50 and 50, mean that one page held the whole directory.
    if (info.numberText == info.totalText) return;
    const size_t held = list->items.size();
    // The test for zero or less comes first because a negative total cast to size_t would turn
    // into a huge number.
    if (list->totalAvailableRecords <= 0 ||
        held >= static_cast<size_t>(list->totalAvailableRecords)) {
        return;
    }
    if (info.added == 0) {
        BSFT_LOG_WARN("BroadSoft: a page of [%s] brought no record, no further page asked\n",
                      url.c_str());
        return;
    }
    if (held >= BSFT_MAX_LIST_ENTRIES) {
        BSFT_LOG_WARN("BroadSoft: [%s] holds %d records, the most a list keeps; %d offered\n",
                      url.c_str(), BSFT_MAX_LIST_ENTRIES, list->totalAvailableRecords);
        return;
    }
    const int size =
        list->numberOfRecords > 0 ? list->numberOfRecords : static_cast<int>(info.added);
    std::string next = url;
    // Record positions start at 1. With 100 records held, a page size of 100 and a total of 250,
    // this asks for start 101 and results 100, and after that page for start 201.
    AddUrlParameter(next, "start", std::to_string(held + 1), false, true);
    AddUrlParameter(next, "results", std::to_string(size), false, true);
    list->status = BSFT_LIST_WANTED;
    MyExecDownload(next, true, false);
}

}  // namespace NS_DIRECTORY
