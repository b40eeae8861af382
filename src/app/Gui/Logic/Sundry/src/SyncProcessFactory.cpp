/*
 * Chooses the processor class, by number for outgoing requests and by element name for incoming
 * events. The caller owns the object and hands it back through Destruct; unknown kinds and names
 * give null.
 */
#include "SyncProcess.h"

namespace NS_SUNDRY {

namespace {
// ProcessXmlInfo of CSyncAcdProcess tests the same names; one added only here would get a
// processor that refuses it.
const char* const kAcdEventNames[] = {"AgentLoggedOnEvent", "AgentReadyEvent", "AgentNotReadyEvent",
                                      "AgentLoggedOffEvent", "AgentWorkingAfterCallEvent"};
}  // namespace

CSyncProcessBase* CSyncProcessFactory::ConstructByEume(int kind, void* data) {
    switch (kind) {
        case 1:
            return new CSyncDndProcess();
        case 5: {
            unsigned type = data == nullptr ? 1u : static_cast<unsigned>(*static_cast<int*>(data));
            return new CSyncForwardProcess(type);
        }
        default:
            return nullptr;
    }
}

CSyncProcessBase* CSyncProcessFactory::ConstructByString(const std::string& name) {
    if (name.empty()) return nullptr;
    if (name == "DoNotDisturbEvent") return new CSyncDndProcess();
    // The 1 is provisional: ProcessXmlInfo sets the kind found in the event.
    if (name == "ForwardingEvent") return new CSyncForwardProcess(1);
    if (MyIsAcdNodeName(name)) return new CSyncAcdProcess();
    return nullptr;
}

bool CSyncProcessFactory::MyIsAcdNodeName(const std::string& name) {
    for (const char* acd : kAcdEventNames) {
        if (name == acd) return true;
    }
    return false;
}

// Null is allowed, and the virtual base destructor makes the delete right for each derived class.
void CSyncProcessFactory::Destruct(CSyncProcessBase* p) { delete p; }

}  // namespace NS_SUNDRY
