// The configuration-migration program: brings the stored configuration of the
// older firmware generation to the current form, and switches the stored
// passwords between plain and enciphered form.
#pragma once

// The outcome of one step. A missing input is nothing to do; an input that
// exists but cannot be read, or an output that cannot be written, fails.
enum CfgmorphResult { CFGMORPH_DONE = 0, CFGMORPH_NOTHING = 1, CFGMORPH_FAILED = 2 };

// Runs the program: argv[1] is "all", "dev" or "pwd". Answers the exit
// status: 0 when every step did its work or had nothing to do, 1 when a step
// failed (the failed step is in the log).
int CfgmorphMain(int argc, char** argv);

// The migration gate: "bEnableFromOld" of section "SyncConfig" in
// /config/version.ini, 1 when absent.
bool IsSyncFromOldEnabled();
// Minutes of the old "nBacklightTime" become seconds, once.
CfgmorphResult FixBacklightTime();
// Copies the values the translation table names, once per destination.
CfgmorphResult SyncConfigByTable();
// Brings every password item into the lock state of the factory file.
CfgmorphResult TransPasswordFiles();
// Walks the password items: mode 0 enciphers, mode 1 deciphers.
CfgmorphResult TransAllPasswordConfig(int mode);
// The six old-format data converters, in order.
CfgmorphResult ConvertV4XDataToV50();

CfgmorphResult ContactV4XToV50();
CfgmorphResult DialPlanV4XToV50();
CfgmorphResult DialNowV4XToV50();
CfgmorphResult ProkeyV4XToV50();
CfgmorphResult DoorPhoneV4XToV50();
CfgmorphResult RemoteBookV4XToV50();
