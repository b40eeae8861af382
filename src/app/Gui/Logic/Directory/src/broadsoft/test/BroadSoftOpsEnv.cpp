/*
 * Builds the records, pages and server-less model that the tests start from. The record makers
 * fill the named fields and leave the rest at their defaults, personalPage() turns pairs into a
 * complete XML response, and rowNames() and percentDecode() make results comparable.
 * BroadSoftOffline sets account, switches and network before it asks for the model, because the
 * model acts on them while it is made. After that, loaded() gives a test a list that counts as
 * downloaded and can be filled by hand.
 */
#include "BroadSoftOpsEnv.h"

#include <pugixml.hpp>
#include <sstream>

#include "device_testing.h"

using namespace NS_DIRECTORY;

namespace bsfttest {

ContactBroadSoftGroup groupPerson(const std::string& first, const std::string& last,
                                  const std::string& number, const std::string& extension,
                                  const std::string& mobile) {
    ContactBroadSoftGroup g;
    g.firstName = first;
    g.lastName = last;
    g.number = number;
    g.extension = extension;
    g.mobile = mobile;
    return g;
}

ContactBroadSoftEnterprise enterprisePerson(const std::string& first, const std::string& last,
                                            const std::string& number, const std::string& mobile) {
    ContactBroadSoftEnterprise e;
    e.firstName = first;
    e.lastName = last;
    e.number = number;
    e.mobile = mobile;
    return e;
}

ContactBroadSoftPersonal personalEntry(const std::string& name, const std::string& number) {
    ContactBroadSoftPersonal p;
    p.name = name;
    p.number = number;
    return p;
}

ContactBroadSoftCommon commonEntry(const std::string& name, const std::string& number) {
    ContactBroadSoftCommon c;
    c.name = name;
    c.number = number;
    return c;
}

ContactBroadSoftCustom customPerson(const std::string& first, const std::string& last,
                                    const std::string& number, const std::string& mobile) {
    ContactBroadSoftCustom c;
    c.firstName = first;
    c.lastName = last;
    c.number = number;
    c.mobile = mobile;
    return c;
}

std::string personalPage(const std::vector<std::pair<std::string, std::string>>& entries) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Personal");
    // The parsers look for the plain element name, so a default namespace does no harm, whereas a
    // prefix on the root would make them refuse the page.
    root.append_attribute("xmlns") = "http://schema.broadsoft.com/xsi";
    const std::string count = std::to_string(entries.size());
    // The page claims to be the whole directory: it starts at 1 and both counts equal the number
    // of entries, so two entries give 2 and 2 and no further page is left to fetch.
    root.append_child("startIndex").text() = "1";
    root.append_child("numberOfRecords").text() = count.c_str();
    root.append_child("totalAvailableRecords").text() = count.c_str();
    for (const auto& e : entries) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_child("name").text() = e.first.c_str();
        entry.append_child("number").text() = e.second.c_str();
    }
    std::ostringstream out;
    // pugixml puts an XML declaration in front, as the document has none of its own, and escapes
    // special characters in the texts while writing.
    doc.save(out);
    return out.str();
}

std::vector<std::string> rowNames(const ContactBroadSoftListData& page) {
    std::vector<std::string> out;
    for (const ContactBroadSoftItemData& row : page.items) out.push_back(row.name);
    return out;
}

std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the percent sign. In "%41" they do and give "A"; a cut-off
        // "%4" is copied as it is. Text that does not begin with a hex digit there makes std::stoi
        // throw.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits, and the loop steps over the percent sign. Decoded text is not
            // read again, so "%2541" becomes "%41" and not "A".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void BroadSoftOffline::SetUp() {
    BroadSoftTest::SetUp();
    setAccount("xsi.example.com", "");
    switchOn({"Group", "Enterprise", "GroupCommon", "Personal"});
    // Must come before GetInstance(), or the model could start its probe while it is made.
    devtest::setNetworkReady(false);
    model = CContactBroadSoftModel::GetInstance();
    ASSERT_EQ(model->GetTotalConfigurableItemCount(), 5);
    // The probe never ran: what its success would do, without downloads.
    model->MyClearConfigVector();
    model->MyInit();
    // Still five, the merged list and four directories: the table was emptied before MyInit(), so
    // no entry is there twice.
    ASSERT_EQ(model->GetTotalConfigurableItemCount(), 5);
    ASSERT_NE(model->GetSearchHelper(), nullptr);
}

CContactBroadSoftModel::ListItemData* BroadSoftOffline::loaded(const std::string& url) {
    // An existing list keeps its records, so a test that wants an empty one has to remove it
    // first. The url must be one for which this call leaves a list, as the result is used
    // directly.
    model->MyMakeReadyForDownload(url);
    CContactBroadSoftModel::ListItemData* list = model->MyFindItemData(url);
    list->status = BSFT_LIST_LOADED;
    return list;
}

}  // namespace bsfttest
