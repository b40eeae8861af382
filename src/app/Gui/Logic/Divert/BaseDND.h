// The two DND models (phone-wide and per line) share this base: the state
// pushed from outside and the report of a line range.
#pragma once
#include "DNDData.h"

class CBaseDND {
public:
    CBaseDND();
    virtual ~CBaseDND();
    CBaseDND(const CBaseDND&) = delete;
    CBaseDND& operator=(const CBaseDND&) = delete;

    virtual int ReloadConfig() = 0;
    // 1 changed (and saved when asked), -1 changed but the save failed, 0
    // nothing changed.
    virtual int Switch(int line, int on, int save) = 0;
    virtual int SendSyncStatus(int flags, int line, int force);
    virtual int SyncDNDData(int line, int on);
    virtual int ProcessDNDKeyPress() = 0;
    virtual CDNDData* GetDNDData(int line) = 0;
    // 1 written, 0 a write failed.
    virtual int SaveDNDData(int line) = 0;
    virtual int SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) = 0;

    int IsDNDOn(int line);
    int Off(int line, int save) { return Switch(line, 0, save); }
    bool RemoveSyncStatus(int flags, int line);

protected:
    int m_iLineNum;
};

class CGlobalDND : public CBaseDND {
public:
    int ReloadConfig() override;
    int Switch(int line, int on, int save) override;
    int ProcessDNDKeyPress() override;
    CDNDData* GetDNDData(int line) override;
    int SaveDNDData(int line) override;
    int SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) override;

private:
    CDNDData m_data;
};

class CAccountDND : public CBaseDND {
public:
    CAccountDND();
    ~CAccountDND() override;

    int ReloadConfig() override;
    int Switch(int line, int on, int save) override;
    // Opens the per-line DND page; changes nothing (2).
    int ProcessDNDKeyPress() override;
    CDNDData* GetDNDData(int line) override;
    int SaveDNDData(int line) override;
    int SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) override;

private:
    CDNDData* m_pData;
};
