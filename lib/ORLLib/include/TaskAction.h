// The task-action classes. The fields and inline accessors are fixed here;
// the library behind them (worker thread, transfers, reference counting)
// lives in the platform's task-action library.
#pragma once
#include <string>

#include "orl_msg.h"

namespace NS_TA {

typedef int TaskActionErrorType;

// Request types of the actions.
enum TaskActionRequestType {
    TA_REQUEST_NONE = 0,
    TA_REQUEST_NETWORK_FILE = 2,
    TA_REQUEST_LOCAL_CONTACT_SEARCH = 5,
    TA_REQUEST_REMOTE_CONTACT_SEARCH = 8,
    TA_REQUEST_LOCAL_CONTACT_RELOAD = 10,
    TA_REQUEST_REMOTE_PHONEBOOK = 12,
};

// Error types the library sets (0 success). 401: credentials refused;
// 73 cannot connect, 74 time-out, 75 transfer broken off, 76 HTTP error
// status other than 401 (or another transfer failure).
enum {
    TA_NO_ERROR = 0,
    TA_FILE_OPERATE_FAILED = 30,
    TA_URL_INVALID = 72,
    TA_NETWORK_CONNECT_FAILED = 73,
    TA_NETWORK_TIMEOUT = 74,
    TA_NETWORK_TRANSFER_FAILED = 75,
    TA_HTTP_ERROR = 76,
    TA_HTTP_AUTH_FAILED = 401,
};

class CTaskActionCallbackBase;

// Reference-counted base, handled by the library.
class chObject {
public:
    chObject() : m_iRefCount(0), m_bCreatFlag(false) {}
    virtual ~chObject() {}
    void AddRef();
    void Release();  // deletes the object when the count drops to 0
    void SetCreatFlag(bool flag) { m_bCreatFlag = flag; }
    bool GetCreatFlag() const { return m_bCreatFlag; }

protected:
    int m_iRefCount;
    bool m_bCreatFlag;
};

class CTaskAction : public chObject {
public:
    CTaskAction()
        : m_eRequestType(TA_REQUEST_NONE),
          m_eErrorType(TA_NO_ERROR),
          m_bRead(false),
          m_bSync(true),
          m_pCallback(nullptr) {}
    ~CTaskAction() override {}

    // Runs on the worker thread.
    virtual bool Exec() { return true; }

    void SetCallback(CTaskActionCallbackBase* callback) {
        if (m_pCallback != callback) m_pCallback = callback;
    }
    CTaskActionCallbackBase* GetCallback() const { return m_pCallback; }
    int GetRequestType() const { return m_eRequestType; }
    TaskActionErrorType GetTaskActionErrorType() const { return m_eErrorType; }
    void SetTaskActionErrorType(TaskActionErrorType type) {
        if (m_eErrorType != type) m_eErrorType = type;
    }
    bool IsOperationSucceed() const { return m_eErrorType == TA_NO_ERROR; }
    bool IsRead() const { return m_bRead; }
    void SetRead(bool read) {
        if (m_bRead != read) m_bRead = read;
    }
    bool IsSync() const { return m_bSync; }
    void SetSync(bool sync) {
        if (m_bSync != sync) m_bSync = sync;
    }

protected:
    int m_eRequestType;
    TaskActionErrorType m_eErrorType;
    bool m_bRead;
    bool m_bSync;
    CTaskActionCallbackBase* m_pCallback;
};

class CFileAction : public CTaskAction {
public:
    explicit CFileAction(const std::string& localPath = std::string()) : m_strFilePath(localPath) {}
    ~CFileAction() override {}

    // Reads or writes the local file (a phone path) into or from the content.
    virtual bool Read();
    virtual bool Write();

    const std::string& GetFilePath() const { return m_strFilePath; }
    void SetFilePath(const std::string& path) {
        if (m_strFilePath != path) m_strFilePath = path;
    }
    const std::string& GetFileContent() const { return m_strFileContent; }
    void SetFileContent(const std::string& content) {
        if (m_strFileContent != content) m_strFileContent = content;
    }

protected:
    std::string m_strFilePath;
    std::string m_strFileContent;
};

class CNetworkFileAction : public CFileAction {
public:
    CNetworkFileAction(const std::string& localPath = std::string(),
                       const std::string& url = std::string())
        : CFileAction(localPath),
          m_strFilePathRemote(url),
          m_bCheckUrl(false),
          m_bDelete(false),
          m_bPut(false),
          m_bSendMess2UI(false),
          m_iExtraParam(0) {
        m_eRequestType = TA_REQUEST_NETWORK_FILE;
    }
    ~CNetworkFileAction() override {}

    // Transfers the URL to (read) or from (write: POST, or PUT) the local
    // file, or sends a DELETE; sets the error type.
    bool Exec() override;

    const std::string& GetFilePathRemote() const { return m_strFilePathRemote; }
    void SetUsername(const std::string& user) {
        if (m_strUsername != user) m_strUsername = user;
    }
    void SetPassword(const std::string& password) {
        if (m_strPassword != password) m_strPassword = password;
    }
    void SetCharset(const std::string& charset) { m_strCharset = charset; }
    void SetCheckUrl(bool check) {
        if (m_bCheckUrl != check) m_bCheckUrl = check;
    }
    void SetDelete(bool del) { m_bDelete = del; }
    bool IsDelete() const { return m_bDelete; }
    void SetPut(bool put) { m_bPut = put; }
    bool IsPut() const { return m_bPut; }
    void SetSendMess2UI(bool send) { m_bSendMess2UI = send; }
    bool IsSendMess2UI() const { return m_bSendMess2UI; }
    void SetExtraParam(int param) { m_iExtraParam = param; }
    int GetExtraParam() const { return m_iExtraParam; }

    // Read by the library's transfer.
    const std::string& GetUsername() const { return m_strUsername; }
    const std::string& GetPassword() const { return m_strPassword; }
    const std::string& GetCharset() const { return m_strCharset; }
    bool IsCheckUrl() const { return m_bCheckUrl; }

protected:
    std::string m_strRemotePath;
    std::string m_strFilePathRemote;
    std::string m_strUsername;
    std::string m_strPassword;
    std::string m_strCharset;
    bool m_bCheckUrl;
    bool m_bDelete;
    bool m_bPut;
    bool m_bSendMess2UI;
    int m_iExtraParam;
};

class CTaskActionCallbackBase {
public:
    virtual BOOL TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) {
        (void)msg;
        return FALSE;
    }
    virtual ~CTaskActionCallbackBase();
    virtual void OnTaskActionCallback(CTaskAction* action) = 0;
};

}  // namespace NS_TA

// The library's side (platform task-action library).
// Returns a network file action (request type 2) holding one reference, or null.
NS_TA::CNetworkFileAction* TaskAction_CreateNetworkFileAction(const std::string& localPath,
                                                              const std::string& url);
void TaskAction_DestroyNetworkFileAction(NS_TA::CNetworkFileAction* action);
// Accepts the action (nonzero) and runs its Exec() on the worker thread; then
// the receiver's OnTaskActionCallback runs on the thread that called
// TaskAction_ExecAction, when that thread pumps its queue (never inline). A
// synchronous action (SetSync(true)) runs Exec() and the callback before
// returning. A receiver destroyed before its completion must first call
// TaskAction_CancelCallbacks(receiver).
int TaskAction_ExecAction(NS_TA::CTaskAction* action);
void TaskAction_CancelCallbacks(NS_TA::CTaskActionCallbackBase* receiver);
// Waits until the worker has no queued or running action (tests).
void TaskAction_WaitIdle();
