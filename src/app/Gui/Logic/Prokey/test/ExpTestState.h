// The expansion modules a key-library test pretends are attached, set on the
// library's own helper.
#pragma once
#include "ProkeyApi.h"

namespace prokey_double {

inline void setEXP(PROKEY_MODULE_TYPE type, int count) {
    CEXPHelper::m_eCurrentEXPType = type;
    GetEXPHelperInstance()->SetEXPModuleNum(count);
}

inline void reset() { setEXP(PMT_NONE, 0); }

}  // namespace prokey_double
