// The reports this library makes to the server: the feature synchronisation
// of a line (through Sundry and the line's SIP client) and the action-URL
// events (through the outside sender, with the line's account names). Both
// need the account manager, and the action URLs need their sender; the phone
// starts this library before either. Reports made while they are not up are
// kept in their order and go out once they are, so the start-up report
// reaches the server. All on the GUI thread.
#pragma once
#include <cstddef>

class ActionUrlData;

namespace NS_DIVERT {

// At most this many reports wait; a report beyond them is dropped and logged.
const size_t kMaxHeldReports = 256;

// Up: every waiting report goes out now, in order, and later ones at once.
// Down: later reports wait again.
void SetServicesUp(bool up);
bool ServicesUp();
// How many reports wait.
size_t HeldReports();

// A feature synchronisation of a line; type is the forward kind (forward) or
// null (DND).
void ReportFeatureSync(int kind, int line, const int* type);
// An action-URL event of a line; strings 0 to 2 (the line's SIP URI, user and
// server) are filled when the event goes out, the others are sent as given.
void ReportActionUrl(int event, int line, const ActionUrlData& data);

}  // namespace NS_DIVERT
