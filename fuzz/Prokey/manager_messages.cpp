// Any bytes as the payload of the messages the key manager reads: the
// changed-key bytes of a configuration change, the remote-status table and
// the extra data of a BLF-list update (a body or the name of a file). The
// first byte picks the message and its lParam; the rest is the payload.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzRoot.h"
#include "ProkeyManager.h"
#include "ProkeyMessage.h"
#include "app_log.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace {

const char kKeys[] =
    "<prokey><item type=\"16\"><itemdata value=\"1\"/></item><item type=\"39\"><itemdata "
    "value=\"2\"/></item>"
    "<item type=\"13\"/><item type=\"0\"/><item type=\"5\"/></prokey>";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prokey_fuzz::makeRoot("prokey-msg");
    phoneMakeDirs("/tmp/sip");
    orl::useVirtualClock(true);
    OrlMsgHandler_RegisterMsgHandle(
        ORL_MSG_TIMER, ORL_MSG_TIMER, [](ORL_MsgQueueHelper::msgObject& msg) {
            return GetProkeyManagerInstance()->OnTimer(msg.wParam) ? 1 : 0;
        });
    FILE* f = fopen(phoneRealPath("/config/data/linekey.xml").c_str(), "w");
    if (f == nullptr) abort();
    fputs(kKeys, f);
    fclose(f);
    GetProkeyManagerInstance()->InitModuleKeys();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    CProkeyManager* manager = GetProkeyManagerInstance();
    switch (pick % 4) {
        case 0: {
            ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE,
                                              (pick & 4) ? ST_EXP_KEY : ST_PROKEY,
                                              (pick >> 3) % 3 - 1, payload.data(), payload.size());
            manager->OnConfigChange(msg);
            break;
        }
        case 1: {
            ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_REMOTE_STATUS, 0, 0, payload.data(),
                                              payload.size());
            manager->ProcessRemoteStatus(msg);
            manager->UpdateRemoteStatus();
            break;
        }
        default: {
            // lParam 0: the body itself; 1 and 3: a file name (a fixed file
            // written with the payload is one of the names that can match).
            const long lParam = (pick >> 2) % 3 == 0 ? 0 : ((pick >> 2) % 3 == 1 ? 1 : 3);
            FILE* f = fopen(phoneRealPath("/tmp/sip/body").c_str(), "w");
            if (f != nullptr) {
                fwrite(payload.data(), 1, payload.size(), f);
                fclose(f);
            }
            ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_BLF_LIST_UPDATE, 1, lParam, payload.data(),
                                              payload.size());
            std::string body;
            manager->GetBLFListDataInExtra(msg, body);
            break;
        }
    }
    orl::advanceClock(1000);
    return 0;
}
