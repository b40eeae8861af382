// The call log UI's pages.
#pragma once

bool LedgerUI_EnterLocal(int index, bool flag, bool flag2);
bool LedgerUI_EnterBroadSoft(int index, bool flag, bool flag2);
