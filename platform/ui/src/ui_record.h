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
void resetPages();
// Records "<function>(<args>)" and gives the answer scripted for the
// function (true unless a test set another).
bool pageAnswer(const char* function, const std::string& args);
}  // namespace uiinternal
