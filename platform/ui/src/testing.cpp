#include "ui_record.h"
#include "ui_testing.h"

void uitest::reset() {
    uiinternal::resetIdleScreen();
    uiinternal::resetUIManager();
    uiinternal::resetTestMode();
    uiinternal::resetActionUrl();
    uiinternal::resetFeatures();
    uiinternal::resetShellServices();
    uiinternal::resetPages();
}
