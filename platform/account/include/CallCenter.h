// The call-centre (ACD) functions of the talk logic.
#pragma once

// Runs what the call-centre logic does after the server reported the agent
// logged on; the result tells whether it did anything.
bool ACD_ProcessAfterLogin();
