// Every configuration section the directory owns, driven through the message
// registry as the configuration services send it: the handler's reply, the
// broadcasts to the UI in order, and what was reloaded.
#include <functional>

#include "CommonAPI.h"
#include "ContactGeneralModel.h"
#include "ContactGroupController.h"
#include "ContactRemoteModel.h"
#include "DirectoryApi.h"
#include "DirectoryApiFixture.h"
#include "DirectoryDefine.h"
#include "DirectoryMessage.h"
#include "DirectoryShortcut.h"
#include "MenuTitleManager.h"
#include "RemotePhonebookDefine.h"
#include "XPort.h"
#include "configParser.h"
#include "orl_registry.h"

namespace {

typedef DirectoryApiTest F;

// One row of the table. arrange prepares files and singletons before the change, keys are stored
// by notify just before the message, and verify runs after reply and broadcasts were checked.
// broadcasts lists the directory's own messages in the exact order expected, and an empty list
// means none may be sent.
struct ConfigCase {
    const char* name;
    int section;
    long lParam;
    DirectoryApiTest::Keys keys;
    std::function<void(F&)> arrange;
    int reply;
    std::vector<UINT> broadcasts;
    std::function<void(F&)> verify;
};

// Names the row in test output.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

// Fills the arrange or verify slot of rows that need no step there; an empty std::function would
// throw when called.
void Nothing(F&) {}

std::string Title(const char* clickAction) {
    return NS_MENU::CMenuTitleManager::GetInstance()->GetTitleByClickAction(clickAction);
}

std::vector<std::string> ConfiguredRemoteNames() {
    std::list<std::string> names;
    // EXPECT is used because a fatal assertion cannot stand in a function that returns a value.
    EXPECT_TRUE(Directory_GetAllConfiguredItemName(&names));
    return std::vector<std::string>(names.begin(), names.end());
}

// The shortcut list as loaded before the change, then the file changed.
void ShortcutsChangeOnDisk(F& f) {
    f.writeShortcuts({"localdirectory"});
    // Creating the instance loads the one-item list before the file is replaced. Without this, the
    // first access after the change would load the new file anyway and the row would pass without
    // a reread.
    NS_DIRECTORY::CDirectoryShortcut::GetInstance();
    f.writeShortcuts({"ldap", "localdirectory", "calllog"});
}

void ShortcutsReread(F&) {
    const std::vector<NS_DIRECTORY::CDirectoryShortcut::ItemData*>& items =
        NS_DIRECTORY::CDirectoryShortcut::GetInstance().GetItems();
    std::vector<std::string> ids;
    for (const NS_DIRECTORY::CDirectoryShortcut::ItemData* item : items) {
        ids.push_back(item->m_strIdName);
    }
    // Order matters as well as content: writeShortcuts gave these ids the priorities 1, 2 and 3.
    EXPECT_EQ(ids, (std::vector<std::string>{"ldap", "localdirectory", "calllog"}));
}

const DirectoryApiTest::Keys kLdapOn = {{"LDAPSwitch", "1"}};

// Club is a group the baseline lacks, so its presence afterwards shows that groups were imported
// too. Neither Ann nor Ben exists beforehand.
void XportFile(F& f) {
    f.writeXport({"Club"}, {{"Ann", "0500", "Club"}, {"Ben", "0600", "All Contacts"}});
}

// Bob and Carl must be gone, which tells a replacing import from an appending one.
void Replaced(F&) {
    EXPECT_EQ(F::localNames(), (std::vector<std::string>{"Ann", "Ben"}));
    EXPECT_GE(Directory_GetGIdByGName("Club"), 0);
}

void Unchanged(F& f) {
    EXPECT_EQ(F::localNames(), (std::vector<std::string>{"Bob", "Carl"}));
    // -1 is the answer for a group name that does not exist, so the refused file left no group
    // behind.
    EXPECT_EQ(Directory_GetGIdByGName("Club"), -1);
}

void Appended(F&) {
    // The imported names come before Bob and Carl although they were added later: the list is in
    // name order, not in order of arrival.
    EXPECT_EQ(F::localNames(), (std::vector<std::string>{"Ann", "Ben", "Bob", "Carl"}));
}

void Exported(F& f) {
    // Only the two names are searched for, so the row does not depend on the rest of the exported
    // layout.
    const std::string written = f.readPhoneFile("/config/data/contact_xported.xml");
    EXPECT_NE(written.find("display_name=\"Bob\""), std::string::npos) << written;
    EXPECT_NE(written.find("display_name=\"Carl\""), std::string::npos) << written;
}

// Used with an arrange step that writes no exchange file, so a file found here could only come
// from an export run by mistake.
void NothingRanForXport(F& f) {
    Unchanged(f);
    EXPECT_FALSE(f.fileExists("/config/data/contact_xported.xml"));
}

void LocalFilesChangeOnDisk(F& f) {
    // The library still holds Bob and Carl in memory at this point; Dora is only on disk until the
    // section change is handled.
    f.writeContacts(F::contact("Bob", 0, "0100") + F::contact("Carl", 3, "0300") +
                    F::contact("Dora", 2, "0400"));
}

void LocalFilesReread(F&) {
    EXPECT_EQ(F::localNames(), (std::vector<std::string>{"Bob", "Carl", "Dora"}));
    EXPECT_EQ(Directory_GetContactNameByNumber("0400"), "Dora");
    // Other processes learn that both files were rewritten.
    EXPECT_EQ(orlGetRegistryInt("/tmp/contact_update_mark.ini", "update", "type", 0) & 3, 3);
    // The reload state messages are not among those directoryBroadcasts collects, so they are
    // checked here. Exactly one begin followed by one end is expected.
    std::vector<LPARAM> states;
    for (const orl::AppNotification& n : orl::notifications()) {
        if (n.msg == LOCAL_CONTACT_RELOAD_STATE) states.push_back(n.lParam);
    }
    EXPECT_EQ(states, (std::vector<LPARAM>{LOCAL_CONTACT_RELOAD_BEGIN, LOCAL_CONTACT_RELOAD_END}));
}

void RemoteListChangesOnDisk(F& f) {
    f.writeRemoteList("Old Book", {"Old"});
    // Loads the old list first, so that the new title and names can only come from a reread.
    NS_DIRECTORY::CContactRemoteModel::GetInstance();
    // The empty name in the middle makes an unused slot; the check afterwards expects it to be
    // skipped, leaving Sales and Support.
    f.writeRemoteList("Corp Book", {"Sales", "", "Support"});
}

void RemoteListReread(F&) {
    EXPECT_EQ(Title(DIRECTORY_REMOTE_PAGE_ACTION), "Corp Book");
    EXPECT_EQ(Directory_GetRemoteDisplayName(), "Corp Book");
    EXPECT_EQ(ConfiguredRemoteNames(), (std::vector<std::string>{"Sales", "Support"}));
}

void RemoteListLosesItsName(F& f) {
    f.writeRemoteList("Old Book", {"Old"});
    NS_DIRECTORY::CContactRemoteModel::GetInstance();
    // The new list has an entry but no display name, which makes the page fall back to the default
    // title while Sales is still listed.
    f.writeRemoteList("", {"Sales"});
}

void RemoteTitledByDefault(F&) {
    EXPECT_EQ(Title(DIRECTORY_REMOTE_PAGE_ACTION), "Remote DIR");
    EXPECT_EQ(ConfiguredRemoteNames(), (std::vector<std::string>{"Sales"}));
}

// Expiries of the remote phonebook's refresh timer.
int g_refreshes = 0;
// Other timers share the same message, so the timer id in wParam is compared as well.
int CountRefresh(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == ORL_MSG_TIMER && msg.wParam == REMOTE_PHONEBOOK_UPDATE_TIMER) ++g_refreshes;
    return 0;
}

