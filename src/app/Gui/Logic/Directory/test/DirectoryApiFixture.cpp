#include "DirectoryApiFixture.h"

#include <cstdlib>
#include <filesystem>

#include "ContactGroupController.h"
#include "ContactRemoteModel.h"
#include "DirectoryApi.h"
#include "DirectoryDefine.h"
#include "DirectoryMessage.h"
#include "DirectoryShortcut.h"
#include "MenuController.h"
#include "MenuTitleManager.h"
#include "RemotePhonebookDefine.h"
#include "SundryDefaultIcon.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "ui_testing.h"

namespace {

// Must match the handler's log text up to and including the space before the number, since notify
// parses what directly follows it.
const char kReplyLine[] = "Directory:refObj.lResult: ";

}  // namespace

// The ASSERT lines end this function at the first failure, so a failed preload leaves the message
// handlers unregistered.
void DirectoryApiTest::SetUp() {
    LocalDirectoryTest::SetUp();
    devtest::reset();
    // Offline: neither the BroadSoft probe nor a remote download starts.
    devtest::setNetworkReady(false);
    configtest::reset();
    uitest::reset();
    NS_MENU::CMenuTitleManager::ReleaseInstance();

    // Bob in group 0 and Carl in group 3 are the baseline that later checks for an unchanged
    // directory compare against.
    writeGroups(DefaultGroups());
    writeContacts(contact("Bob", 0, "0100") + contact("Carl", 3, "0300"));
    // As the phone shell starts the libraries.
    Sundry_SetDefaultIcon(SUNDRY_DEFAULT_ICON_CONTACT_IMAGE, kDefaultPicture);
    Directory_SetDefaultIcon(DIRECTORY_ICON_CONTACT, "/phone/theme/contact_icon.png");
    Directory_SetDefaultIcon(DIRECTORY_ICON_GROUP, "/phone/theme/contact_group.png");
    Directory_SetDefaultIcon(DIRECTORY_ICON_PHOTO, "/phone/theme/default_photo.png");
    ASSERT_TRUE(Directory_PreLoadConfigureFile());
    ASSERT_TRUE(Directory_RegisterMessage());
    // Drops whatever was posted during start-up, so broadcast counts in a test begin at zero.
    orl::clearNotifications();
}

// Settling comes first: a task still running could otherwise deliver its completion after the
// objects below are released. The base fixture is torn down last, mirroring SetUp.
void DirectoryApiTest::TearDown() {
    settle();
    NS_DIRECTORY::CDirectoryShortcut::ReleaseInstance();
    // The remote model is released only if a test brought it into being; the lookup guards the
    // release.
    if (NS_DIRECTORY::CContactRemoteModel::FindInstance() != nullptr) {
        NS_DIRECTORY::CContactRemoteModel::ReleaseInstance();
    }
    NS_DIRECTORY::CContactGroupController::ReleaseInstance();
    NS_MENU::CMenuController::ReleaseInstance();
    NS_MENU::CMenuTitleManager::ReleaseInstance();
    LocalDirectoryTest::TearDown();
}

int DirectoryApiTest::notify(int section, long lParam, const Keys& keys) {
    // Remembers how many lines were already captured, so a reply logged by an earlier notify in
    // the same test is not taken for this one.
    const size_t before = applog::captured().size();
    configtest::setAndNotify(section, keys, lParam);
    orl::pumpUntilIdle();
    settle();
    const std::vector<applog::Line> lines = applog::captured();
    int reply = kNoReply;
    // With several matching lines the last one wins; with none, kNoReply is returned.
    for (size_t i = before; i < lines.size(); ++i) {
        const size_t at = lines[i].text.find(kReplyLine);
        if (lines[i].module == 6 && at != std::string::npos) {
            // sizeof counts the terminating null, so one is subtracted to land on the first
            // character of the number. A line ending in "lResult: -14" yields -14.
            reply = std::atoi(lines[i].text.c_str() + at + sizeof kReplyLine - 1);
        }
    }
    return reply;
}

void DirectoryApiTest::settle() {
    // Delivering a completion may start another task, so waiting and pumping are repeated; three
    // rounds cover a short chain of such follow-ups.
    for (int round = 0; round < 3; ++round) {
        TaskAction_WaitIdle(60000);
        orl::pumpUntilIdle();
    }
}

void DirectoryApiTest::writeFile(const std::string& phonePath, const std::string& content) {
    ASSERT_TRUE(m_root.writeFile(phonePath, content)) << phonePath;
}

