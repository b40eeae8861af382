// What the tests of changes, lookups and the exchange file share: a small
// directory in its two files, the last error id, the media folders with a
// few files, and byte-exact snapshots of the data files.
#pragma once
#include "CallLogView.h"
#include "LocalDirectoryFixture.h"
#include "SundryError.h"
#include "SundryMedia.h"

class ChangesTest : public LocalDirectoryTest {
protected:
    void SetUp() override {
        LocalDirectoryTest::SetUp();
        installMedia();
        writeGroups(DefaultGroups());
        writeContacts(Contact("Alice", 3, "mobile_number=\"100\" office_number=\"101\"") +
                      Contact("Bob", 1, "mobile_number=\"200\"") +
                      Contact("Carol", 0, "office_number=\"300\" is_favorate=\"1\"") +
                      Contact("Dave", 4, "other_number=\"400\""));
    }

    // The directory as loaded, with nothing recorded yet.
    Model* loaded() {
        Model* m = model();
        orl::clearNotifications();
        Sundry_SetErrorId(0);
        return m;
    }

    // The directory as loaded, with a call from each of its numbers (and
    // from 111 and 999, which no contact has) in the call log.
    Model* loadedWithCalls() {
        Model* m = loaded();
        calllog::Seed({"100", "101", "200", "300", "400", "111", "999"});
        return m;
    }

    static int LastError() {
        int id = Sundry_SetErrorId(0);
        Sundry_SetErrorId(id);
        return id;
    }

    struct Files {
        std::string groups;
        std::string contacts;
        bool operator==(const Files& other) const {
            return groups == other.groups && contacts == other.contacts;
        }
    };
    Files files() const { return Files{readPhoneFile(GroupFile()), readPhoneFile(ContactFile())}; }

    // Ring and contact-picture folders as the phone lists them, each with two
    // files; they exist before the media managers first look.
    void installMedia() {
        writeRaw("/phone/resource/mediafile/ring_file_list.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RootRing>\n"
                 "<Folder filter=\".wav\">\n"
                 "<Item path=\"Resource:\" can_read=\"1\" can_write=\"0\"/>\n"
                 "<Item path=\"Config:\" can_read=\"1\" can_write=\"1\"/>\n"
                 "</Folder>\n<Import filter=\".wav\"><Item path=\"Config:\"/></Import>\n"
                 "</RootRing>\n");
        writeRaw("/phone/resource/mediafile/contact_image_file_list.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RootContactImage>\n"
                 "<Folder filter=\".png\">\n"
                 "<Item path=\"Resource:\" can_read=\"1\" can_write=\"0\"/>\n"
                 "<Item path=\"Config:\" can_read=\"1\" can_write=\"1\"/>\n"
                 "</Folder>\n</RootContactImage>\n");
        writeRaw(kSystemRing, "ring");
        writeRaw(kUserRing, "ring");
        writeRaw(kSystemPicture, "png");
        writeRaw(kUserPicture, "png");
    }

    static ContactGeneralItemData RowIn(const std::string& name, const std::string& group,
                                        const std::string& mobile = "") {
        ContactGeneralItemData row = Row(name, mobile);
        row.m_strGroupName = group;
        return row;
    }
    static ContactGroupData GroupRow(const std::string& name, const std::string& ring = "") {
        ContactGroupData row;
        row.m_strDisplayName = name;
        row.m_strRing = ring;
        return row;
    }

    std::vector<std::string> groupNames() {
        std::vector<std::string> out;
        for (const auto& group : groups()) out.push_back(group.second);
        return out;
    }

    static constexpr const char* kSystemRing = "/phone/resource/sysdata/sound/Ring1.wav";
    static constexpr const char* kUserRing = "/data/userdata/sound/Ring7.wav";
    static constexpr const char* kSystemPicture = "/phone/resource/sysdata/contact-image/a.png";
    static constexpr const char* kUserPicture = "/data/userdata/contact-image/me.png";
};