void RemoteRefreshingEvery200s(F&) {
    ASSERT_TRUE(configParser_SetConfigInt("SRemoteNameFlashTime", 200));
    // Creating the model while the setting is 200 arms the timer with the old interval. The key
    // then changes to 500 through the row, so the handler has to rearm a running timer.
    NS_DIRECTORY::CContactRemoteModel::GetInstance();
    g_refreshes = 0;
    // The first and last message are the same, so the handler receives timer messages only.
    OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, CountRefresh);
}

void RemoteRefreshEvery500s(F&) {
    // The clock advances in milliseconds. At 200 s a timer left on the old interval would have
    // expired once, so the count must still be 0; another 300 s reaches 500 s, where the rearmed
    // timer expires exactly once.
    orl::advanceClock(200 * 1000);
    EXPECT_EQ(g_refreshes, 0) << "still on the old interval";
    orl::advanceClock(300 * 1000);
    EXPECT_EQ(g_refreshes, 1);
}

// An empty title shows that no remote reload ran, since a reload titles the page even when the
// list has no name.
void RemoteUntouched(F&) { EXPECT_EQ(Title(DIRECTORY_REMOTE_PAGE_ACTION), ""); }

void BroadSoftTitledByDefault(F&) {
    EXPECT_EQ(Title(DIRECTORY_BROADSOFT_PAGE_ACTION), "BroadSoft PhoneBook");
}

