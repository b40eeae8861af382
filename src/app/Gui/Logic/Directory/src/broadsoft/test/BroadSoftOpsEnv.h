// What the search, lookup and Personal-editing tests share: records made in
// one line, lists filled without a server, and a readable page.
#pragma once
#include <string>
#include <vector>

#include "BroadSoftTestEnv.h"

namespace bsfttest {

NS_DIRECTORY::ContactBroadSoftGroup groupPerson(const std::string& first, const std::string& last,
                                                const std::string& number,
                                                const std::string& extension = "",
                                                const std::string& mobile = "");
NS_DIRECTORY::ContactBroadSoftEnterprise enterprisePerson(const std::string& first,
                                                          const std::string& last,
                                                          const std::string& number,
                                                          const std::string& mobile = "");
NS_DIRECTORY::ContactBroadSoftPersonal personalEntry(const std::string& name,
                                                     const std::string& number);
NS_DIRECTORY::ContactBroadSoftCommon commonEntry(const std::string& name,
                                                 const std::string& number);
NS_DIRECTORY::ContactBroadSoftCustom customPerson(const std::string& first, const std::string& last,
                                                  const std::string& number,
                                                  const std::string& mobile = "");

// A Personal page holding the (name, number) entries, names XML-escaped.
std::string personalPage(const std::vector<std::pair<std::string, std::string>>& entries);

// The row names of a page, in order.
std::vector<std::string> rowNames(const ContactBroadSoftListData& page);

// Percent-decoding as a server reads a path or query value ("+" stays).
std::string percentDecode(const std::string& text);

// A model without a server: the network is down while it is made (no probe),
// the fixed directories Group, Enterprise, GroupCommon and Personal are in
// its table, and lists are filled by the tests themselves.
class BroadSoftOffline : public BroadSoftTest {
protected:
    void SetUp() override;

    // The list of url, made and marked loaded (kept when it exists).
    NS_DIRECTORY::CContactBroadSoftModel::ListItemData* loaded(const std::string& url);
    std::string dirUrl(const std::string& word) const { return model->GetBaseUrl() + word; }

    NS_DIRECTORY::CContactBroadSoftModel* model = nullptr;
};

}  // namespace bsfttest
