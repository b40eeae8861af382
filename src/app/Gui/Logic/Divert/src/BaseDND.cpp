/*
 * Holds the do-not-disturb state, either as one record for the whole phone in configuration keys
 * or as one record per line in user.ini sections. Key presses, calls and server pushes end in
 * SetDNDData, and a save follows only if that reports a change. The shared base turns a line id
 * into a range and leaves the reporting of that range to the model in use. The two models differ
 * in when they clear the pending channels, since one shares a single record among all lines.
 */
#include "BaseDND.h"

#include <string>

#include "DivertLog.h"
#include "MenuController.h"
#include "configParser.h"
#include "orl_registry.h"

namespace {
const char kUserIni[] = "/config/user/user.ini";

// Result of a change followed by its save.
int Saved(int saveResult) { return saveResult != 0 ? 1 : DIVERT_SAVE_FAILED; }
}  // namespace

CBaseDND::CBaseDND() : m_iLineNum(NS_DIVERT_EI::AccountNum()) {}

CBaseDND::~CBaseDND() = default;

int CBaseDND::IsDNDOn(int line) {
    CDNDData* data = GetDNDData(line);
    // A line without data counts as not in DND.
    return data == nullptr ? 0 : data->IsOn();
}

int CBaseDND::SendSyncStatus(int flags, int line, int force) {
    int first = 0;
    int last = 0;
    if (!NS_DIVERT::LineRange(line, first, last)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    return SendSyncStatusEx(flags, first, last, force);
}

int CBaseDND::SyncDNDData(int line, int on) {
    CDNDData* data = GetDNDData(line);
    if (data == nullptr) {
        DIVERT_LOG_NULL();
        return 0;
    }
    // Null codes mean that a push moves only the on state. Pushing the state already held returns
    // 0 here, without touching storage.
    if (data->SetDNDData(on, nullptr, nullptr) == 0) return 0;
    return Saved(SaveDNDData(line));
}

bool CBaseDND::RemoveSyncStatus(int flags, int line) {
    int first = 0;
    int last = 0;
    if (!NS_DIVERT::LineRange(line, first, last)) {
        DIVERT_LOG_INVALID_LINE(line);
        return false;
    }
    bool all = true;
    for (int i = first; i <= last; ++i) {
        CDNDData* data = GetDNDData(i);
        if (data == nullptr) {
            all = false;
        } else {
            // Drops the pending channels without reporting them. In the phone-wide model every
            // pass reaches the same record, so the repeats change nothing.
            data->RemoveSyncSendTypes(flags);
        }
    }
    return all;
}

CDNDData* CGlobalDND::GetDNDData(int line) {
    (void)line;
    return &m_data;
}

int CGlobalDND::ReloadConfig() {
    const std::string onCode = configParser_GetConfigString("DndOnCode");
    const std::string offCode = configParser_GetConfigString("DndOffCode");
    // Any non-zero DndStatus is taken as on. The result tells whether state or codes differ from
    // what was held before.
    return m_data.SetDNDData(configParser_GetConfigInt("DndStatus") != 0 ? 1 : 0, onCode.c_str(),
                             offCode.c_str());
}

int CGlobalDND::SaveDNDData(int line) {
    (void)line;
    // All three keys are written each time, whichever of them changed, so a later save also
    // carries a change whose earlier save failed.
    bool ok = configParser_SetConfigInt("DndStatus", m_data.IsOn());
    ok = configParser_SetConfigString("DndOnCode", m_data.GetCodes().GetOnCode()) && ok;
    ok = configParser_SetConfigString("DndOffCode", m_data.GetCodes().GetOffCode()) && ok;
    if (!ok) DIVERT_LOG(3, "DND: failed to save the DND settings\n");
    return ok ? 1 : 0;
}

int CGlobalDND::Switch(int line, int on, int save) {
    if (m_data.SetDNDData(on, nullptr, nullptr) == 0) return 0;
    // Without save the new state lives in memory only, until some later save or reload.
    if (save == 0) return 1;
    return Saved(SaveDNDData(line));
}

int CGlobalDND::ProcessDNDKeyPress() {
    const int line = NS_DIVERT_EI::DefaultAccountID();
    // Toggles: a state of 0 asks for 1, anything else for 0, and the result is saved. The line
    // only serves to fit the signatures, as every line leads to the one record.
    const int result = Switch(line, IsDNDOn(line) != 0 ? 0 : 1, 1);
    return result == DIVERT_SAVE_FAILED ? result : 1;
}

int CGlobalDND::SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) {
    bool all = true;
    for (int line = firstLine; line <= lastLine; ++line) {
        if (m_data.SendSyncStatus(flags, line, force, 0) == 0) all = false;
    }
    // Cleared once for the whole range, even if a line's report returned 0.
    m_data.RemoveSyncSendTypes(flags);
    return all ? 1 : 0;
}

