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

// Error types the library sets (0 success):
//  20 the action's Exec() failed without naming an error type (or threw)
//  21 the library could not start the action (no thread to report to)
//  30 the local file could not be read, written or renamed
//  72 the URL is empty, malformed or not http/https
//  73 cannot connect: name not resolved, connection refused or unreachable,
//     TLS handshake failed
//  74 time-out (connecting or the whole transfer)
//  75 transfer broken off: the reply ended early, send or receive error
//  76 an HTTP status other than 2xx and 401 (redirects included once the
//     limit is reached), or any other transfer failure
// 401 the server refused the credentials (HTTP 401)
// The library sets 20 before it runs Exec(); an Exec() that returns true
// and leaves it there counts as a success (0).
enum {
    TA_NO_ERROR = 0,
    TA_EXEC_FAILED = 20,
    TA_NOT_STARTED = 21,
    TA_FILE_OPERATE_FAILED = 30,
    TA_URL_INVALID = 72,
    TA_NETWORK_CONNECT_FAILED = 73,
    TA_NETWORK_TIMEOUT = 74,
    TA_NETWORK_TRANSFER_FAILED = 75,
    TA_HTTP_ERROR = 76,
    TA_HTTP_AUTH_FAILED = 401,
};

class CTaskActionCallbackBase;

// Reference-counted base, handled by the library. The count is changed
// atomically: the worker and the owner's thread both hold references.
class chObject {
public:
    chObject() : m_iRefCount(0), m_bCreatFlag(false) {}
    virtual ~chObject() {}
    void AddRef();
    // Drops one reference. When the count reaches 0 the object is deleted if
    // its creation flag is set (made on the heap by a create function); an
    // object without the flag belongs to someone else and is left alone.
    void Release();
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

    // Reads the local file (a phone path) into the content, or writes the
    // content to it (temporary file beside it, then renamed). False, with
    // error type 30, when the file cannot be read or written.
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

    // Runs the transfer and sets the error type (see the enum); true on
    // success (an HTTP 2xx answer).
    // - IsDelete(): DELETE of the URL; the local path is not used.
    // - IsRead(): GET of the URL into the local file, written beside it and
    //   renamed over it only when complete: a failed download leaves the old
    //   file (or none) and no partial file.
    // - otherwise: the local file's bytes as the body of a POST (PUT when
    //   IsPut()), sent as "application/xml" with "; charset=<charset>" when a
    //   character set is given (a charset that is not a plain token is left
    //   out, with a log line).
    // After an upload or a DELETE the reply's body (up to 1 MiB) is the
    // action's content. Basic authentication with the user name and
    // password when a user name is given; at most 5 redirects, http and https
    // only, no proxy; time-outs from TaskAction_SetTransferTimeouts. The
    // check-URL flag and the send-to-UI flag are carried for the owner.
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

// An action on a local file: Exec() calls Read() for a read action, else
// Write(); a false answer leaves error type 30 unless the override set one.
class CLocalFileAction : public CFileAction {
public:
    explicit CLocalFileAction(const std::string& localPath = std::string())
        : CFileAction(localPath) {}
    ~CLocalFileAction() override {}
    bool Exec() override;
};

class CTaskActionCallbackBase {
public:
    virtual BOOL TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) {
        (void)msg;
        return FALSE;
    }
    // Drops the completions still due to this receiver
    // (TaskAction_CancelCallbacks).
    virtual ~CTaskActionCallbackBase();
    virtual void OnTaskActionCallback(CTaskAction* action) = 0;
};

}  // namespace NS_TA

// The library's side (platform task-action library).
// Returns a network file action (request type 2) holding one reference, or null.
NS_TA::CNetworkFileAction* TaskAction_CreateNetworkFileAction(const std::string& localPath,
                                                              const std::string& url);
void TaskAction_DestroyNetworkFileAction(NS_TA::CNetworkFileAction* action);
// Accepts the action (nonzero) and runs its Exec() on the worker thread (one
// thread, started on first use, actions in the order started); then the
// receiver named by the action at the start gets OnTaskActionCallback on the
// thread that called TaskAction_ExecAction, when that thread pumps its queue
// (never inline). An action started by the worker itself (from inside an
// Exec()) reports to the GUI main thread ("app_Kordel") instead, so that the
// pages a download starts report where their parent does. The library holds
// its own reference from the start until after the callback, so the owner
// may release the action inside its callback.
// A synchronous action (SetSync(true), the default) runs Exec() and the
// callback on the calling thread before returning.
// 0 (and error type 21) for a null action, or when there is no thread to
// report to.
int TaskAction_ExecAction(NS_TA::CTaskAction* action);
// Drops every completion still due to the receiver (its actions still run).
// Called by the receiver's base destructor; to be called on the receiver's
// thread.
void TaskAction_CancelCallbacks(NS_TA::CTaskActionCallbackBase* receiver);
// Waits until the worker has no queued or running action; false when that
// did not happen within timeoutMs, or when called from the worker (tests).
bool TaskAction_WaitIdle(int timeoutMs = 60000);
// Time-outs of the network transfers: connecting and the whole transfer, in
// ms; 0 or less restores the default (10 s and 60 s).
void TaskAction_SetTransferTimeouts(int connectMs, int totalMs);
