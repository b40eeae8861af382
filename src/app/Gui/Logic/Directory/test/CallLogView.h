// The call log as the directory tests see it: received calls from given
// numbers, and the name each number shows in the history afterwards.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "LedgerApi.h"
#include "LedgerModel.h"
#include "configParser.h"

namespace calllog {

// One received call per number, newest last; a caller's name is used only
// when no contact has the number.
inline void Seed(const std::vector<std::string>& numbers, const std::string& callerName = "") {
    configParser_SetConfigInt("SaveLedgerSwitch", 1);
    static int64_t tick = 1700000000;
    for (const std::string& number : numbers) {
        LedgerAddItemData call;
        call.m_iType = LEDGER_TYPE_RECEIVED;
        call.m_tBornTick = ++tick;
        call.m_strRemoteSipName = number;
        call.m_strRemoteDisplayName = callerName;
        Ledger_AddLog(&call);
    }
}

// Number -> display name of every entry (an empty name: the number shows).
inline std::map<std::string, std::string> Names() {
    std::map<std::string, std::string> out;
    for (const auto& item : NS_LEDGER::CLedgerModel::GetInstance()->GetItemList())
        out[item->m_strRemoteSipName] = item->m_strRemoteDisplayName;
    return out;
}

inline std::string NameOf(const std::string& number) { return Names()[number]; }

}  // namespace calllog
