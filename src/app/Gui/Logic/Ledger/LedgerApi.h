// Exported functions of the call log library. The UI pages through the
// lists, the talk logic adds calls, the directory renames entries, the menu
// asks about the BroadSoft call logs, the phone shell registers the handler
// and the default icons. A process that loads these libraries resolves them.
#pragma once
#include <string>

#include "ContactGeneralData.h"
#include "LedgerData.h"
#include "orl_msg.h"

extern "C" {
// Registers the configuration-change handler; true.
bool Ledger_RegisterMessage();
// 0 added, -1 refused (also for a null record and without a model).
int Ledger_AddLog(const LedgerAddItemData* data);
// Names the call-log entries of the record's numbers with its display name
// (an empty name restores the numbers); false when there is no call log model.
bool Ledger_UpdateLog(const LedgerUpdateData* data);
// Shows every entry's number as its name again.
bool Ledger_ResetLogContactName();
// One page of the entries matching the key: 1 done, 0 not.
int Ledger_Search(LedgerSearchListData* list, const std::string& key);
// One page of the most-dialled numbers; at most ten for the global search.
int Ledger_SearchRecentOutCall(LedgerSearchListData* list);
int Ledger_SuperSearchRecentOutCall(SuperSearchListData* list);
// Mark the new missed / forwarded calls of a number seen.
void RemoveMissedDirtyByNumber(const char* number);
void RemoveForwardDirtyByNumber(const char* number);
bool Ledger_IsBroadSoftLedgerConfigured();
// Always the same answer as Ledger_IsBroadSoftLedgerConfigured.
bool Ledger_IsOtherLocalLedgerConfigured();
}

void Ledger_SetDefaultIcon(ELedgerDefaultIconType type, const std::string& path);
// "" for a type never set.
std::string Ledger_GetDefaultIcon(ELedgerDefaultIconType type);
std::string Ledger_GetLastOutCall();
std::string Ledger_GetLastNewInCall();
// -1 when no placed call has a usable account; 0 without a model.
int Ledger_GetLastOutCallAccountID();
std::string Ledger_GetBSLedgerDisplayName();

namespace NS_LEDGER {
// The configuration-change handler: sections 48, 51 and 54; returns 0.
int OnLedgerMessage(ORL_MsgQueueHelper::msgObject& msg);
}  // namespace NS_LEDGER
