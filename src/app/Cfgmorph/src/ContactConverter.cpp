// Old contacts and groups to the current contact and group files, within the
// limits the local directory loads.
#include <string>
#include <vector>

#include "CfgmorphLog.h"
#include "TinyXmlHelper.h"
#include "XmlFiles.h"

namespace {

const char kOldFile[] = "/config/data/contactData.xml";
const char kContactFile[] = "/config/data/contact_list.xml";
const char kGroupFile[] = "/config/data/contact_group_list.xml";
// The directory's limits: 50 groups with "All Contacts" and "Blacklist",
// 1000 contacts besides at most 30 in the blacklist.
const size_t kMaxUserGroups = 48;
const size_t kMaxContacts = 1000;
const size_t kMaxBlacklisted = 30;
// Fixed ids of the two built-in groups. User groups are numbered from 2 on, so "id > kBlackGroup"
// is the test for a user group throughout this file.
const int kAllGroup = 0;
const int kBlackGroup = 1;

struct OldContact {
    std::string name, office, mobile, other, photo;
    int group;
};

struct NewGroup {
    int id;
    std::string name;
    bool readOnly;
};

// Image paths of the old run-time folder live under /data/ now.
std::string currentPhotoPath(std::string path) {
    const std::string oldPrefix = "/rundata/";
    // Only a leading prefix is replaced: "/rundata/a.png" becomes "/data/a.png", while
    // "/x/rundata/a.png" stays as it is.
    if (path.compare(0, oldPrefix.size(), oldPrefix) == 0)
        path.replace(0, oldPrefix.size(), "/data/");
    return path;
}

// Maps a nameless group and "Anonymous" to the all-contacts group and "Black List" to the
// blacklist. Each other name takes the next free id, even a name seen before, so two old groups of
// the same name stay separate.
int groupIdOf(const std::string& name, int* nextId) {
    if (name.empty() || name == "Anonymous") return kAllGroup;
    if (name == "Black List") return kBlackGroup;
    return (*nextId)++;
}

// Gathers contacts and groups in memory in the order of the old file and applies the limits as
// they arrive, so writing starts only once the whole file has been read. The results are then
// fetched through Contacts() and Groups().
class ContactCollector {
public:
    // Takes one old group with its contacts; what the directory could not
    // hold is named in the log and left out.
    void AddGroup(const TiXmlElement* group) {
        const std::string name = TinyXml_GetStringAttr(group, "sGroupName");
        const int id = groupIdOf(name, &m_nextId);
        // The two built-in groups pass even when the user groups are full. With 48 user groups
        // stored, the 49th is refused; the log says 50 because it counts the built-in ones too.
        if (id > kBlackGroup && m_groups.size() >= kMaxUserGroups) {
            app_log(CFGMORPH_LOG_MODULE, 4, "Group [%s] left out: the directory holds %zu groups\n",
                    name.c_str(), kMaxUserGroups + 2);
            // Counts the contact elements for the log alone, those without a name included.
            int left = 0;
            for (const TiXmlElement* c = group->FirstChildElement("contact"); c;
                 c = c->NextSiblingElement("contact")) {
                ++left;
            }
            if (left > 0) {
                app_log(CFGMORPH_LOG_MODULE, 4, "%d contacts of group [%s] left out\n", left,
                        name.c_str());
            }
            return;
        }
        for (const TiXmlElement* c = group->FirstChildElement("contact"); c;
             c = c->NextSiblingElement("contact")) {
            AddContact(c, id);
        }
        // A user group is kept even when it has no contacts or none of them fitted. Built-in
        // groups are not stored here, since Groups() adds each of them once.
        if (id > kBlackGroup) m_groups.push_back(NewGroup{id, name, false});
    }

