// The XSI action helper: builds each request's URL from the line's XSI
// settings, writes its body into a private temporary file, runs it as a
// network file action and gives the command its answer.
#pragma once
#include <list>
#include <mutex>
#include <string>

#include "ReqpilotApi.h"
#include "ReqpilotDefine.h"
#include "TaskAction.h"
#include "XSIActionCmdBase.h"
#include "_chString.h"

class CReqpilot : public NS_TA::CTaskActionCallbackBase {
public:
    typedef ORL_StringHelper::chReferenceStringT<char> String;

    // One pending request. A cancelled one, or one failed by a network
    // loss, has no command any more but stays until its transfer ends, so
    // that its body file outlives the upload.
    struct SActionMeta {
        int m_iRequestId = -1;
        String m_strGroup;
        CXSIActionCmdBase* m_pCmd = nullptr;
        NS_TA::CNetworkFileAction* m_pAction = nullptr;
        String m_strTempFile;
        int m_iMethod = 0;
    };

    // The single instance, made on first use and destroyed at exit; null
    // once it was destroyed.
    static CReqpilot* GetInstance();
    ~CReqpilot() override;

    int DoAction(CXSIActionCmdBase* cmd, const std::string& group, int& requestId, int lineId);
    void CancelSpecificRequest(int requestId);
    void CancelGroupRequest(const char* group);
    void CancelAllRequest();

    void SetUserId(const char* userId);
    void SetPassword(const char* password);
    void SetHost(const char* host);
    void SetPort(unsigned int port);
    // Folder (a phone path ending in "/") that holds the private folder of
    // the request bodies.
    void SetTemporalDirPath(const char* path);

    // Reads the line's settings and rebuilds the URL prefix; false when the
    // server type is neither "http" nor "https".
    bool GetUserInfo(int lineId);
    void UpdateCmdURLPrefix();
    String GetFullURL(CXSIActionCmdBase* cmd);
    const String& GetURLPrefix() const { return m_strURLPrefix; }
    // Requests started and not ended yet (cancelled ones whose transfer still
    // runs included).
    int GetPendingCount();

    void OnTaskActionCallback(NS_TA::CTaskAction* action) override;
    static int OnProcessNetworkMsg(ORL_MsgQueueHelper::msgObject& msg);
    void OnNetworkException();

private:
    CReqpilot();
    CReqpilot(const CReqpilot&) = delete;
    CReqpilot& operator=(const CReqpilot&) = delete;

    // Reports the failure, deletes the command and frees the record.
    int MyFail(SActionMeta* meta, int code, int result);
    // Frees the record's action, removes its body file, deletes the record.
    void MyFreeMeta(SActionMeta* meta);
    SActionMeta* MyFindAction(NS_TA::CTaskAction* action);
    // Takes the commands of the matching records (they get no report).
    template <class Pred>
    void MyCancelWhere(Pred pred);
    void MyDeliver(SActionMeta* meta, NS_TA::CNetworkFileAction* action);
    bool MyReserveSlot();
    void MyReleaseSlot();

    String m_strUserId;
    String m_strPassword;
    String m_strHost;
    unsigned int m_uPort;
    String m_strURLPrefix;
    String m_strTempDir;
    std::list<SActionMeta*> m_listActions;

    // Guards the pending list, the slot count and the id counter: cancels may
    // come from another thread than the completions. No command is called
    // while it is held.
    std::mutex m_lock;
    int m_iSlots;
    int m_iNextRequestId;
};
