// The accounts the stand-in knows, shared by its source files.
#pragma once
#include <map>
#include <memory>

#include "Account.h"

namespace acctest {
namespace detail {

struct AccountStore {
    std::map<int, std::unique_ptr<CAccount>> accounts;
    int defaultId = 0;
    int slots = 6;
};

// Accounts live on the GUI thread; no lock.
AccountStore& store();

// Recording of one SIP client post; false when the client refuses posts.
bool recordSipClientPost(int account, UINT msg, WPARAM wParam, LPARAM lParam, bool hasData,
                         const void* data, int size);
void resetSipClients();
void resetSipServer();
void resetCallCenter();

}  // namespace detail
}  // namespace acctest