    const std::vector<OldContact>& Contacts() const { return m_contacts; }
    // Wraps the user groups between the built-in ones, so with two user groups the ids come out as
    // 0, 2, 3, 1.
    std::vector<NewGroup> Groups() const {
        std::vector<NewGroup> all;
        all.push_back(NewGroup{kAllGroup, "All", true});
        all.insert(all.end(), m_groups.begin(), m_groups.end());
        all.push_back(NewGroup{kBlackGroup, "Black List", true});
        return all;
    }

private:
    void AddContact(const TiXmlElement* contact, int group) {
        OldContact item;
        item.name = TinyXml_GetStringAttr(contact, "sLocalRename");
        // A contact without a name is dropped without a log line and does not count towards a
        // limit.
        if (item.name.empty()) return;
        // This is a reference, so raising count below raises the chosen member. Separate counters
        // keep a full blacklist from turning away ordinary contacts: the 31st blacklisted one is
        // refused while the directory still accepts up to 1000.
        size_t& count = group == kBlackGroup ? m_blacklisted : m_ordinary;
        const size_t limit = group == kBlackGroup ? kMaxBlacklisted : kMaxContacts;
        if (count >= limit) {
            app_log(CFGMORPH_LOG_MODULE, 4, "Contact [%s] left out: the %s is full\n",
                    item.name.c_str(), group == kBlackGroup ? "blacklist" : "directory");
            return;
        }
        ++count;
        item.office = TinyXml_GetStringAttr(contact, "sOfficeNumber");
        item.mobile = TinyXml_GetStringAttr(contact, "sMobilNumber");
        item.other = TinyXml_GetStringAttr(contact, "sPrivateNumber");
        item.photo = currentPhotoPath(TinyXml_GetStringAttr(contact, "sImagePath"));
        item.group = group;
        m_contacts.push_back(item);
    }

    std::vector<OldContact> m_contacts;
    std::vector<NewGroup> m_groups;
    size_t m_ordinary = 0;
    size_t m_blacklisted = 0;
    int m_nextId = 2;
};

bool writeContacts(const std::vector<OldContact>& contacts) {
    TiXmlDocument doc;
    // LinkEndChild hands an element over to its parent, and the document frees the whole tree, so
    // nothing made here with new is deleted by hand.
    TiXmlElement* root = new TiXmlElement("root_contact");
    doc.LinkEndChild(root);
    for (const OldContact& c : contacts) {
        TiXmlElement* e = new TiXmlElement("contact");
        e->SetAttribute("display_name", c.name);
        e->SetAttribute("office_number", c.office);
        e->SetAttribute("mobile_number", c.mobile);
        e->SetAttribute("other_number", c.other);
        // The line and ring values are not taken from the old contact; each converted contact gets
        // line "0" and an empty ring.
        e->SetAttribute("line", "0");
        e->SetAttribute("ring", "");
        e->SetAttribute("group_id_name", c.group);
        e->SetAttribute("default_photo", c.photo);
        root->LinkEndChild(e);
    }
    return cfgmorph::SaveXmlFile(doc, kContactFile);
}

bool writeGroups(const std::vector<NewGroup>& groups) {
    TiXmlDocument doc;
    TiXmlElement* root = new TiXmlElement("root_group");
    doc.LinkEndChild(root);
    for (const NewGroup& g : groups) {
        TiXmlElement* e = new TiXmlElement("group");
        e->SetAttribute("id_name", g.id);
        e->SetAttribute("display_name", g.name);
        e->SetAttribute("ring", "");
        e->SetAttribute("read_only", g.readOnly ? 1 : 0);
        root->LinkEndChild(e);
    }
    return cfgmorph::SaveXmlFile(doc, kGroupFile);
}

}  // namespace

// Reads the old file into the collector, writes the two new files and marks the conversion last,
// so a failed write leaves it unmarked.
CfgmorphResult ContactV4XToV50() {
    const char* name = "ContactV4XToV50";
    ORL_TraceHelper::chTraceStack scope(name);
    TiXmlDocument doc;
    TiXmlElement* root = nullptr;
    // Left unset here: BeginConversion has to fill it before answering false, since that value is
    // returned as it stands.
    CfgmorphResult result;
    if (!cfgmorph::BeginConversion(name, kOldFile, "contactData", doc, &root, nullptr,
                                   "Fail to load file [%s]. Error Desc [%s]", &result)) {
        return result;
    }
    ContactCollector collector;
    for (const TiXmlElement* group = root->FirstChildElement("group"); group;
         group = group->NextSiblingElement("group")) {
        collector.AddGroup(group);
    }
    // Without a single accepted contact neither file is written, even if groups were found, and
    // the conversion is not marked as done.
    if (collector.Contacts().empty()) {
        ORL_TraceHelper::orlTrace(2, "Contact list is empty !!");
        return CFGMORPH_NOTHING;
    }
    // The groups follow only a saved contact file, so the two always match.
    if (!writeContacts(collector.Contacts()) || !writeGroups(collector.Groups())) {
        return CFGMORPH_FAILED;
    }
    return cfgmorph::MarkConverted(name);
}
