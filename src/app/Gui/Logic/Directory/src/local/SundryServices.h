// The Sundry services the local directory uses: last error, keypad map,
// path hider and media checks.
#pragma once
#include "SundryCharMap.h"
#include "SundryError.h"
#include "SundryMedia.h"
#include "SundryPathHider.h"
