// The program's log module and the helpers its passes share.
#pragma once
#include <string>

#include "Cfgmorph.h"
#include "app_log.h"
#include "orl_trace.h"

#define CFGMORPH_LOG_MODULE 60

// The worse of two step results: a failure wins over work done, work done
// over nothing to do.
inline CfgmorphResult CfgmorphWorse(CfgmorphResult a, CfgmorphResult b) {
    if (a == CFGMORPH_FAILED || b == CFGMORPH_FAILED) return CFGMORPH_FAILED;
    if (a == CFGMORPH_DONE || b == CFGMORPH_DONE) return CFGMORPH_DONE;
    return CFGMORPH_NOTHING;
}
