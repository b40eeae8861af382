// What tests need of the account stand-in: setting up accounts, reading what
// was posted to the SIP clients and to the SIP server thread, scripting the
// SIP side's answers and sending its messages to the GUI thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "AccountManager.h"

namespace acctest {

struct AccountSetup {
    int id = 0;
    bool enabled = true;
    int state = LS_REGISTERED;
    bool special = false;
    bool saveMissLedger = true;
    std::string server = "sip.example.test";
    std::string user;
    std::string label;
};

// Forgets every account, recorder, hook and script (the default account
// becomes 0, the slot count 6, ACD_ProcessAfterLogin answers true).
void reset();
// Number of account slots (acc_AccountNum, GetAccountNum(true)).
void setAccountSlots(int n);
// Adds or replaces an account; gives the account object.
CAccount* addAccount(const AccountSetup& setup);
void removeAccount(int id);
void setDefaultAccount(int id);
// Sets the state and, like the account logic, posts ACCOUNT_STATE_CHANGED
// (wParam = id, lParam = previous state) to the GUI thread.
void changeAccountState(int id, int state);

// One post to an account's SIP client or to the SIP server thread.
struct SipPost {
    int account;  // -1 for the SIP server thread
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool hasData;
    std::vector<unsigned char> data;
    std::string text() const { return std::string(data.begin(), data.end()); }
};

// Posts to the accounts' SIP clients, in order (thread-safe).
std::vector<SipPost> sipClientPosts();
std::vector<SipPost> sipClientPosts(UINT msg);
void clearSipClientPosts();
// Called on the posting thread for every SIP client post, after it was recorded.
void setSipClientHook(std::function<void(const SipPost&)> hook);
// Whether an account's SIP client takes posts (true by default).
void setSipClientAccepts(int id, bool accepts);

// The SIP server thread "app_sipServer" is a peer outside the process: a
// named queue that nobody serves (created by startSipServer or by the account
// manager's InitializeObject). Messages posted to it wait there; reading the
// posts takes them, records them in order and hands each to the hook, which
// may answer with sendFromSip.
bool startSipServer();
// Takes what waits in the queue; gives how many messages were taken.
int serveSipServer();
std::vector<SipPost> sipServerPosts();
void clearSipServerPosts();
void setSipServerHook(std::function<void(const SipPost&)> hook);

// Posts a message of the SIP side to the GUI thread, as the SIP server does;
// the data block is copied. It runs when the GUI thread pumps.
bool sendFromSip(UINT msg, WPARAM wParam, LPARAM lParam, const void* data = nullptr,
                 size_t size = 0);
bool sendFromSip(UINT msg, WPARAM wParam, LPARAM lParam, const std::string& text,
                 bool withNul = true);

// Call centre: the answer of ACD_ProcessAfterLogin and how often it was called.
void setAcdAfterLoginResult(bool result);
int acdAfterLoginCalls();

}  // namespace acctest
