// The call-centre glue of the key library: the ACD and hoteling messages.
#pragma once
#include <map>
#include <string>

#include "orl_msg.h"

#define PHONE_MSG_ACD_STATUS 0xA0026
#define ACD_STATUS_CHANGED 0x09E7
#define HOTELING_STATUS_CHANGED 0x09F2

class CBaseSession;
class CProkeyLine;

// Registers the ACD and hoteling handlers; called by the key manager's start-up.
void RegisterAcdMSGHandler();
// Called on the ACD configuration change; the ACD key keeps its own timer.
void SetAutoACDAvailTimer();
bool OnACDMessage(ORL_MsgQueueHelper::msgObject& msg);
bool OnHotelingMessage(ORL_MsgQueueHelper::msgObject& msg);
// A new agent status (0..3) for the ACD key at a phone-wide place, or for
// every ACD key with keyIndex -1; account is not read.
void FlashACDStatus(int keyIndex, int status, int account, std::string text);
void FlashHotelingStatus(bool loggedIn);

// The SCA binding of a line key.
struct SCAKeyData {
    int iSCAIndex = 0;
};

// The library's own table of sessions bound to line keys. Binding is done by
// the outside key-binding registry, so every operation here is inert.
class CKeySystemManager {
public:
    typedef std::multimap<CProkeyLine*, SCAKeyData> BindMap;
    static CKeySystemManager* GetInstance();
    int AddBinder(CBaseSession* session, CProkeyLine* key, int scaIndex);
    int DeleteBindBySession(CBaseSession* session);
    CProkeyLine* GetProkeyBySession(CBaseSession* session);
    int GetSCAIndexBySession(CBaseSession* session);
    bool FindItemBySession(BindMap::iterator& it, CBaseSession* session);
    void PrintBindRelation();

private:
    CKeySystemManager() = default;
    BindMap m_mapBind;
};
