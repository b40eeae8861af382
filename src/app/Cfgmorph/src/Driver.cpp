// The program's entry: the mode, the gate and the order of the passes.
#include <cstring>

#include "CfgmorphLog.h"
#include "ConversionRecord.h"
#include "orl_misc.h"
#include "orl_registry.h"

namespace {

// The file the phone keeps its user settings in; FixBacklightTime reads the old value here and
// writes the new one back.
const char kUserIni[] = "/config/user/user.ini";

// Runs one step and names it in the log when it failed.
CfgmorphResult runStep(const char* name, CfgmorphResult (*step)()) {
    const CfgmorphResult result = step();
    if (result == CFGMORPH_FAILED) {
        app_log(CFGMORPH_LOG_MODULE, 3, "Step %s failed\n", name);
    }
    return result;
}

}  // namespace

// Gate of the data passes: a missing key falls back to 1, so they run unless the file holds 0. The
// password pass does not ask it.
bool IsSyncFromOldEnabled() {
    return orlGetRegistryInt("/config/version.ini", "SyncConfig", "bEnableFromOld", 1) != 0;
}

// Turns minutes into seconds once: a stored 5 becomes 300, and a missing key reads as 1 and is
// written as 60. The record keeps later runs off, since a new setting of 30 seconds would
// otherwise be taken for minutes and become 1800.
CfgmorphResult FixBacklightTime() {
    const char* name = "FixBacklightTime";
    if (cfgmorph::RecordGet(cfgmorph::kRecordDone, name, 0) != 0) return CFGMORPH_NOTHING;
    // A phone without a user file has no old value to fix.
    if (!ORL_MiscHelper::pathFileExist(kUserIni)) return CFGMORPH_NOTHING;
    // Old files stored minutes; the current form is seconds.
    const int value = orlGetRegistryInt(kUserIni, "Backlight", "nBacklightTime", 1);
    // Values from 60 up are taken as seconds already and left alone; the step is still recorded
    // below.
    if (value <= 59 && !orlSetRegistryInt(kUserIni, "Backlight", "nBacklightTime", value * 60)) {
        app_log(CFGMORPH_LOG_MODULE, 3, "Fail to write [%s]\n", kUserIni);
        return CFGMORPH_FAILED;
    }
    // Recorded after the write, so a failed write leaves the step open for the next run.
    return cfgmorph::RecordSet(cfgmorph::kRecordDone, name, 1) ? CFGMORPH_DONE : CFGMORPH_FAILED;
}

CfgmorphResult ConvertV4XDataToV50() {
    static const struct {
        const char* name;
        CfgmorphResult (*convert)();
    } kConverters[] = {
        {"ContactV4XToV50", ContactV4XToV50},     {"DialPlanV4XToV50", DialPlanV4XToV50},
        {"DialNowV4XToV50", DialNowV4XToV50},     {"ProkeyV4XToV50", ProkeyV4XToV50},
        {"DoorPhoneV4XToV50", DoorPhoneV4XToV50}, {"RemoteBookV4XToV50", RemoteBookV4XToV50},
    };
    CfgmorphResult result = CFGMORPH_NOTHING;
    for (const auto& converter : kConverters) {
        // A failed converter does not stop the later ones; its failure is carried on in result.
        result = CfgmorphWorse(result, runStep(converter.name, converter.convert));
    }
    return result;
}

int CfgmorphMain(int argc, char** argv) {
    if (argc < 2 || !argv[1]) {
        app_log(CFGMORPH_LOG_MODULE, 6, "Usage: \n#%s [all|dev|pwd]\n",
                argc > 0 && argv[0] ? argv[0] : "Cfgmorph");
        // A missing mode counts as success. So does an unknown one, which matches no pass below.
        return 0;
    }
    const char* mode = argv[1];
    const bool all = std::strcmp(mode, "all") == 0;
    const bool data = all || std::strcmp(mode, "dev") == 0;
    const bool passwords = all || std::strcmp(mode, "pwd") == 0;
    CfgmorphResult result = CFGMORPH_NOTHING;
    if (data && IsSyncFromOldEnabled()) {
        result = CfgmorphWorse(result, runStep("FixBacklightTime", FixBacklightTime));
        result = CfgmorphWorse(result, runStep("SyncConfigByTable", SyncConfigByTable));
        // Not wrapped in runStep, since the converters are already named one by one in the log.
        result = CfgmorphWorse(result, ConvertV4XDataToV50());
    }
    if (passwords)
        result = CfgmorphWorse(result, runStep("TransPasswordFiles", TransPasswordFiles));
    return result == CFGMORPH_FAILED ? 1 : 0;
}
