// The key library's light refreshes as the key UI sees them, for the
// libraries that ask for them (forward and DND, Sundry): a line-key file with
// a DND key, a forward key and the line keys of accounts 0 and 3 loaded into
// the real key manager, and what the key UI was then asked about those keys.
// The test executable links the key library and keyui.
#pragma once
#include <string>
#include <vector>

#include "PhoneTempRoot.h"
#include "ProkeyManager.h"
#include "keyui_testing.h"

namespace prokeytest {

// Places of the keys in the line-key file.
enum { kDndPlace = 0, kForwardPlace = 1, kLine0Place = 2, kLine3Place = 3 };

// Writes the file under the test's root, loads it and forgets what the
// loading showed.
inline bool loadLightKeys(const PhoneTempRoot& root) {
    const bool written =
        root.writeFile("/config/data/linekey.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prokey>\n"
                       "\t<item type=\"5\"/>\n\t<item type=\"2\"/>\n"
                       "\t<item type=\"15\"><itemdata line=\"0\"/></item>\n"
                       "\t<item type=\"15\"><itemdata line=\"3\"/></item>\n</prokey>\n");
    if (!written) return false;
    GetProkeyManagerInstance()->RefeshProkeyCache(PMT_LINE_KEY, -1);
    keyuitest::clear();
    return true;
}

// One entry per refresh since the last keyuitest::clear(), in order:
// "DND light on", "DND light off", "FWD light on", "FWD light off" (a light
// refresh turns the key off first, then on when lit), and "line <account>
// status <n>" for each line key relabelled.
inline std::vector<std::string> refreshes() {
    std::vector<std::string> out;
    for (const keyuitest::Call& call : keyuitest::calls()) {
        const bool feature = call.keyIndex == kDndPlace || call.keyIndex == kForwardPlace;
        const std::string off =
            std::string(call.keyIndex == kDndPlace ? "DND" : "FWD") + " light off";
        if (call.fn == "TurnOffLight" && feature) {
            out.push_back(off);
        } else if (call.fn == "TurnOnLight" && feature) {
            if (!out.empty() && out.back() == off)
                out.back().replace(out.back().size() - 3, 3, "on");
            else
                out.push_back(off.substr(0, off.size() - 3) + "on without off");
        } else if (call.fn == "RefreshProkey" &&
                   (call.keyIndex == kLine0Place || call.keyIndex == kLine3Place)) {
            out.push_back(std::string("line ") + (call.keyIndex == kLine0Place ? "0" : "3") +
                          " status " + std::to_string(call.record.iStatus));
        }
    }
    return out;
}

// The refreshes of one kind only ("DND", "FWD" or "line").
inline std::vector<std::string> refreshes(const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& entry : refreshes())
        if (entry.compare(0, kind.size(), kind) == 0) out.push_back(entry);
    return out;
}

}  // namespace prokeytest
