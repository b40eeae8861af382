// The Sundry library: phone-wide services. The phone shell calls Sundry_Init
// once during its start-up and Sundry_Final after its event loop, both on the
// GUI thread; the other services are created by their first user.
#pragma once

#include "CallOutParam.h"
#include "FeatureCode.h"
#include "SundryAccess.h"
#include "SundryAutoProvision.h"
#include "SundryCharMap.h"
#include "SundryDefaultIcon.h"
#include "SundryEmergency.h"
#include "SundryError.h"
#include "SundryFeatureSync.h"
#include "SundryMedia.h"
#include "SundryPassword.h"
#include "SundryPathHider.h"
#include "SundryProgramKey.h"
#include "SundryStatus.h"
#include "SundryWatchDog.h"

// Starts the watchdog thread, the feature synchronisation, the status list,
// the forward and DND library, the contact pictures and the fixed keys, then
// follows configuration changes and account states.
void Sundry_Init();
// Stops following them, releases the feature synchronisation, the contact
// pictures and the status list, and stops the watchdog thread. The fixed keys
// and the services created on first use stay.
void Sundry_Final();
