/*
 * Turns the agent events of the server into one ACD_STATUS_SYNC message carrying the account, a
 * state number and a reason text. The element name alone selects the state; a logged-on event
 * takes another route and ends in ACD_ProcessAfterLogin. Unknown names are refused without a
 * message.
 */
#include "CallCenter.h"
#include "SundryFeatureSync.h"
#include "SyncProcess.h"
#include "orl_msg.h"

namespace NS_SUNDRY {

namespace {

enum AgentState { kLoggedOff = 0, kReady = 1, kNotReady = 2, kWrapUp = 3 };

std::string NotReadyReason(pugi::xml_node node) {
    // A missing link gives a null node whose child is null again, so a broken path ends in ""
    // without a check at each step.
    pugi::xml_node reason = node.child("extensions")
                                .child("privateData")
                                .child("private")
                                .child("pri:AgentNotReadyReasonValue");
    return reason ? reason.text().get() : "";
}

}  // namespace

// Leaves the document empty but reports success, so GetXmlSyncData gives the bare declaration for
// this class, not "".
bool CSyncAcdProcess::AddSyncDataToXml(pugi::xml_document& doc) const { return true; }

bool CSyncAcdProcess::ProcessXmlInfo(pugi::xml_node node, int accountId) {
    if (!node) return false;
    std::string name = node.name();
    if (name.empty()) return false;
    int state;
    std::string reason;
    if (name == "AgentLoggedOnEvent") {
        return ACD_ProcessAfterLogin();
    } else if (name == "AgentReadyEvent") {
        state = kReady;
    } else if (name == "AgentNotReadyEvent") {
        state = kNotReady;
        reason = NotReadyReason(node);
    } else if (name == "AgentLoggedOffEvent") {
        state = kLoggedOff;
    } else if (name == "AgentWorkingAfterCallEvent") {
        state = kWrapUp;
        reason = "Wrap Up";
    } else {
        return false;
    }
    // The size counts the terminating NUL: "Wrap Up" is sent as 8 bytes, an empty reason as 1.
    return OrlMsgHandler_NotifyAppEx(false, ACD_STATUS_SYNC, static_cast<WPARAM>(accountId), state,
                                     static_cast<int>(reason.size() + 1), reason.c_str());
}

}  // namespace NS_SUNDRY
