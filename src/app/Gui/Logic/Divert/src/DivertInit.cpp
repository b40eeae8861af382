/*
 * Starts the forward manager, then the DND manager, and passes on the service state.
 */
#include "DNDMng.h"
#include "DivertApi.h"
#include "FWDMng.h"
#include "ServerReports.h"

int divert_Init() {
    CFWDMng::GetInstance()->Init();
    CDNDMng::GetInstance()->Init();
    return 1;
}

void divert_SetServicesUp(bool up) { NS_DIVERT::SetServicesUp(up); }
