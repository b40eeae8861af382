// The exported DND functions: each forwards to the DND manager.
#include "DNDMng.h"
#include "DivertApi.h"
#include "DivertEI.h"
#include "configParser.h"

namespace {
// The manager lives as long as the process; the check keeps the functions'
// fixed fallback should that ever change.
CDNDMng* Mng() { return CDNDMng::GetInstance(); }
}  // namespace

int dnd_IsDNDOn(int line) {
    if (Mng() == nullptr) return 0;
    if (line == -1) line = NS_DIVERT_EI::DefaultAccountID();
    return Mng()->IsDNDOn(line);
}

int dnd_IsDNDActive() { return Mng() != nullptr && Mng()->IsDNDActive() ? 1 : 0; }

int dnd_IsCustomMode() { return configParser_GetConfigInt("DndMode") == 1 ? 1 : 0; }

int dnd_OnProkeyPress(int keyIndex) {
    return Mng() == nullptr ? 0 : Mng()->ProcessDNDKeyPress(1, keyIndex);
}

int dnd_OnProgrammableKeyPress() { return Mng() == nullptr ? 0 : Mng()->ProcessDNDKeyPress(0, -1); }

int dnd_SyncDNDData(int line, int on) { return Mng() == nullptr ? 0 : Mng()->SyncDNDData(line, on); }

int dnd_ResetSyncStatus(int line) { return Mng() == nullptr ? 0 : Mng()->SetSyncStatus(line, 0); }

int dnd_IsDNDSync(int line) { return Mng() == nullptr ? 0 : Mng()->IsDNDSync(line); }

int dnd_On(int line) { return Mng() == nullptr ? 0 : Mng()->On(line); }

int dnd_OnAll() { return Mng() == nullptr ? 0 : Mng()->OnAll(); }

int dnd_Off(int line) { return Mng() == nullptr ? 0 : Mng()->Off(line, 1); }

int dnd_OffAll() { return Mng() == nullptr ? 0 : Mng()->OffAll(1); }

int dnd_EnabledDND() {
    if (Mng() == nullptr) return 0;
    Mng()->EnabledDND();
    return 1;
}

int dnd_DisabledDND() { return Mng() == nullptr ? 0 : Mng()->DisabledDND(); }
