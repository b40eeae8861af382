// The exported forward functions: each forwards to the forward manager.
#include "DivertApi.h"
#include "FWDMng.h"

FWDElem* fwd_GetFWDElemData(int line, ForwardType type) {
    CFWDMng* manager = CFWDMng::GetInstance();
    if (manager == nullptr) return nullptr;
    return manager->GetFWDElemData(line, type);
}
