/*
 * Translates between the forward settings of the phone and their CSTA form, in both directions. A
 * request reads the stored data of one forward kind and writes it as a SetForwarding element. An
 * event is checked step by step, permission first, then status, type and target, and reaches
 * fwd_SyncForwardData only when all of them pass. Both directions share the kind in
 * m_nForwardType, which an event overwrites with its own.
 */
#include <cstdio>

#include "DivertApi.h"
#include "FeatureLog.h"
#include "SyncProcess.h"
#include "SyncText.h"

namespace NS_SUNDRY {

namespace {
// Rings passed for the kinds that do not use a ring count.
const int kDefaultRings = 5;
}  // namespace

CSyncForwardProcess::CSyncForwardProcess(unsigned forwardType) : m_nForwardType(forwardType) {}

void CSyncForwardProcess::SetForwardType(unsigned forwardType) { m_nForwardType = forwardType; }

unsigned CSyncForwardProcess::GetForwardType() const { return m_nForwardType; }

bool CSyncForwardProcess::MyIsForwardForbidden() const { return fwd_IsForwadActive() == 0; }

// Serves both directions: requests write this text and MyGetForwardTypeFromXml compares against
// it, so a changed spelling affects sending and receiving alike.
std::string CSyncForwardProcess::MyGetForwardTypeByEnum(unsigned t) const {
    switch (t) {
        case 1:
            return "forwardImmediate";
        case 2:
            return "forwardBusy";
        case 4:
            return "forwardNoAns";
        default:
            return "";
    }
}

bool CSyncForwardProcess::AddSyncDataToXml(pugi::xml_document& doc) const {
    pugi::xml_node root = doc.append_child("SetForwarding");
    if (!root) return false;
    root.append_attribute("xmlns") = kCstaNamespace;
    const FWDElem* elem = fwd_GetFWDElemData(
        m_nAccountId, static_cast<ForwardType>(TransForwardType(m_nForwardType)));
    // The root element is already in the document here; GetXmlSyncData discards the whole document
    // when false comes back, so no partial request leaves.
    if (elem == nullptr) {
        app_log(kSundryModule, 4, "FeatureSync: Error! Can't get FWD Data !\n");
        return false;
    }
    // A control character makes the body ill-formed XML, which the server
    // refuses while the phone would believe it synchronised.
    for (unsigned char c : elem->m_strTarget) {
        // The bytes are compared as unsigned, so those from 0x80 up pass and are not taken for
        // negative values below 0x20. Tabs and line breaks are refused too.
        if (c < 0x20 || c == 0x7F) {
            app_log(kSundryModule, 4,
                    "FeatureSync: forward target [%s] with control characters refused\n",
                    BoundedForLog(elem->m_strTarget).c_str());
            return false;
        }
    }
    pugi::xml_node type = root.append_child("forwardingType");
    std::string typeText = MyGetForwardTypeByEnum(m_nForwardType);
    // For a kind other than 1, 2 or 4 the element stays in the request without text.
    if (!typeText.empty()) type.text().set(typeText.c_str());
    root.append_child("activateForward").text().set(elem->m_iEnabled != 0 ? "true" : "false");
    pugi::xml_node target = root.append_child("forwardDN");
    if (!elem->m_strTarget.empty()) target.text().set(elem->m_strTarget.c_str());
    if (m_nForwardType == 4) {
        char rings[16];
        // 16 bytes hold any 32-bit int: "-2147483648" needs 11 characters and the NUL.
        snprintf(rings, sizeof(rings), "%d", elem->m_iRingTimes);
        root.append_child("ringCount").text().set(rings);
    }
    return true;
}

bool CSyncForwardProcess::MyGetForwardStatusFromXml(pugi::xml_node node, bool* on) const {
    if (!node || on == nullptr) return false;
    return ParseCstaBoolean(GetChildElementContent(node, "forwardStatus"), on);
}

bool CSyncForwardProcess::MyGetForwardTypeFromXml(pugi::xml_node node, unsigned* t) const {
    if (!node || t == nullptr) return false;
    std::string text = GetChildElementContent(node, "forwardingType");
    // The match is exact, letter case included: "forwardNoAns" fails for 1 and 2 and stores 4. An
    // empty or missing type matches none of the three, and *t is then left alone.
    for (unsigned candidate : {1u, 2u, 4u}) {
        if (text == MyGetForwardTypeByEnum(candidate)) {
            *t = candidate;
            return true;
        }
    }
    return false;
}

// Reports success for any valid node and pointer; a ringCount that is missing or has no leading
// number stores 0.
bool CSyncForwardProcess::MyGetForwardTimeFromXml(pugi::xml_node node, int* rings) const {
    if (!node || rings == nullptr) return false;
    *rings = ParseLeadingInt(GetChildElementContent(node, "ringCount"));
    return true;
}

bool CSyncForwardProcess::ProcessXmlInfo(pugi::xml_node node, int accountId) {
    if (!node) return false;
    if (MyIsForwardForbidden()) {
        app_log(kSundryModule, 6, "[ForwardSync] Ignore forward sync when forbidden!\n");
        return false;
    }
    bool on = false;
    if (!MyGetForwardStatusFromXml(node, &on)) {
        app_log(kSundryModule, 4, "[ForwardSync] Failed to get forward status.\n");
        return false;
    }
    unsigned type = 0;
    if (!MyGetForwardTypeFromXml(node, &type)) {
        app_log(kSundryModule, 4, "[ForwardSync] Failed to get forward type.\n");
        return false;
    }
    // Replaces the kind given at construction, and does so before the target is checked, so the
    // object keeps the event's kind even when the event is then refused.
    SetForwardType(type);
    std::string target = GetChildElementContent(node, "forwardTo");
    // Only switching on needs a number; an event that switches the forward off may come without
    // one.
    if (on && target.empty()) {
        app_log(kSundryModule, 4, "[ForwardSync] Unexpected empty number.\n");
        return false;
    }
    int rings = kDefaultRings;
    // A no-answer event with ringCount "20" passes 20 on, while kinds 1 and 2 pass 5.
    if (type == 4) MyGetForwardTimeFromXml(node, &rings);
    fwd_SyncForwardData(accountId, static_cast<ForwardType>(TransForwardType(type)), on ? 1 : 0,
                        target, rings);
    return true;
}

}  // namespace NS_SUNDRY
