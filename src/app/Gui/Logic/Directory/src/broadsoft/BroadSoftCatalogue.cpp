// The custom-directory catalogue: its download, its file and the use list.
#include "BroadSoftCatalogue.h"

#include <pugixml.hpp>
#include <set>

#include "BroadSoftLog.h"
#include "BroadSoftXml.h"
#include "CommonAPI.h"
#include "ContactBroadSoftModel.h"
#include "configParser.h"
#include "orl_misc.h"

namespace NS_DIRECTORY {

namespace {

const int kDefaultUseCount = 5;

void appendName(std::string& joined, const std::string& name) {
    if (!joined.empty()) joined += ',';
    joined += name;
}

}  // namespace

// Works in three steps: join the server's names, fill an empty use list from them, then drop the
// names the server lacks. With A to G on the server and an empty use list, *all becomes
// "A,B,C,D,E,F,G" and the result "A,B,C,D,E".
std::string BsftReconcileUseList(const std::list<std::string>& names, const std::string& use,
                                 std::string* all) {
    std::string full;
    std::string chosen = use;
    int count = 0;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        appendName(full, name);
        // Taken at the moment the fifth name is joined. With three names this point is not
        // reached, and the check after the loop takes the three.
        if (++count == kDefaultUseCount && chosen.empty()) chosen = full;
    }
    if (chosen.empty()) chosen = full;
    if (all != nullptr) *all = full;

    // Only a name the server still lists may stay; a plain text search of the
    // use list in the full list would also accept a part of a longer name.
    const std::set<std::string> known(names.begin(), names.end());
    std::list<std::string> wanted;
    CommonAPI_ParseStringBySeparator(chosen, ',', wanted);
    bool allKnown = true;
    for (const std::string& name : wanted) {
        // An empty part counts as unknown too, so "A,,B" is rebuilt as "A,B".
        if (name.empty() || known.count(name) == 0) allKnown = false;
    }
    if (allKnown) return chosen;

    std::string rebuilt;
    // The outer loop follows the use list, which keeps its order: "C,X,A" against a server with A,
    // B and C gives "C,A". If no name is left, the result is empty.
    for (const std::string& name : wanted) {
        for (const std::string& server : names) {
            if (!name.empty() && server == name) appendName(rebuilt, server);
        }
    }
    return rebuilt;
}

bool CContactBroadSoftModel::MyStartCatalogue() {
    const std::string url = MyCatalogueUrl();
    NS_TA::CNetworkFileAction* action = MyCreateRead(url, FLIGHT_CATALOGUE, nullptr);
    if (action == nullptr) return false;
    // Set before the start, because the callback accepts a catalogue only from the action held
    // here. When MyStart fails it has already destroyed the action, so the pointer is cleared
    // again.
    m_pCatalogue = action;
    m_strCatalogueUrl = url;
    if (MyStart(action)) return true;
    m_pCatalogue = nullptr;
    return false;
}

bool CContactBroadSoftModel::MyLoadCustomListFromFile(std::list<std::string>& names,
                                                      const std::string& path) {
    if (path.empty() || !ORL_MiscHelper::pathFileExist(path.c_str())) return false;
    std::string text;
    if (!BsftReadFile(path, text)) return false;
    return MyLoadCustomListFromBuffer(names, text.data(), text.size());
}

// Appends to names without clearing it. A document without the CustomContact root is a failure,
// while a root with no named directory succeeds and adds nothing.
bool CContactBroadSoftModel::MyLoadCustomListFromBuffer(std::list<std::string>& names,
                                                        const char* data, size_t size) {
    pugi::xml_document doc;
    if (data == nullptr || !BsftParseXml(doc, data, size)) return false;
    pugi::xml_node root = doc.child("CustomContact");
    if (!root) return false;
    for (pugi::xml_node dir = root.child("directory"); dir; dir = dir.next_sibling("directory")) {
        const std::string name = dir.child("name").child_value();
        if (!name.empty()) names.push_back(name);
    }
    return true;
}

// Status 4 stands for a failed catalogue, with the reason beside it, and 3 for one taken over. A
// failure leaves both stored name lists as they were.
void CContactBroadSoftModel::MyOnCatalogueDone(NS_TA::CNetworkFileAction* action) {
    std::list<std::string> names;
    if (!action->IsOperationSucceed()) {
        const bool refused = action->GetTaskActionErrorType() == NS_TA::TA_HTTP_AUTH_FAILED;
        configParser_SetConfigString("BsftCustomListFailReason",
                                     refused ? "auth error" : "Load Fail");
        configParser_SetConfigInt("BsftCustomListStatus", 4);
    } else if (!MyLoadCustomListFromFile(names, action->GetFilePath())) {
        configParser_SetConfigInt("BsftCustomListStatus", 4);
        configParser_SetConfigString("BsftCustomListFailReason", "Prase Fail");
    } else {
        std::string all;
        // The use list is read now and not when the download started, so a choice saved in between
        // counts.
        const std::string use =
            BsftReconcileUseList(names, configParser_GetConfigString("BsftCustomListUse"), &all);
        configParser_SetConfigString("BsftCustomListAll", all);
        configParser_SetConfigString("BsftCustomListUse", use);
        configParser_SetConfigInt("BsftCustomListStatus", 3);
        configParser_SetConfigString("BsftCustomListFailReason", "");
        // Uses the URL the download was started with, so the entries belong to the server that
        // sent the names.
        MyInsertCustomConfig(m_strCatalogueUrl, use);
    }
    Update();
}

}  // namespace NS_DIRECTORY
