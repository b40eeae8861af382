/*
 * Tells which dialect a contact exchange file is written in and whether its contents fit the
 * directory's limits. Both exported functions load the document first and hand it to the probe in
 * commonapi, which can also run on a document already in memory. The check picks one tally
 * function by dialect; each feeds group and contact names into a single ImportTally, and the
 * verdict is taken only after the counting is done. Nothing is imported here.
 */
#include "ContactFile.h"

#include <string>
#include <unordered_set>

#include "CommonAPI.h"
#include "orl_root.h"

namespace commonapi {

namespace {

// The import answers 1, 7, 12 and 17 itself; a refusal must not read as one.
static_assert(CONTACT_IMPORT_BAD_FILE > 1 && CONTACT_IMPORT_TOO_MANY_BLACKLIST < 7,
              "refusal codes collide with the import's own codes");

// The fixed groups of the directory, by the names it gives them.
const char* const kAllContacts = "All Contacts";
const char* const kBlacklist = "Blacklist";

// Looks at the top level first, then inside kordel_contact. Each name is looked up separately, so
// the two roots may sit at different levels. pugixml gives an empty node for a missing child, so
// the chained lookup needs no check.
pugi::xml_node v50Root(const pugi::xml_document& doc, const char* name) {
    pugi::xml_node node = doc.child(name);
    if (!node) {
        node = doc.child("kordel_contact").child(name);
    }
    return node;
}

// What a replacing import would put into the directory.
class ImportTally {
public:
    void Group(const std::string& name) {
        if (!name.empty() && name != kAllContacts && name != kBlacklist) {
            // Lower-cased so that "Friends" and "friends" count as one group.
            m_groups.insert(CommonAPI_StringConvert(name, COMMONAPI_CONVERT_LOWER));
        }
    }
    // One name set serves both lists, so the first occurrence decides the counter: "Bob" as a
    // plain contact followed by "BOB" in the blacklist gives one plain contact and no blacklisted
    // one.
    void Contact(const std::string& name, bool blacklisted) {
        if (name.empty() ||
            !m_contacts.insert(CommonAPI_StringConvert(name, COMMONAPI_CONVERT_LOWER)).second) {
            return;  // dropped by the directory: no name, or a name it has already
        }
        if (blacklisted) {
            ++m_black;
        } else {
            ++m_plain;
        }
    }
    int Verdict(int maxGroups, int maxContacts, int maxBlacklist) const {
        // The 2 stands for the fixed groups, which Group leaves out: with maxGroups 10, eight
        // groups fit and a ninth makes 11. The cast keeps the comparison signed.
        if (maxGroups > 0 && static_cast<long long>(m_groups.size()) + 2 > maxGroups) {
            return CONTACT_IMPORT_TOO_MANY_GROUPS;
        }
        if (maxContacts > 0 && m_plain > maxContacts) {
            return CONTACT_IMPORT_TOO_MANY_CONTACTS;
        }
        if (maxBlacklist > 0 && m_black > maxBlacklist) {
            return CONTACT_IMPORT_TOO_MANY_BLACKLIST;
        }
        return CONTACT_IMPORT_OK;
    }

private:
    std::unordered_set<std::string> m_groups;
    std::unordered_set<std::string> m_contacts;
    long long m_plain = 0;
    long long m_black = 0;
};

void tallyV50(const pugi::xml_document& doc, ImportTally& tally) {
    for (pugi::xml_node group : v50Root(doc, "root_group").children("group")) {
        tally.Group(group.attribute("display_name").value());
    }
    for (pugi::xml_node contact : v50Root(doc, "root_contact").children("contact")) {
        const std::string group = contact.attribute("group_id_name").value();
        // A group named only by a contact counts too; an empty or missing name is ignored by
        // Group.
        tally.Group(group);
        tally.Contact(contact.attribute("display_name").value(), group == kBlacklist);
    }
}

void tallyV40(pugi::xml_node root, ImportTally& tally) {
    for (pugi::xml_node group : root.children("group")) {
        const std::string name = group.attribute("sGroupName").value();
        // These two names are not among those Group filters out, so they are skipped here;
        // contacts under "Anonymous" still count as plain ones.
        const bool black = name == "Black List";
        if (!black && name != "Anonymous") {
            tally.Group(name);
        }
        for (pugi::xml_node contact : group.children("contact")) {
            tally.Contact(contact.attribute("sLocalRename").value(), black);
        }
    }
}

void tallyBrin(pugi::xml_node root, ImportTally& tally) {
    for (pugi::xml_node group : root.child("groupinfo").children("group")) {
        tally.Group(group.attribute("name").value());
    }
    for (pugi::xml_node contact : root.child("group").children("contact")) {
        const std::string group = contact.attribute("group").value();
        tally.Group(group);
        tally.Contact(contact.attribute("sDisplayName").value(), group == kBlacklist);
    }
}

}  // namespace

int ContactFileType(const pugi::xml_document& doc) {
    if (v50Root(doc, "root_group") || v50Root(doc, "root_contact")) {
        return CONTACT_FILE_V50;
    }
    const pugi::xml_node root = doc.child("contactData");
    if (!root) {
        return CONTACT_FILE_UNKNOWN;
    }
    if (root.child("groupinfo")) {
        return CONTACT_FILE_BRIN;
    }
    for (pugi::xml_node group : root.children("group")) {
        // sGroupName settles it before the group's contacts are looked at; otherwise the first
        // contact carrying either name attribute decides.
        if (group.attribute("sGroupName")) {
            return CONTACT_FILE_V40;
        }
        for (pugi::xml_node contact : group.children("contact")) {
            if (contact.attribute("sDisplayName")) {
                return CONTACT_FILE_BRIN;
            }
            if (contact.attribute("sLocalRename")) {
                return CONTACT_FILE_V40;
            }
        }
    }
    // No group or contact told the dialects apart, for example in an empty contactData.
    return CONTACT_FILE_V40;
}

int ContactFileCheck(const pugi::xml_document& doc, int maxGroups, int maxContacts,
                     int maxBlacklist) {
    ImportTally tally;
    switch (ContactFileType(doc)) {
        case CONTACT_FILE_V50:
            tallyV50(doc, tally);
            break;
        case CONTACT_FILE_V40:
            tallyV40(doc.child("contactData"), tally);
            break;
        case CONTACT_FILE_BRIN:
            tallyBrin(doc.child("contactData"), tally);
            break;
        default:
            // Returned before any limit is looked at, so an unknown dialect is refused even when
            // every maximum is 0.
            return CONTACT_IMPORT_BAD_FILE;
    }
    return tally.Verdict(maxGroups, maxContacts, maxBlacklist);
}

}  // namespace commonapi

namespace {

bool loadContactFile(const char* path, pugi::xml_document& doc) {
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    return static_cast<bool>(doc.load_file(phoneRealPath(path).c_str()));
}

}  // namespace

int CommonAPI_ParseContactFileType(const char* path) {
    pugi::xml_document doc;
    if (!loadContactFile(path, doc)) {
        return CONTACT_FILE_UNKNOWN;
    }
    return commonapi::ContactFileType(doc);
}

int CommonAPI_CanContactFileImported(const char* path, int maxGroups, int maxContacts,
                                     int maxBlacklist) {
    pugi::xml_document doc;
    if (!loadContactFile(path, doc)) {
        return CONTACT_IMPORT_BAD_FILE;
    }
    return commonapi::ContactFileCheck(doc, maxGroups, maxContacts, maxBlacklist);
}
