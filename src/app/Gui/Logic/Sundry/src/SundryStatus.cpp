// The exported status functions: each forwards to the status manager,
// creating it on first use.
#include "SundryStatus.h"

#include "StatusManager.h"

using NS_SUNDRY::CStatusManager;

// The id and text pass through unchanged: no check for range or emptiness is made at this level,
// so what an unknown id does is decided by the manager alone.
void Sundry_AddStatus(int id, const std::string& text) {
    CStatusManager::GetInstance()->AddStatus(id, text);
}

void Sundry_RemoveStatus(int id) { CStatusManager::GetInstance()->RemoveStatus(id); }

void Sundry_RefreshStatus(int id, const std::string& text) {
    CStatusManager::GetInstance()->RefreshStatus(id, text);
}

bool Sundry_GetTopStateList(TopPhoneStateList* list) {
    // A null list is turned away before GetInstance is reached, so such a call gives false and
    // does not create the manager.
    if (!list) return false;
    return CStatusManager::GetInstance()->GetTopStateList(list);
}

int Sundry_GetPopupStatus(int id) { return CStatusManager::GetInstance()->GetPopupStatus(id); }

void Sundry_SetPopupStatus(int id, int state) {
    CStatusManager::GetInstance()->SetPopupStatus(id, state);
}

void Sundry_ClearPopupFlag(int id) { CStatusManager::GetInstance()->ClearPopupFlag(id); }

void Sundry_PopupStatus(int id) { CStatusManager::GetInstance()->PopupStatus(id); }

void Sundry_ClickStatus(int id) { CStatusManager::GetInstance()->ClickStatus(id); }

void Sundry_RefreshNetStatus() { CStatusManager::GetInstance()->RefreshNetStatus(); }

// Goes through GetInstance like the rest, so when it is the first call of all it still creates the
// manager and then turns it off.
void Sundry_TurnOffStatusMgr() { CStatusManager::GetInstance()->TurnOff(); }

void Sundry_TurnOnStatusMgr() { CStatusManager::GetInstance()->TurnOn(); }
