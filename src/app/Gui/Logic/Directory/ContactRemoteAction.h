// The task action that fetches one remote phonebook page and, still on the
// task-action worker, parses it into the remote model's tree.
#pragma once
#include <cstdint>
#include <string>

#include "TaskAction.h"

namespace NS_DIRECTORY {

class CContactRemoteAction : public NS_TA::CNetworkFileAction {
public:
    CContactRemoteAction(const std::string& localPath, const std::string& remoteUrl);
    ~CContactRemoteAction() override;

    // Transfer, then parse; error type 0 when the page reached the tree, else 80.
    bool Exec() override;

    // Which node the page is for and which of its downloads this is, so that
    // a cancelled or superseded download cannot feed the tree.
    void SetNodeKey(const std::string& key) { m_strNodeKey = key; }
    const std::string& GetNodeKey() const { return m_strNodeKey; }
    void SetTicket(uint64_t ticket) { m_uTicket = ticket; }
    uint64_t GetTicket() const { return m_uTicket; }

private:
    std::string m_strNodeKey;
    uint64_t m_uTicket;
};

}  // namespace NS_DIRECTORY

// The action error type of a page that did not reach the tree.
#define REMOTE_ACTION_PARSE_FAILED 80

// Create with one reference and the creation flag; null for a null argument.
NS_DIRECTORY::CContactRemoteAction* Directory_CreateContactRemoteAction(const char* localPath,
                                                                        const char* remoteUrl);
void Directory_DestroyContactRemoteAction(NS_DIRECTORY::CContactRemoteAction* action);
