// The forward and DND library's only ways into the other libraries' state:
// accounts, the server synchronisation, the action-URL sender and the key
// lights.
#pragma once

class ActionUrlData;

namespace NS_DIVERT_EI {

// Lines the library works with (6).
int AccountNum();
int DefaultAccountID();
// Sundry's server feature synchronisation of a line.
int SyncToServer(int kind, int line, void* data);
// The outside action-URL sender.
void SendActionUrl(int event, const ActionUrlData& data);
int UpdateDNDLight();
int UpdateFWDLight();
// Relabels the line keys of a line (-1 every line); kind is not passed on.
int UpdateStatusByDNDChanged(int kind, int line);
int UpdateProkeyStatusByFWDChanged();
int UpDateProkeyCustomFWDLight();
// Screen refreshes and call forwarding belong to the UI and the talk logic,
// which take them elsewhere in this system: these do nothing.
void UpdateWnd();
void IdleUpdate();
int RequestForward(int line, int callId, const char* target);
int SetFwdTarget(const char* target);
int SetStatus(int id, int on);

}  // namespace NS_DIVERT_EI
