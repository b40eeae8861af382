// The call-centre glue of the key library: the ACD and hoteling messages.
#pragma once

// Registers the ACD and hoteling handlers; called by the key manager's start-up.
void RegisterAcdMSGHandler();
// Called on the ACD configuration change; the ACD key keeps its own timer.
void SetAutoACDAvailTimer();
