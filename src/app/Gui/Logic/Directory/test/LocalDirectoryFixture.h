// What the local directory tests share: a private root with /config/data, the
// GUI thread bound to the test, the virtual clock and the log capture.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ContactGeneralModel.h"
#include "DirectoryDefine.h"
#include "PhoneTempRoot.h"
#include "TaskAction.h"
#include "app_log.h"
#include "orl_testing.h"

// Gives each test a directory of its own on disk, builders for its two XML files and readers for
// what the model made of them. A test first writes the files and then calls model(), because a
// file written later is seen only after a reload. The model is a single instance shared by the
// whole process, so TearDown() has to release it, or the next test would start with the lists of
// this one. The counting helpers read the captured broadcasts and log lines, which add up until
// they are cleared.
class LocalDirectoryTest : public ::testing::Test {
protected:
    typedef NS_DIRECTORY::CContactGeneralModel Model;

    // Derived fixtures call this before they write their own files, which need the root. When an
    // ASSERT fails here, gtest does not run the test body.
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        orl::resetForTest();
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        ASSERT_TRUE(m_root.makeDirs("/config/data"));
        ASSERT_TRUE(m_root.makeDirs("/tmp"));
        applog::startCapture();
    }

    // The model is released first, then background tasks are waited for, and only then are
    // messages pumped, so that what the last tasks posted is still handled in this test and not in
    // the next one.
    void TearDown() override {
        Model::ReleaseInstance();
        TaskAction_WaitIdle();
        orl::pumpUntilIdle();
        applog::stopCapture();
        orl::resetForTest();
    }

    Model* model() { return Model::GetInstance(); }

    static std::string GroupFile() { return "/config/data/contact_group_list.xml"; }
    static std::string ContactFile() { return "/config/data/contact_list.xml"; }

    // The writers return void because the ASSERT macros of gtest demand it. A failed ASSERT leaves
    // only the helper, while the calling test runs on and is marked as failed.
    void writeGroups(const std::string& body) {
        ASSERT_TRUE(m_root.writeFile(GroupFile(), Document("root_group", body)));
    }
    void writeContacts(const std::string& body) {
        ASSERT_TRUE(m_root.writeFile(ContactFile(), Document("root_contact", body)));
    }
    void writeRaw(const std::string& phonePath, const std::string& content) {
        ASSERT_TRUE(m_root.writeFile(phonePath, content));
    }
    void copyFixture(const std::string& fixture, const std::string& phonePath) {
        writeRaw(phonePath, ReadFile(std::string(PHONE_TEST_DATA_DIR) + "/" + fixture));
    }
    std::string readPhoneFile(const std::string& phonePath) const {
        return ReadFile(m_root.real(phonePath));
    }
    bool phoneFileExists(const std::string& phonePath) const {
        std::ifstream in(m_root.real(phonePath));
        return in.good();
    }

    // A file that cannot be opened gives an empty string, just like an empty file;
    // phoneFileExists() tells the two apart. Binary mode keeps the bytes as they are for exact
    // comparisons.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    static std::string Document(const std::string& root, const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root + ">\n" + body + "</" + root +
               ">\n";
    }
    // Name and extra attributes go in as they are, without XML escaping, so a special character
    // has to be passed already escaped. Group(2, "Company") gives id_name="2" and
    // display_name="Company".
    static std::string Group(int id, const std::string& name, const std::string& extra = "") {
        return "<group id_name=\"" + std::to_string(id) + "\" display_name=\"" + name + "\" " +
               extra + "/>\n";
    }
    // The five groups of a first start.
    static std::string DefaultGroups() {
        // "Blacklist" has id 1 but comes last, which is also where the model keeps it. The highest
        // id is 4, so a group added to these gets 5.
        return Group(0, "All Contacts", "read_only=\"1\"") + Group(2, "Company") +
               Group(3, "Family") + Group(4, "Friend") + Group(1, "Blacklist", "read_only=\"1\"");
    }
    static std::string Contact(const std::string& name, int group, const std::string& extra = "") {
        return "<contact display_name=\"" + name + "\" group_id_name=\"" + std::to_string(group) +
               "\" " + extra + "/>\n";
    }

    // Message and parameter must both match; a broadcast of the same message with another lParam
    // is not counted.
    static int CountNotifications(UINT msg, LPARAM lParam) {
        int n = 0;
        for (const orl::AppNotification& note : orl::notifications())
            if (note.msg == msg && note.lParam == lParam) ++n;
        return n;
    }
    static int CountChanged() { return CountNotifications(LOCAL_CONTACT_CHANGED, 0); }
    // The local directory's broadcasts in order, as "changed", "reload 1", ...
    static std::vector<std::string> DirectoryNotes() {
        std::vector<std::string> out;
        for (const orl::AppNotification& note : orl::notifications()) {
            if (note.msg == LOCAL_CONTACT_CHANGED) out.push_back("changed");
            if (note.msg == LOCAL_CONTACT_RELOAD_STATE)
                out.push_back("reload " + std::to_string(note.lParam));
        }
        return out;
    }
    static int CountLog(const std::string& text) {
        int n = 0;
        for (const applog::Line& line : applog::captured())
            if (line.module == DIR_LOG_MODULE && line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> contactNames() {
        std::vector<std::string> out;
        for (const Model::ItemData& item : model()->GetContactList())
            out.push_back(item.m_strDisplayName);
        return out;
    }
    std::vector<std::pair<int, std::string>> groups() {
        std::vector<std::pair<int, std::string>> out;
        for (const Model::GroupData& group : model()->GetGroupList())
            out.push_back(std::make_pair(group.m_iId, group.m_strDisplayName));
        return out;
    }
    // Compares with exact case, unlike the model's own lookup for updates, so a test can see
    // whether capitals changed. The pointer leads into the model's list and should not be kept
    // across a change of that list.
    const Model::ItemData* findContact(const std::string& name) {
        for (const Model::ItemData& item : model()->GetContactList())
            if (item.m_strDisplayName == name) return &item;
        return nullptr;
    }

    // Leaves the group name unset, which suits AddContactById(), where the group is given by its
    // id.
    static ContactGeneralItemData Row(const std::string& name, const std::string& mobile = "",
                                      const std::string& office = "",
                                      const std::string& other = "") {
        ContactGeneralItemData row;
        row.m_strDisplayName = name;
        row.m_strMobileNumber = mobile;
        row.m_strOfficeNumber = office;
        row.m_strOtherNumber = other;
        return row;
    }

    // Destroyed with the fixture object, after TearDown(), so tasks that finish there still find
    // their folders.
    PhoneTempRoot m_root;
};
