// Forward settings of each line, kept in user.ini sections [Account0-5].
#pragma once
#include "BaseFWD.h"
#include "_chString.h"
#include "orl_registry.h"

// Which per-line key of a kind is meant.
enum FWD_KEY_TYPE {
    FWD_KEY_ENABLE = 0,
    FWD_KEY_TARGET = 1,
    FWD_KEY_ON_CODE = 2,
    FWD_KEY_OFF_CODE = 3,
    FWD_KEY_TIMEOUT = 4,
};

class CAccountFWD : public CBaseFWD {
public:
    CAccountFWD();
    ~CAccountFWD() override;

    int ReloadConfig() override;
    int Off(int line, int save) override;
    // Opens the per-line forward page; changes nothing (2).
    int ProcessFWDKeyPress() override;
    CFWDData* GetFwdData(int line) override;
    int SaveForwardData(int line) override;
    int SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) override;

    void LoadForwardElem(ForwardType type, CFWDData& data, HREGISTRY handle);
    bool SaveForwardElem(ForwardType type, CFWDData& data, HREGISTRY handle);
    // "AF_Enable", "TF_Target", ... and "Timeout" for the no-answer ring count.
    static ORL_StringHelper::chReferenceStringT<char> GetFWDKeyName(ForwardType type,
                                                                    FWD_KEY_TYPE key);
    static const char* GetFWDComKeyName(FWD_KEY_TYPE key);

private:
    bool MySaveLine(int line);

    CFWDData* m_pData;
    // Per line, the kinds whose last save failed; the next save writes them too.
    int* m_pUnsavedTypes;
};