bool DirectoryApiTest::fileExists(const std::string& phonePath) const {
    // A folder standing at the path counts as no file, so a path blocked by blockFile reports
    // false.
    return std::filesystem::is_regular_file(m_root.real(phonePath));
}

void DirectoryApiTest::blockFile(const std::string& phonePath) {
    std::error_code ignored;
    // A regular file at the path would stop the folder from being created, so it is removed first.
    // A missing file is fine, hence the ignored error.
    std::filesystem::remove(m_root.real(phonePath), ignored);
    ASSERT_TRUE(m_root.makeDirs(phonePath));
}

void DirectoryApiTest::unblockFile(const std::string& phonePath) {
    std::error_code ignored;
    std::filesystem::remove_all(m_root.real(phonePath), ignored);
}

std::string DirectoryApiTest::contact(const std::string& name, int groupId,
                                      const std::string& mobile, const std::string& extra) {
    return Contact(name, groupId, "mobile_number=\"" + mobile + "\" " + extra);
}

void DirectoryApiTest::writeXport(const std::vector<std::string>& groups,
                                  const std::vector<XportContact>& contacts) {
    std::string body = "<root_group>\n";
    for (const std::string& name : groups)
        body += "<group display_name=\"" + name + "\" ring=\"\"/>\n";
    body += "</root_group>\n<root_contact>\n";
    // Names, numbers and groups are inserted without XML escaping, so callers must avoid
    // characters such as & and quotes.
    for (const XportContact& c : contacts) {
        body += "<contact display_name=\"" + c.name + "\" mobile_number=\"" + c.number +
                "\" group_id_name=\"" + c.group + "\"/>\n";
    }
    body += "</root_contact>\n";
    writeFile("/config/data/contact_xported.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body);
}

void DirectoryApiTest::writeBlacklistXport(int n) {
    std::vector<XportContact> contacts;
    // Names and numbers are distinct for each i: n = 31 gives Spam0 with 9000 up to Spam30 with
    // 9030.
    for (int i = 0; i < n; ++i) {
        contacts.push_back({"Spam" + std::to_string(i), std::to_string(9000 + i), "Blacklist"});
    }
    writeXport({}, contacts);
}

void DirectoryApiTest::writeRemoteList(const std::string& displayName,
                                       const std::vector<std::string>& names) {
    std::string body;
    for (const std::string& name : names) body += "<item name=\"" + name + "\" url=\"\"/>\n";
    writeFile("/config/data/remote_phonebook_list.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root_remote_phonebook display_name=\"" +
                  displayName + "\">\n" + body + "</root_remote_phonebook>\n");
}

void DirectoryApiTest::writeShortcuts(const std::vector<std::string>& ids) {
    std::string body;
    for (size_t i = 0; i < ids.size(); ++i) {
        // The id doubles as the display name, and priorities start at 1, so file order and
        // priority order agree.
        body += "<item id_name=\"" + ids[i] + "\" display_name=\"" + ids[i] +
                "\" enable=\"1\" priority=\"" + std::to_string(i + 1) + "\"/>\n";
    }
    writeFile("/config/data/favorite_setting.xml", Document("root_favorite_set", body));
}

std::vector<std::string> DirectoryApiTest::localNames() {
    std::vector<std::string> names;
    for (const auto& item : NS_DIRECTORY::CContactGeneralModel::GetInstance()->GetContactList()) {
        names.push_back(item.m_strDisplayName);
    }
    return names;
}

std::vector<UINT> DirectoryApiTest::directoryBroadcasts() {
    std::vector<UINT> out;
    for (const orl::AppNotification& n : orl::notifications()) {
        if (n.msg == LOCAL_CONTACT_CHANGED || n.msg == DIRECTORY_SHORTCUT_CHANGED ||
            n.msg == REMOTE_PHONEBOOK_CONFIG_RELOADED ||
            n.msg == BROADSOFT_DIRECTORY_CONFIG_RELOADED) {
            out.push_back(n.msg);
        }
    }
    return out;
}

int DirectoryApiTest::countBroadcasts(UINT msg) {
    int count = 0;
    for (const orl::AppNotification& n : orl::notifications()) {
        if (n.msg == msg) ++count;
    }
    return count;
}

bool DirectoryApiTest::logged(const std::string& text) { return applog::capturedContains(6, text); }
