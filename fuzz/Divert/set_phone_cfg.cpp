// The forward settings text on arbitrary bytes, phone-wide and per line
// (the first byte chooses), over a started forward library.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "AccountManager.h"
#include "DivertApi.h"
#include "account_testing.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_recording.h"
#include "orl_testing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char root[] = "/tmp/fuzz_set_phone_cfg_XXXXXX";
    if (mkdtemp(root) != nullptr) setenv("PHONE_ROOT", root, 1);
    app_log_set_output(APP_LOG_QUIET);
    orl::setRecording(false);
    orl::bindGuiThread();
    for (int line = 0; line < 6; ++line) {
        acctest::AccountSetup setup;
        setup.id = line;
        setup.user = "10" + std::to_string(line);
        acctest::addAccount(setup);
    }
    configParser_SetConfigString("AlwaysForwardTarget", "8001");
    divert_Init();
    // As in the running phone once the accounts and the sender are up.
    divert_SetServicesUp(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool perLine = (data[0] & 1) != 0;
    if (perLine != (fwd_IsCustomMode() != 0)) {
        configtest::setAndNotify(1, {{"ForwardMode", perLine ? "1" : "0"}});
        orl::pumpUntilIdle();
    }
    // The text as a C string: whatever the bytes, cut at the first NUL.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    fwd_SetPhoneCfg(text.c_str());
    ORL_StringHelper::chReferenceStringT<char> summary;
    fwd_GetFwdInfo(summary, 1);
    orl::pumpUntilIdle();
    return 0;
}
