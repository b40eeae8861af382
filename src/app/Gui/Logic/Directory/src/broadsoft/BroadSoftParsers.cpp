// The five XSI directory response parsers: each entry element becomes one
// record appended to the list of the URL being parsed.
#include <cstring>
#include <pugixml.hpp>

#include "CommonAPI.h"
#include "ContactBroadSoftModel.h"

namespace NS_DIRECTORY {

namespace {

// Walks the XML of a directory page and hands one record per entry to the model's add methods.
// Group and Enterprise share loadPeople, Common and Personal share loadNames, and Custom has a
// loop of its own. People and custom contacts are filled through tables that pair an element name
// with a string member, so unknown elements are passed over. MyParsePage chooses the method by the
// root element and tells from the growth of the list how much a page brought.
typedef std::string BroadSoftPersonFields::*PersonField;
// Accepting a further element takes only a new table row; the reading loops stay as they are.
struct PersonFieldName {
    const char* name;
    PersonField field;
};

// Elements directly below a Group or Enterprise entry.
const PersonFieldName kEntryFields[] = {
    {"lastName", &BroadSoftPersonFields::lastName},
    {"firstName", &BroadSoftPersonFields::firstName},
    {"userId", &BroadSoftPersonFields::userId},
    {"groupId", &BroadSoftPersonFields::groupId},
    {"number", &BroadSoftPersonFields::number},
    {"extension", &BroadSoftPersonFields::extension},
};

// Elements below "additionalDetails", also accepted directly below the entry.
const PersonFieldName kDetailFields[] = {
    {"mobile", &BroadSoftPersonFields::mobile},
    {"yahooId", &BroadSoftPersonFields::yahooId},
    {"paper", &BroadSoftPersonFields::paper},
    {"emailAddress", &BroadSoftPersonFields::emailAddress},
    {"title", &BroadSoftPersonFields::title},
    {"location", &BroadSoftPersonFields::location},
    {"addressLine1", &BroadSoftPersonFields::addressLine1},
    {"addressLine2", &BroadSoftPersonFields::addressLine2},
    {"city", &BroadSoftPersonFields::city},
    {"state", &BroadSoftPersonFields::state},
    {"zip", &BroadSoftPersonFields::zip},
    {"department", &BroadSoftPersonFields::department},
};

// A separate pointer type is needed because the custom fields live in a different struct from the
// person fields.
typedef std::string BroadSoftCustomFields::*CustomField;
struct CustomFieldName {
    const char* name;
    CustomField field;
};

// Matched against the direct children of a "contact" element. The name field is stored, but rows
// build their name from firstName and lastName.
const CustomFieldName kCustomFields[] = {
    {"lastName", &BroadSoftCustomFields::lastName},
    {"firstName", &BroadSoftCustomFields::firstName},
    {"userId", &BroadSoftCustomFields::userId},
    {"number", &BroadSoftCustomFields::number},
    {"extension", &BroadSoftCustomFields::extension},
    {"mobile", &BroadSoftCustomFields::mobile},
    {"emailAddress", &BroadSoftCustomFields::emailAddress},
    {"name", &BroadSoftCustomFields::name},
    {"impId", &BroadSoftCustomFields::impId},
};

// N comes from the table itself, so the loop follows when rows are added. Names must match in
// case. An empty text is stored too, and when an element repeats, the last one wins. False means
// the name is not in this table, which lets the caller try another.
template <class Table, size_t N, class Fields>
bool storeField(const Table (&table)[N], const char* name, const char* text, Fields& record) {
    for (const Table& entry : table) {
        if (std::strcmp(entry.name, name) == 0) {
            record.*(entry.field) = text;
            return true;
        }
    }
    return false;
}

// Fills the record from one entry. A direct child is tried in the entry table first and then in
// the detail table, so a mobile element is read both inside and outside "additionalDetails".
void readPerson(pugi::xml_node entry, BroadSoftPersonFields& record) {
    for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
        // Text and comment nodes are siblings of the elements in pugixml and carry no field.
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        if (std::strcmp(name, "additionalDetails") == 0) {
            for (pugi::xml_node detail = child.first_child(); detail;
                 detail = detail.next_sibling()) {
                // Inside the details only the detail table applies, so a number element at this
                // level is ignored.
                if (detail.type() == pugi::node_element) {
                    storeField(kDetailFields, detail.name(), detail.child_value(), record);
                }
            }
        } else if (!storeField(kEntryFields, name, child.child_value(), record)) {
            storeField(kDetailFields, name, child.child_value(), record);
        }
    }
}

// Group and Enterprise: "entry" elements, or else the directory element's
// "directoryDetails".
template <class Record, class Add>
bool loadPeople(const std::string& url, pugi::xml_node root, const char* directory, Add add) {
    if (url.empty() || !root) return false;
    const char* entryName = "entry";
    // The fallback is used only when the root has no "entry" child. entryName changes with it, so
    // the loop below moves on through siblings of the same kind.
    pugi::xml_node entry = root.child(entryName);
    if (!entry) {
        entryName = "directoryDetails";
        // A missing directory element gives a null node in pugixml, whose child is null as well,
        // so no check is needed between the two steps.
        entry = root.child(directory).child(entryName);
    }
    Record record;
    for (; entry; entry = entry.next_sibling(entryName)) {
        // One record serves the whole page. Without the reset an entry that has no mobile element
        // would show the mobile number of the entry before.
        record.Reset();
        readPerson(entry, record);
        add(url, record);
    }
    // A page without entries is still a success; the caller sees it as zero added records.
    return true;
}

// Common and Personal: a name and a number; empty texts do not overwrite.
template <class Record, class Add>
bool loadNames(const std::string& url, pugi::xml_node root, const char* entryName, Add add) {
    if (url.empty() || !root) return false;
    Record record;
    for (pugi::xml_node entry = root.child(entryName); entry;
         entry = entry.next_sibling(entryName)) {
        record.Reset();
        for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            const char* text = child.child_value();
            // With a number element holding 123 followed by an empty one, 123 stays.
            if (text[0] == '\0') continue;
            if (std::strcmp(child.name(), "name") == 0) {
                record.name = text;
            } else if (std::strcmp(child.name(), "number") == 0) {
                record.number = text;
            }
        }
        // An entry with neither name nor number is handed on as well, with both texts empty.
        add(url, record);
    }
    return true;
}

}  // namespace

