// Feeds any bytes to one reader of the migration program, as the old file it
// reads, in a private phone root.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Cfgmorph.h"
#include "app_log.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace {

#if defined(CFGMORPH_READER_contacts)
// Writes each input over the file that one migration reader takes, then calls that reader once. A
// CFGMORPH_READER_ macro chosen at build time picks the path and the function as a pair; with none
// defined, SyncConfigByTable is used. The phone root is made once per process, so other files a
// reader leaves behind are still there for the next input.
const char* const kInput = "/config/data/contactData.xml";
CfgmorphResult (*const kReader)() = ContactV4XToV50;
#elif defined(CFGMORPH_READER_dialplan)
const char* const kInput = "/config/data/dialplan.xml";
CfgmorphResult (*const kReader)() = DialPlanV4XToV50;
#elif defined(CFGMORPH_READER_dialnow)
const char* const kInput = "/config/data/dialnow.xml";
CfgmorphResult (*const kReader)() = DialNowV4XToV50;
#elif defined(CFGMORPH_READER_prokey)
const char* const kInput = "/config/data/prokey.xml";
CfgmorphResult (*const kReader)() = ProkeyV4XToV50;
#elif defined(CFGMORPH_READER_doorphone)
const char* const kInput = "/config/data/doorphonedata.xml";
CfgmorphResult (*const kReader)() = DoorPhoneV4XToV50;
#elif defined(CFGMORPH_READER_remotebook)
const char* const kInput = "/config/data/remotebook.xml";
CfgmorphResult (*const kReader)() = RemoteBookV4XToV50;
#else
const char* const kInput = "/phone/resource/cfgmorph.xml";
CfgmorphResult (*const kReader)() = SyncConfigByTable;
#endif

std::string g_root;

void removeRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
}

bool setUp() {
    char pattern[] = "/tmp/cfgmorph-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) abort();
    g_root = pattern;
    // Registered after g_root is set, so the folder is removed at a normal exit.
    atexit(removeRoot);
    setenv("PHONE_ROOT", pattern, 1);
    app_log_set_output(APP_LOG_QUIET);
    phoneMakeDirs("/config/data");
    phoneMakeDirs("/phone/resource");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static local is initialised once, so only the first input pays for the setup.
    static const bool ready = setUp();
    (void)ready;
    // An input that cannot be written is dropped, as the reader would otherwise see an earlier
    // one.
    if (!ORL_FileHelper::orlWriteBinFile(kInput, data, size)) return 0;
    // The record would stop the reader after its first success.
    ::unlink(phoneRealPath("/config/cfgmorph.ini").c_str());
    // The result is ignored because arbitrary bytes may be rejected; only a crash or a sanitizer
    // report counts.
    kReader();
    return 0;
}
