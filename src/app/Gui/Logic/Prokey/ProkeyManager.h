// The key library's hub on the GUI thread: it owns the key modules, turns
// configuration, account, network and SIP-server messages and timers into
// work on them, keeps the remote-status table of the monitored keys, runs
// BLF-list notifications through a task action, remembers the current
// forward and DND keys and mirrors the key files into ini files.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ProkeyInfo.h"
#include "TaskAction.h"

class CAccount;
class CProkey;
class CProkeyModule;
class CBLFListParse;

class CProkeyManager : public NS_TA::CTaskActionCallbackBase {
public:
    CProkeyManager();
    // Kills the remote-status timers still running. The modules are not
    // freed: the process's one manager lives as long as the process.
    ~CProkeyManager() override;
    CProkeyManager(const CProkeyManager&) = delete;
    CProkeyManager& operator=(const CProkeyManager&) = delete;

    void OnTaskActionCallback(NS_TA::CTaskAction* action) override;

    // Modules: one per primary key ((type << 16) | expansion index).
    static int GetPrimaryKey(int type, int expIndex);
    static int GetTypeByPrimaryKey(int primaryKey) { return primaryKey >> 16; }
    static std::string GetConfigFilePath(int type, int expIndex);
    CProkeyModule* GetProkeyModule(int type, int expIndex) const;
    int GetAllProkeyNum(int type, int expIndex) const;
    // Phone-wide key places in use: 30 + 40 per attached expansion module.
    int GetAllProkeyNum();
    CProkey* GetProkeyInfoByKeyIndex(int absoluteIndex);
    CProkey* GetProkeyAction(const PROKEYINFO& id);
    bool OnProkeyClick(const PROKEYINFO& id);
    CProkey* GetUnboundLineProkey(CAccount* account);
    bool GetProkeyAttrib(int type, int keyIndex, ProkeyLogicData& record, int expIndex);
    bool GetDataForUI(int type, int keyIndex, ProkeyLogicData& record, int expIndex);
    bool GetDataForUI(int type, int start, int count, std::vector<ProkeyLogicData>& list,
                      int expIndex);
    int QueryProkeyLocalPage(int type, int keyIndex, int* lockType);
    int QueryIsFloatProkey(int type, int keyIndex, int* lockType);
    int QueryLockProkey(int type, int keyIndex, int* lockType);
    int GetMaxVaildProkeyIndex(int type);
    int GetPerPageCount(int type);
    int GetValidProkeyNum(int type);
    void SetPerPageCount(int type, int count);
    static int GetProkeyType(const char* name);

    // Lights and lines.
    void UpdateDNDLight();
    void UpdateFWDLight();
    void TurnLightOff(int type);
    void UpdateLinekeyLable(int account);
    void UpdateLinekey(int);
    void ProcessCallParkNotif(int account, bool on);
    void SetCurrentFWDKeyIndex(const PROKEYINFO& id);
    void SetCurrentDNDKeyIndex(const PROKEYINFO& id);
    int GetCurrentFWDKeyIndex() const { return m_iCurrentFWDKeyIndex; }
    int GetCurrentDNDKeyIndex() const { return m_iCurrentDNDKeyIndex; }
    CProkey* GetCurrentDNDKey();

    // Start-up, messages and timers.
    void Init();
    void InitModuleKeys();
    void RefeshProkeyCache(int type, int expIndex);
    bool ProcessMessage(ORL_MsgQueueHelper::msgObject& msg);
    bool OnConfigChange(ORL_MsgQueueHelper::msgObject& msg);
    bool OnLineStateChange(ORL_MsgQueueHelper::msgObject& msg);
    bool OnSIPMSG(ORL_MsgQueueHelper::msgObject& msg);
    // Timer ids are pointer-sized: they are member addresses.
    bool OnTimer(UINT_PTR timerId);

    // Remote status.
    void ProcessRemoteStatus(const ORL_MsgQueueHelper::msgObject& msg);
    void UpdateRemoteStatus();
    void UpdateRemoteStatusByModule(CProkeyModule* module, const uint8_t* bytes, int count);
    void ReSetRemoteStatus(bool);
    void ResetRemoteStatusByAccount(int account);
    void QueryBLFStatus();
    int GetRemoteStatusByte(int place) const;
    bool IsNetworkUp() const { return m_bNetworkUp; }

    // Changed keys: one byte per key, the key index + 1, read from a copy.
    void UpdateKeysInfo(int type, const std::string& keys, int expIndex);

    // BLF lists.
    void ResetBlfListByLineId(int line);
    // The notification body of a BLF-list message: the extra data itself
    // (lParam 0) or the file it names (lParam 1: deleted after reading, 2 and
    // above: kept). False when there is none or the file is refused.
    bool GetBLFListDataInExtra(const ORL_MsgQueueHelper::msgObject& msg, std::string& body);
    void UpDateBlfListRemoteStatus(int line, CBLFListParse* parser);
    void WriteBlfListValuesToTmp(int type, int);

    // Ini mirror of the key files.
    bool SaveConfigToINI(int type, int keyIndex, int expIndex);
    void CopyXMLConfigToINI(int type, int expIndex);

    // Files of a BLF-list message larger than this are refused.
    enum { kMaxBLFListFileBytes = 1024 * 1024 };

private:
    bool OnBLFListUpdate(ORL_MsgQueueHelper::msgObject& msg);
    template <class Fn>
    void ForEachModule(Fn fn) {
        for (auto& entry : m_mapModules) fn(entry.first, entry.second);
    }
    void StartRemoteStatusTimer(bool* flag, int ms);
    void StopRemoteStatusTimer(bool* flag);
    UINT_PTR TimerId(const bool* flag) const { return reinterpret_cast<UINT_PTR>(flag); }

    uint8_t m_arrRemoteStatus[PROKEY_ALL_KEY_PLACES];
    std::map<int, CProkeyModule*> m_mapModules;
    bool m_bMaxTimerRunning;
    bool m_bQuietTimerRunning;
    bool m_bNetworkUp;
    int m_iCurrentFWDKeyIndex;
    int m_iCurrentDNDKeyIndex;
};

// The one manager of the process, built on the first call, never destroyed.
CProkeyManager* GetProkeyManagerInstance();

// Ini mirror and BLF-list value files.
#define PROKEY_KORDEL_INI "/config/user/Kordel.ini"
#define PROKEY_BLF_LIST_VALUES_FILE "/tmp/tmpBLFListValues"
