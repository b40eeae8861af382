// The shared call log of the UI stand-in.
#pragma once
#include <string>

namespace uiinternal {
void record(const std::string& call);
void resetIdleScreen();
void resetUIManager();
void resetTestMode();
void resetActionUrl();
void resetFeatures();
void resetShellServices();
}  // namespace uiinternal
