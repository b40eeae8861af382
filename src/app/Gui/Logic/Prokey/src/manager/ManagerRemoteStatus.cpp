// The remote-status table the SIP server sends, applied to the monitored
// keys after a short quiet period, and the resets when it goes stale.
#include <cstring>

#include "AccountManager.h"
#include "AutoBLFList.h"
#include "Prokey.h"
#include "ProkeyApi.h"
#include "ProkeyBLFBase.h"
#include "ProkeyClassOps.h"
#include "ProkeyManager.h"
#include "ProkeyModule.h"
#include "src/ProkeyLog.h"

namespace {
// A burst of tables is applied once the server has been quiet this long, and
// at the latest this long after the first table of the burst.
const int kQuietMs = 300;
// With tables at 0, 200, 400, 600 and 800 ms the quiet period alone would end at 1100 ms; this
// limit applies the latest table at 1000 ms. A steady stream thus cannot hold the keys back for
// ever.
const int kMaxMs = 1000;
}  // namespace

void CProkeyManager::StartRemoteStatusTimer(bool* flag, int ms) {
    *flag = true;
    // The timer's id is derived from the flag's address, so each flag has its own timer and
    // OnTimer can tell them apart. Starting the same flag again sets its timer anew, which is how
    // the quiet period is extended.
    timerSetThreadTimer(TimerId(flag), ms);
}

void CProkeyManager::StopRemoteStatusTimer(bool* flag) {
    if (!*flag) return;
    *flag = false;
    timerKillThreadTimer(TimerId(flag));
}

void CProkeyManager::ProcessRemoteStatus(const ORL_MsgQueueHelper::msgObject& msg) {
    const void* data = msg.GetExtraData();
    if (data == nullptr) return;
    // A short table is refused whole, so the previous one stays intact and no timer starts. A
    // longer one is accepted, but only the bytes that fit are copied.
    if (msg.GetExtraSize() < sizeof(m_arrRemoteStatus)) {
        PROKEY_INFO("ProcessRemoteStatus: data size[%d] < [%d]\n",
                    static_cast<int>(msg.GetExtraSize()),
                    static_cast<int>(sizeof(m_arrRemoteStatus)));
        return;
    }
    // Each table replaces the one before it, so only the last of a burst reaches the keys.
    memcpy(m_arrRemoteStatus, data, sizeof(m_arrRemoteStatus));
    StartRemoteStatusTimer(&m_bQuietTimerRunning, kQuietMs);
    // The second timer is not restarted while it runs; otherwise it would move with every table
    // and set no limit.
    if (!m_bMaxTimerRunning) StartRemoteStatusTimer(&m_bMaxTimerRunning, kMaxMs);
}

bool CProkeyManager::OnTimer(UINT_PTR timerId) {
    // The expansion helper and the automatic BLF list are asked first, and an id they claim goes
    // no further. The modules are reached only when the id is not one of the manager's two either.
    if (GetEXPHelperInstance()->OnTimer(timerId)) return true;
    if (CAutoBLFList::GetInstance()->OnTimer(timerId)) return true;
    if (timerId == TimerId(&m_bQuietTimerRunning) || timerId == TimerId(&m_bMaxTimerRunning)) {
        // Either expiry applies the table once and ends the burst.
        StopRemoteStatusTimer(&m_bQuietTimerRunning);
        // Both timers have to be stopped, or the one still running would apply the same table a
        // second time.
        StopRemoteStatusTimer(&m_bMaxTimerRunning);
        UpdateRemoteStatus();
        return true;
    }
    bool handled = false;
    ForEachModule([&](int, CProkeyModule* module) {
        if (module != nullptr) module->OnTimer(timerId);
        handled = true;
    });
    return handled;
}

int CProkeyManager::GetRemoteStatusByte(int place) const {
    // Places outside the table give -1, which no stored byte can equal because the bytes are
    // unsigned.
    return place >= 0 && place < PROKEY_ALL_KEY_PLACES ? m_arrRemoteStatus[place] : -1;
}

