#include "DNDMng.h"
#include "DivertApi.h"
#include "FWDMng.h"

int divert_Init() {
    CFWDMng::GetInstance()->Init();
    CDNDMng::GetInstance()->Init();
    return 1;
}
