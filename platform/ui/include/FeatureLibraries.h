// Start-up calls of the outside feature libraries the phone shell starts:
// voice, call park, shared call appearance, call completion, power light,
// super search and zero-touch provisioning. Recorded (ui_testing.h).
#pragma once

void voice_Init();
void callPark_Init();
void bsSCA_Init();
void CallCompletion_Init();
void powerled_Init();
void SuperSearch_PreInit();
// Opens zero-touch provisioning.
void zero_Enter(bool flag);