// The base constructor has already set m_iLineNum from the account count, so it can size the array
// here.
CAccountDND::CAccountDND() : m_pData(new CDNDData[m_iLineNum]) {}

CAccountDND::~CAccountDND() { delete[] m_pData; }

CDNDData* CAccountDND::GetDNDData(int line) {
    if (!NS_DIVERT::IsValidLine(line)) {
        DIVERT_LOG_INVALID_LINE(line);
        return nullptr;
    }
    return &m_pData[line];
}

int CAccountDND::ReloadConfig() {
    for (int line = 0; line < m_iLineNum; ++line) {
        const std::string section = "DNDAccount" + std::to_string(line);
        HREGISTRY handle = registryOpen(kUserIni, section.c_str());
        // A line whose section can't be opened keeps the state and codes it has.
        if (handle == nullptr) continue;
        const int on = registryGetInt(handle, "DND", 0) != 0 ? 1 : 0;
        const std::string onCode = registryGetString(handle, "DND_On_Code", "");
        const std::string offCode = registryGetString(handle, "DND_Off_Code", "");
        // The values are already copied into strings, so the handle can go before they are
        // applied.
        registryClose(handle);
        m_pData[line].SetDNDData(on, onCode.c_str(), offCode.c_str());
    }
    return 1;
}

int CAccountDND::SaveDNDData(int line) {
    int first = 0;
    int last = 0;
    if (!NS_DIVERT::LineRange(line, first, last)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    bool all = true;
    for (int i = first; i <= last; ++i) {
        const std::string section = "DNDAccount" + std::to_string(i);
        HREGISTRY handle = registryOpen(kUserIni, section.c_str());
        // A section that fails to open counts as a failed save of that line; the loop still goes
        // on to the others.
        bool ok = handle != nullptr;
        if (ok) {
            const CDNDData& data = m_pData[i];
            ok = registrySetInt(handle, "DND", data.IsOn());
            ok = registrySetString(handle, "DND_On_Code", data.GetCodes().GetOnCode()) && ok;
            ok = registrySetString(handle, "DND_Off_Code", data.GetCodes().GetOffCode()) && ok;
            // The flush comes before "&& ok" so that it runs even if one of the keys could not be
            // set.
            ok = registryFlush(handle) && ok;
            registryClose(handle);
        }
        if (!ok) {
            DIVERT_LOG(3, "DND: failed to save the DND settings of line [%d]\n", i);
            all = false;
        }
    }
    return all ? 1 : 0;
}

int CAccountDND::Switch(int line, int on, int save) {
    int first = 0;
    int last = 0;
    if (!NS_DIVERT::LineRange(line, first, last)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    bool changed = false;
    for (int i = first; i <= last; ++i) {
        if (m_pData[i].SetDNDData(on, nullptr, nullptr) != 0) changed = true;
    }
    if (!changed) return 0;
    if (save == 0) return 1;
    return Saved(SaveDNDData(line));
}

int CAccountDND::ProcessDNDKeyPress() {
    NS_MENU::CMenuController::GetInstance()->EnterPageByType(MENU_PAGE_CUSTOM_DND, 0, true);
    return 2;
}

int CAccountDND::SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) {
    bool all = true;
    for (int line = firstLine; line <= lastLine; ++line) {
        CDNDData* data = GetDNDData(line);
        if (data == nullptr) {
            all = false;
        } else {
            // Pending bits belong to the line here, so they are cleared channel by channel as each
            // one runs.
            data->SendSyncStatus(flags, line, force, 1);
        }
    }
    return all ? 1 : 0;
}
