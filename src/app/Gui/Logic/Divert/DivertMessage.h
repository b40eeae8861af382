// Sections of the configuration-change broadcast (wParam) that the forward
// and DND managers reload.
#pragma once

#define ST_FORWARD 1
#ifndef ST_FEATURE
#define ST_FEATURE 11
#endif
#define ST_DIVERT_FORBIDDEN 28
#define ST_DND 30
// The key-bound forward: lParam the key index, extra data the target text.
#define ST_MULTI_FORWARD 43
