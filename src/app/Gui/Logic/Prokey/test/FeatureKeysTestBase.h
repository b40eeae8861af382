// Feature and call action keys loaded from a line-key file.
#pragma once
#include "CallKeysTestBase.h"
#include "ProkeyCallActionKeys.h"
#include "ProkeyFeatureKeys.h"

// Gives the feature key tests two views of the recorded key UI calls, the lights and the refreshed
// labels, as string lists that one expectation can compare.
class FeatureKeysTest : public CallKeysTest {
protected:
    // Calls other than the two light calls are skipped. Colour 1, flash 2, parameter 2 reads
    // "1/2/2".
    static std::vector<std::string> LightCalls() {
        std::vector<std::string> out;
        for (const keyuitest::Call& call : keyuitest::calls()) {
            if (call.fn == "TurnOffLight") out.push_back("off");
            if (call.fn == "TurnOnLight")
                out.push_back(std::to_string(call.colour) + "/" + std::to_string(call.flash) + "/" +
                              std::to_string(call.param));
        }
        return out;
    }
    static std::vector<std::string> RefreshLabels() {
        std::vector<std::string> out;
        for (const keyuitest::Call& call : keyuitest::calls("RefreshProkey"))
            out.push_back(static_cast<const char*>(call.record.strLabel));
        return out;
    }
};