bool CContactBroadSoftModel::MyLoadGroupXml(const std::string& url, pugi::xml_node root) {
    return loadPeople<ContactBroadSoftGroup>(
        url, root, "groupDirectory",
        [this](const std::string& u, const ContactBroadSoftGroup& r) { MyAddGroupItem(u, r); });
}

bool CContactBroadSoftModel::MyLoadEnterpriseXml(const std::string& url, pugi::xml_node root) {
    return loadPeople<ContactBroadSoftEnterprise>(
        url, root, "enterpriseDirectory",
        [this](const std::string& u, const ContactBroadSoftEnterprise& r) {
            MyAddEnterpriseItem(u, r);
        });
}

// Serves both the "GroupCommon" and the "EnterpriseCommon" root, whose entries are read under the
// same element name.
bool CContactBroadSoftModel::MyLoadCommonXml(const std::string& url, pugi::xml_node root) {
    return loadNames<ContactBroadSoftCommon>(
        url, root, "commonPhoneEntry",
        [this](const std::string& u, const ContactBroadSoftCommon& r) { MyAddCommonItem(u, r); });
}

bool CContactBroadSoftModel::MyLoadPersonalXml(const std::string& url, pugi::xml_node root) {
    return loadNames<ContactBroadSoftPersonal>(
        url, root, "entry", [this](const std::string& u, const ContactBroadSoftPersonal& r) {
            MyAddPersonalItem(u, r);
        });
}

bool CContactBroadSoftModel::MyLoadCustomXml(const std::string& url, pugi::xml_node root) {
    if (url.empty() || !root) return false;
    pugi::xml_node contacts = root.child("contacts");
    // Unlike a person page without entries, a custom page without "contacts" counts as failed, so
    // MyLoadDataFromFile asks for no further page.
    if (!contacts) return false;
    ContactBroadSoftCustom record;
    for (pugi::xml_node contact = contacts.child("contact"); contact;
         contact = contact.next_sibling("contact")) {
        record.Reset();
        for (pugi::xml_node child = contact.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                storeField(kCustomFields, child.name(), child.child_value(), record);
            }
        }
        // Done after all children are read, so it applies to the final value. Only the mobile
        // number is trimmed; the other fields stay as they arrived.
        record.mobile = CommonAPI_TrimString(record.mobile, "", COMMONAPI_TRIM_BOTH);
        MyAddCustomItem(url, record);
    }
    return true;
}

}  // namespace NS_DIRECTORY