void CProkeyManager::UpdateRemoteStatus() {
    const uint8_t* b = m_arrRemoteStatus;
    PROKEY_INFO("PROKEY: RemoteStatus:{%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d}\n", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                b[14], b[15]);
    if (CProkeyModule* line = GetProkeyModule(PMT_LINE_KEY, -1)) {
        // The line keys sit at the start of the table, so key i reads byte i. The count is cut to
        // the table's length to keep the reads inside it.
        int n = line->GetAllProkeyNum();
        if (n > PROKEY_ALL_KEY_PLACES) {
            PROKEY_ERR("UpdateRemoteStatus: LinekeyModle Num error!\n");
            n = PROKEY_ALL_KEY_PLACES;
        }
        UpdateRemoteStatusByModule(line, b, n);
    }
    const int modules = GetEXPHelperInstance()->GetEXPModuleNum();
    for (int e = 0; e < modules; ++e) {
        CProkeyModule* module = GetProkeyModule(CEXPHelper::GetCurrentEXPType(), e);
        // The first missing module ends the walk, and the modules after it keep their status until
        // a later table.
        if (module == nullptr) break;
        // The table follows the absolute places: module 0 starts right behind the line-key places,
        // and module 1 starts PROKEY_EXP_KEY_PLACES bytes later.
        const int base = PROKEY_LINE_KEY_PLACES + PROKEY_EXP_KEY_PLACES * e;
        if (base >= PROKEY_ALL_KEY_PLACES) break;
        int n = module->GetAllProkeyNum();
        // A module reaching past the end of the table gets only the bytes left from its base, and
        // its remaining keys are not updated.
        if (n > PROKEY_ALL_KEY_PLACES - base) {
            n = PROKEY_ALL_KEY_PLACES - base;
            PROKEY_ERR("UpdateRemoteStatus: ExpModle Num error[%d][%d]!\n", n, base);
        }
        UpdateRemoteStatusByModule(module, b + base, n);
    }
}

void CProkeyManager::UpdateRemoteStatusByModule(CProkeyModule* module, const uint8_t* bytes,
                                                int count) {
    if (module == nullptr || bytes == nullptr) return;
    for (int i = 0; i < count; ++i) {
        // An empty place needs no test of its own: the cast of a null pointer gives null, and the
        // type is then not read.
        CProkey* key = module->GetProkey(i, true);
        // The BLF-list keys take their status from the list notifications.
        if (dynamic_cast<CProkeyBindSession*>(key) != nullptr &&
            key->GetProkeyType() != PT_BLF_LIST)
            key->UpdateRemoteStatus(static_cast<char>(bytes[i]));
    }
}

void CProkeyManager::ReSetRemoteStatus(bool) {
    // The table is overwritten along with the keys, so GetRemoteStatusByte reports the same reset
    // value instead of the last one received.
    for (uint8_t& byte : m_arrRemoteStatus) byte = 3;
    ForEachModule([](int, CProkeyModule* module) {
        if (module == nullptr) return;
        module->ForEachKey([](int, CProkey* key) {
            // Keys whose status does not come from the server keep what they show.
            if (!key->IsStatusCtrlByRemote()) return;
            // A key with BLF-list operations is reset through them. A key of type PT_BLF_LIST
            // without such operations is left alone, and the others get the plain status 3.
            if (const ProkeyBLFListOps* list = Prokey_BLFListOpsOf(key))
                list->ResetProkeyInfo(key);
            else if (key->GetProkeyType() != PT_BLF_LIST)
                key->UpdateRemoteStatus(3);
        });
    });
}

void CProkeyManager::ResetRemoteStatusByAccount(int account) {
    // An account number outside the range is ignored before any key is looked at.
    if (account < 0 || account >= CAccountManager::GetInstance()->GetAccountNum(true)) return;
    // Only shared-line keys would be reset, and the factory builds none; the
    // walk stays so a shared-line class finds its reset here.
    ForEachModule([&](int, CProkeyModule* module) {
        if (module == nullptr) return;
        for (int i = 0; i < module->GetAllProkeyNum(); ++i) {
            CProkeyBindSession* key = dynamic_cast<CProkeyBindSession*>(module->GetProkey(i, true));
            if (key == nullptr || key->GetProkeyType() != PT_SHARE_LINE ||
                !key->IsStatusCtrlByRemote() || key->GetRealAccount() != account)
                continue;
            const int place = PROKEYINFO(key->GetKeyInfo()).GetAbsoluteIndex();
            // The place is checked before the write because the index is computed from the key's
            // own info. The table and the key get the same value, so later reads of the table
            // agree with the key.
            if (place >= 0 && place < PROKEY_ALL_KEY_PLACES) m_arrRemoteStatus[place] = 13;
            key->UpdateRemoteStatus(13);
        }
    });
}
