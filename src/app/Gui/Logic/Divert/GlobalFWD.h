// Forward settings of the whole phone, kept in configuration keys.
#pragma once
#include "BaseFWD.h"

class CGlobalFWD : public CBaseFWD {
public:
    CGlobalFWD();
    ~CGlobalFWD() override;

    int ReloadConfig() override;
    int Off(int line, int save) override;
    int ProcessFWDKeyPress() override;
    // The one phone-wide data, whatever the line.
    CFWDData* GetFwdData(int line) override;
    int SaveForwardData(int line) override;
    int SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) override;

    // Switches the kinds that were on at the last save back on; opens the
    // forward page of the first of them that has no target.
    int On();
    void LoadForwardElem(ForwardType type, CFWDData& data);
    bool SaveForwardElem(ForwardType type, CFWDData& data);

private:
    // Records the kinds now on as the ones to restore (when any is on).
    bool MySaveLastType();

    CFWDData m_data;
    // Kinds whose last save failed; the next save writes them as well.
    int m_iUnsavedTypes;
};
