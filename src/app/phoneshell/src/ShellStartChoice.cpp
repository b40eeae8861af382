// What the phone does once it is up: the factory test for a unit that still
// has the placeholder MAC, else zero-touch provisioning or hot desking.
#include <cstdio>
#include <cstring>

#include "FeatureLibraries.h"
#include "HotDesking.h"
#include "PhoneShell.h"
#include "ShellLog.h"
#include "TestMode.h"
#include "configParser.h"
#include "devNetwork.h"
#include "inputHook.h"

#ifndef PHONESHELL_FACTORY_MAC
// A build can define another placeholder; it must use dashes, as the address is compared in that
// form.
#define PHONESHELL_FACTORY_MAC "00-00-00-00-00-00"
#endif

namespace {
const int kHotDeskingKey = 0x30;
}

const char* PhoneShellFactoryMac() { return PHONESHELL_FACTORY_MAC; }

void PhoneShellStartChoice() {
    if (netGetMACText('-', 0) == PhoneShellFactoryMac()) {
        TestMode_TestBegin();
        return;
    }
    // Either setting is enough. Hot desking gets its turn only if RedirectEnable is not 1 and
    // ForbidZeroSwitch is not 0.
    if (configParser_GetConfigInt("RedirectEnable") == 1 ||
        configParser_GetConfigInt("ForbidZeroSwitch") == 0) {
        zero_Enter(true);
        return;
    }
    if (hotDesking_Init() == 0) {
        // Cleared before the key is sent, so that whoever handles the key already sees the flag.
        g_bAfterInit = false;
        inputHook_SendKey(kHotDeskingKey, true);
    }
}

void PhoneShellApplyLogLevel(int argc, char** argv) {
    run_cmd_options options;
    std::memset(&options, 0, sizeof(options));
    run_cmd_parse(&options, argc, argv, 0);
    run_cmd_log_apply(&options);
    if (options.log_option != 0) return;
    // Static because the options keep only a pointer to the text. A level of 6 gives "ANY =6".
    static char spec[32];
    std::memset(spec, 0, sizeof(spec));
    snprintf(spec, sizeof(spec), "ANY =%d", configParser_GetConfigInt("ServerLogLevel"));
    options.log_spec = spec;
    run_cmd_log_apply(&options);
}
