// The base of an XSI action command. Callers outside the library derive one
// class per action; the library builds the URL from the command's relative
// part, asks the command to write its request body, and gives it either the
// server's answer or a failure code. The library owns a command once it was
// handed to Reqpilot_DoAction and deletes it when the request ends.
#pragma once
#include "_chString.h"

// HTTP methods of an action.
enum EXSIActionMethod {
    XSI_ACTION_POST = 1,
    XSI_ACTION_GET = 2,
    XSI_ACTION_PUT = 3,
    XSI_ACTION_DELETE = 4,
};

class CXSIActionCmdBase {
public:
    CXSIActionCmdBase(int method, const char* charset);
    virtual ~CXSIActionCmdBase();

    // The part of the URL after the user's prefix ("services/...").
    virtual ORL_StringHelper::chReferenceStringT<char> GetRelativeURL() = 0;
    // Writes the request body into the file (a phone path); false when it
    // could not.
    virtual bool WriteRequestBody(const char* path) = 0;
    // The request failed: a code of ReqpilotDefine.h or the transfer's error
    // type (401 when the server refused the credentials).
    virtual void OnActionFailed(int code) = 0;
    // The server's answer is in the file (a phone path), which the library
    // removes when this returns.
    virtual void OnActionResponse(const char* path) = 0;

    int GetActionMethod() const { return m_iActionMethod; }
    const char* GetCharset() const { return m_strCharset; }

protected:
    int m_iActionMethod;
    ORL_StringHelper::chReferenceStringT<char> m_strCharset;
};
