/*
 * Builds the do-not-disturb request from the phone's own setting and applies the server's event to
 * that setting. The forbidden check covers the incoming direction only.
 */
#include "DivertApi.h"
#include "FeatureLog.h"
#include "SyncProcess.h"
#include "SyncText.h"

namespace NS_SUNDRY {

bool CSyncDndProcess::isDndForbidden() const { return dnd_IsDNDActive() == 0; }

bool CSyncDndProcess::AddSyncDataToXml(pugi::xml_document& doc) const {
    pugi::xml_node root = doc.prepend_child("SetDoNotDisturb");
    if (!root) return false;
    root.append_attribute("xmlns") = kCstaNamespace;
    pugi::xml_node on = root.prepend_child("doNotDisturbOn");
    // Reads the account that GetXmlSyncData stored just before this call.
    on.text().set(dnd_IsDNDOn(m_nAccountId) != 0 ? "true" : "false");
    return true;
}

bool CSyncDndProcess::ProcessXmlInfo(pugi::xml_node node, int accountId) {
    if (!node) return false;
    if (isDndForbidden()) {
        app_log(kSundryModule, 6, "[DNDSync] Ignore dnd sync when forbidden!\n");
        return false;
    }
    bool on = false;
    // A missing element reads as "", which is neither "true" nor "false", so the event is refused
    // and the setting stays as it was.
    if (!ParseCstaBoolean(GetChildElementContent(node, "doNotDisturbOn"), &on)) return false;
    dnd_SyncDNDData(accountId, on ? 1 : 0);
    return true;
}

}  // namespace NS_SUNDRY
