// The two forward models (phone-wide and per line) share this base: the
// queries over a line's data, the state pushed from outside and the report
// of a line range.
#pragma once
#include <string>

#include "FWDData.h"

class CBaseFWD {
public:
    CBaseFWD();
    virtual ~CBaseFWD();
    CBaseFWD(const CBaseFWD&) = delete;
    CBaseFWD& operator=(const CBaseFWD&) = delete;

    virtual int ReloadConfig() = 0;
    virtual int Off(int line, int save) = 0;
    virtual int ProcessFWDKeyPress() = 0;
    virtual CFWDData* GetFwdData(int line) = 0;
    virtual int SaveForwardData(int line) = 0;
    virtual int SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) = 0;

    int GetForwardType(int line);
    FWDElem* GetFWDELemData(int line, ForwardType type);
    const char* GetForwardTarget(int line, ForwardType type);
    // 1 changed and saved, -1 changed but not saved, 0 nothing changed.
    int SyncForwardData(int line, ForwardType type, int enable, const std::string& target,
                        int rings);
    int SendSyncStatus(int flags, int line, int force);
    bool RemoveSyncStatus(int flags, int line);

protected:
    int m_iLineNum;
};
