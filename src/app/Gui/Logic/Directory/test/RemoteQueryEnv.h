// What the remote search and query tests share: a model whose tree the test
// builds itself through the adders the page parsers use (no network, so no
// download interferes), and small builders of items.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "ContactRemoteListData.h"
#include "ContactRemoteSearchData.h"
#include "RemoteTestEnv.h"

namespace remotetest {

class RemoteBuiltTree : public RemoteTest {
protected:
    // Offline, with the given slots configured, the model created.
    void startOffline(const std::vector<Slot>& slots);

    // Adders under the node keyed by parent; each expects success.
    void addUnit(const std::string& parent, const std::string& name,
                 const std::vector<std::string>& numbers = {});
    void addMenu(const std::string& parent, const std::string& name, const std::string& url,
                 NS_DIRECTORY::FileDownloadStatus status = NS_DIRECTORY::FILE_DOWNLOAD_DONE);
    void addSoftKey(const std::string& parent, const std::string& name, const std::string& url);
    void addPageKey(const std::string& parent, const std::string& name, const std::string& url);
    void setStatus(const std::string& key, NS_DIRECTORY::FileDownloadStatus status);
    void sort(const std::string& key);

    // "name" of each row, or "name:n1,n2" when numbers is set.
    static std::vector<std::string> rowNames(const ContactRemoteListData& list,
                                             bool numbers = false);
    static std::vector<std::string> hitNames(const RemoteSearchListData& result,
                                             bool numbers = false);
    static RemoteSearchListData request(const std::string& key, int from = 0, int count = 0);
};

}  // namespace remotetest