void CustomListChosen(F&) {
    // Gives the offline XSI change something to clear; the row expects the list to be emptied even
    // though the reload itself replies -14.
    ASSERT_TRUE(configParser_SetConfigString("BsftCustomListUse", "Team"));
}

void CustomListCleared(F& f) {
    EXPECT_EQ(configParser_GetConfigString("BsftCustomListUse"), "");
    BroadSoftTitledByDefault(f);
}

const UINT kLocal = LOCAL_CONTACT_CHANGED;
const UINT kShortcut = DIRECTORY_SHORTCUT_CHANGED;
const UINT kRemote = REMOTE_PHONEBOOK_CONFIG_RELOADED;
const UINT kBroadSoft = BROADSOFT_DIRECTORY_CONFIG_RELOADED;
// A replacing import saves both files (one broadcast each), then the handler
// tells the UI once more.
const std::vector<UINT> kImported = {kLocal, kLocal, kLocal};
// The reply of a BroadSoft reload without network. The broadcast and the default title are still
// expected in that case.
const int kOffline = -14;

// Each row runs as its own test on a fresh fixture, so no row depends on an earlier one. Rows that
// refuse a file expect no broadcast at all, because nothing was saved.
const ConfigCase kCases[] = {
    {"LocalFilesReloaded",
     ST_LOCAL_CONTACT,
     0,
     {},
     LocalFilesChangeOnDisk,
     1,
     {kLocal},
     LocalFilesReread},
    {"LdapRereadsShortcuts",
     ST_LDAP,
     0,
     kLdapOn,
     ShortcutsChangeOnDisk,
     0,
     {kShortcut},
     ShortcutsReread},
    {"SuperSearchRereadsShortcuts",
     ST_SUPERSEARCH,
     0,
     {},
     ShortcutsChangeOnDisk,
     0,
     {kShortcut},
     ShortcutsReread},
    {"FavoritesRereadShortcuts",
     ST_FAVORITE_CONFIG,
     0,
     {},
     ShortcutsChangeOnDisk,
     0,
     {kShortcut},
     ShortcutsReread},
    {"ImportReplaces",
     ST_CONTACT_XPORT,
     DIRECTORY_XPORT_IMPORT,
     {},
     XportFile,
     0,
     kImported,
     Replaced},
    {"ExportWrites", ST_CONTACT_XPORT, DIRECTORY_XPORT_EXPORT, {}, Nothing, 0, {kLocal}, Exported},
    {"AppendKeeps",
     ST_CONTACT_XPORT,
     DIRECTORY_XPORT_APPEND,
     {},
     XportFile,
     0,
     kImported,
     Appended},
    {"InsertReplaces",
     ST_CONTACT_XPORT,
     DIRECTORY_XPORT_INSERT,
     {},
     XportFile,
     0,
     kImported,
     Replaced},
    {"CheckedImportReplaces",
     ST_CONTACT_XPORT,
     DIRECTORY_XPORT_CHECKED_IMPORT,
     {},
     XportFile,
     0,
     kImported,
     Replaced},
    // Every replacing import checks the file against the limits first.
    {"ImportOfTooBigFileRefused",
     ST_CONTACT_XPORT,
     DIRECTORY_XPORT_IMPORT,
     {},
     [](F& f) { f.writeBlacklistXport(31); },
     CONTACT_IMPORT_TOO_MANY_BLACKLIST,
     {},
     Unchanged},
    {"InsertOfTooBigFileRefused",
     ST_CONTACT_XPORT,
     DIRECTORY_XPORT_INSERT,
     {},
     [](F& f) { f.writeBlacklistXport(31); },
     CONTACT_IMPORT_TOO_MANY_BLACKLIST,
     {},
     Unchanged},
    {"CheckedImportOfTooBigFileRefused",
     ST_CONTACT_XPORT,
     DIRECTORY_XPORT_CHECKED_IMPORT,
     {},
     [](F& f) { f.writeBlacklistXport(31); },
     CONTACT_IMPORT_TOO_MANY_BLACKLIST,
     {},
     Unchanged},
    {"UnreadableImportFileRefused",
     ST_CONTACT_XPORT,
     DIRECTORY_XPORT_IMPORT,
     {},
     [](F& f) { f.writeFile("/config/data/contact_xported.xml", "<root_group><group"); },
     NS_DIRECTORY::XPORT_FAILED,
     {},
     Unchanged},
    // An append keeps the directory, so the limits drop what does not fit.
    {"AppendOfTooBigFileKeepsWhatFits",
     ST_CONTACT_XPORT,
     DIRECTORY_XPORT_APPEND,
     {},
     [](F& f) { f.writeBlacklistXport(31); },
     0,
     kImported,
     [](F&) {
         // The file offers 31 blacklist contacts to an empty blacklist, so 30 are kept and one is
         // dropped while the reply is still 0.
         EXPECT_EQ(NS_DIRECTORY::CContactGeneralModel::GetInstance()->GetCurrentBlackCount(), 30);
     }},
    {"UnknownXportRequestDoesNothing",
     ST_CONTACT_XPORT,
     7,
     {},
     XportFile,
     -1,
     {},
     [](F& f) {
         // A valid exchange file is present here, so the unchanged directory shows that request 7
         // was rejected and not that there was nothing to import.
         Unchanged(f);
         EXPECT_TRUE(F::logged("Local contact: unknown xport request (7)"));
     }},
    {"UnknownXportRequestWritesNoFile",
     ST_CONTACT_XPORT,
     5,
     {},
     Nothing,
     -1,
     {},
     NothingRanForXport},
    {"RemoteListReloaded",
     ST_REMOTE_PHONEBOOK,
     DIRECTORY_REMOTE_RELOAD,
     {},
     RemoteListChangesOnDisk,
     1,
     {kRemote, kShortcut},
     RemoteListReread},
    {"RemoteWithoutNameTitledRemoteDir",
     ST_REMOTE_PHONEBOOK,
     DIRECTORY_REMOTE_RELOAD,
     {},
     RemoteListLosesItsName,
     1,
     {kRemote, kShortcut},
     RemoteTitledByDefault},
    {"RemoteIntervalRearmsRefresh",
     ST_REMOTE_PHONEBOOK,
     DIRECTORY_REMOTE_AUTO_UPDATE,
     {{"SRemoteNameFlashTime", "500"}},
     RemoteRefreshingEvery200s,
     0,
     {},
     RemoteRefreshEvery500s},
    {"RemoteOtherRequestDoesNothing", ST_REMOTE_PHONEBOOK, 2, {}, Nothing, 0, {}, RemoteUntouched},
    {"BroadSoftDirectoriesOffline",
     ST_BS_DIRECTORY,
     0,
     {},
     Nothing,
     kOffline,
     {kBroadSoft},
     BroadSoftTitledByDefault},
    {"Section55Offline",
     ST_SECTION_55,
     0,
     {},
     Nothing,
     kOffline,
     {kBroadSoft},
     BroadSoftTitledByDefault},
    {"XsiServerOfflineClearsCustomList",
     ST_BS_XSI,
     0,
     {},
     CustomListChosen,
     kOffline,
     {kBroadSoft},
     CustomListCleared},
    {"BlacklistShowChanged", ST_BLACKLIST, 0, {}, Nothing, 0, {kLocal}, Nothing},
    {"OtherSectionIgnored", 11, 0, {}, Nothing, 0, {}, Nothing},
};

// Adds the table row as a parameter to the shared fixture, so each row gets the full SetUp and
// TearDown.
class DirectoryConfigChangeTest : public DirectoryApiTest,
                                  public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(DirectoryConfigChangeTest, RepliesBroadcastsAndReloads) {
    const ConfigCase& c = GetParam();
    c.arrange(*this);
    // Arranging may itself load singletons or save files and so post messages; clearing here
    // leaves only what the section change causes.
    orl::clearNotifications();
    EXPECT_EQ(notify(c.section, c.lParam, c.keys), c.reply);
    // The whole sequence is compared, so an extra, missing or reordered message fails: a remote
    // reload must send kRemote before kShortcut.
    EXPECT_EQ(directoryBroadcasts(), c.broadcasts);
    c.verify(*this);
}

INSTANTIATE_TEST_SUITE_P(Sections, DirectoryConfigChangeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ConfigCase>& info) {
                             // The row name becomes part of the test name, so it must be unique in
                             // the table and consist of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
