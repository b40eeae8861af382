// BLF-list notifications through the task-action worker, the body files a
// message may name, the BLF-list value file and the ini mirror.
#include <sys/stat.h>
#include <unistd.h>

#include "AutoBLFList.h"
#include "BLFListProcessor.h"
#include "ManagerTestBase.h"
#include "ProkeyExports.h"
#include "TaskAction.h"
#include "orl_misc.h"
#include "orl_registry.h"

namespace {

// The path as the phone code names it. System calls such as lstat and symlink do not know the test
// root, so they need m_root.real(kValues) instead.
const char* const kValues = "/tmp/tmpBLFListValues";

// One monitored member of the list. The strings must not be null, since Body reads their first
// character or appends them; an empty ext or remote leaves its element out. Status must be 0 or
// more because it indexes the state names in Body.
struct Member {
    const char* name;
    const char* number;
    const char* ext;
    int status;  // 0 idle, 1 ringing, 2 talking, 3 no dialog document
    const char* remote;
};

// A notification body: the list document, then a dialog document for each
// member with a known state.
std::string Body(bool full, const std::vector<Member>& members) {
    // The body is a multipart text with the boundary "b". Each part has its header, an empty line
    // and then the XML, so the CRLF pairs are part of the format.
    std::string body =
        "--b\r\nContent-Type: application/rlmi+xml\r\n\r\n<?xml version=\"1.0\"?>"
        "<list xmlns=\"urn:ietf:params:xml:ns:rlmi\" uri=\"sip:blf@pbx\"";
    // fullState decides how the receiver treats keys whose member is not named: a full list resets
    // them, a partial one leaves them as they are.
    body += full ? " fullState=\"true\">" : " fullState=\"false\">";
    for (const Member& m : members)
        body += std::string("<resource uri=\"sip:") + m.number + "@pbx\"><name>" + m.name +
                "</name></resource>";
    body += "</list>\r\n";
    // Indexed by Member::status: 0 gives "terminated", 1 "early" and 2 "confirmed".
    const char* states[] = {"terminated", "early", "confirmed"};
    for (const Member& m : members) {
        // A member with status 3 stays in the list document but gets no dialog document. The test
        // also keeps the index within the three names.
        if (m.status > 2) continue;
        body += std::string("--b\r\nContent-Type: application/dialog-info+xml\r\n\r\n") +
                "<?xml version=\"1.0\"?><dialog-info xmlns=\"urn:ietf:params:xml:ns:dialog-info\" "
                "entity=\"sip:" +
                m.number + "@pbx\"><dialog id=\"1\" direction=\"recipient\"><state>" +
                states[m.status] + "</state><local><identity>sip:" + m.number + "@pbx</identity>";
        // The extension is sent as a second identity after the sip one, so "*1" for 3001 becomes
        // "tel:3001;ext=*1".
        if (*m.ext)
            body += std::string("<identity>tel:") + m.number + ";ext=" + m.ext + "</identity>";
        body += "</local>";
        if (*m.remote)
            body += std::string("<remote><identity display=\"") + m.remote +
                    "\">sip:9000@pbx</identity></remote>";
        body += "</dialog></dialog-info>\r\n";
    }
    // The boundary with two more dashes behind it closes the multipart text.
    return body + "--b--\r\n";
}

// How many bodies the worker has parsed so far.
size_t Parsed() {
    // Counts log lines, as the log is where a test can see the parse. The number grows over the
    // whole test, so a caller compares it with an earlier count.
    size_t n = 0;
    for (const applog::Line& l : applog::captured())
        if (l.text.find("CLocalFileOperation:: Parse BLF List") != std::string::npos) ++n;
    return n;
}

class ManagerBLFList : public ManagerTestBase {
protected:
    void SetUp() override {
        ManagerTestBase::SetUp();
        WriteKeys("/config/data/linekey.xml",
                  {"<item type=\"39\"><itemdata value=\"\" line=\"1\"/></item>",
                   "<item type=\"16\"><itemdata value=\"2001\" line=\"1\" label=\"Bob\"/></item>",
                   "<item type=\"39\"><itemdata value=\"\" line=\"1\"/></item>",
                   "<item type=\"39\"><itemdata value=\"9999\" line=\"2\"/></item>",
                   "<item type=\"39\"><itemdata value=\"\" line=\"1\"/></item>"});
        ASSERT_TRUE(m_root.makeDirs("/tmp"));
        // The key file has to be written before this call, which builds the keys from it. Account
        // 1 is added afterwards, so the keys are first loaded without it.
        Manager()->InitModuleKeys();
        acctest::AccountSetup setup;
        setup.id = 1;
        acctest::addAccount(setup);
    }
    void TearDown() override {
        // The worker must be idle, and what it posted must be delivered, before the base class
        // takes down the objects they use.
        TaskAction_WaitIdle(10000);
        orl::pumpUntilIdle();
        ManagerTestBase::TearDown();
    }
    // Gives null when the key at the index is of another type, such as key 1. Label and Value do
    // not check for that, so they may be used only for BLF-list keys.
    static CTestBLFListKey* Key(int i) {
        return dynamic_cast<CTestBLFListKey*>(Manager()->GetProkeyAction(PROKEYINFO(0, i, -1)));
    }
    // Reads the types from the file on disk and not from the keys in memory, so a test sees what
    // was really saved. The order is that of the items.
    std::vector<std::string> ItemTypes() const {
        pugi::xml_document doc;
        std::vector<std::string> out;
        doc.load_file(m_root.real("/config/data/linekey.xml").c_str());
        for (pugi::xml_node item = doc.document_element().child("item"); item;
             item = item.next_sibling("item"))
            out.push_back(item.attribute("type").value());
        return out;
    }
    static std::string Label(int i) { return static_cast<const char*>(Key(i)->GetLabel()); }
    static std::string Value(int i) { return static_cast<const char*>(Key(i)->GetValue()); }
    // Posts a BLF-list update and waits for its completion on this thread.
    static void Update(int line, long lParam, const std::string& data) {
        // Taken before the post, since the worker may finish at once; a later count could already
        // include this update, and the wait below would run into its limit.
        const size_t before = Parsed();
        Post(PHONE_MSG_BLF_LIST_UPDATE, line, lParam, data);
        // An idle worker is not the end of the update: its completion still has to be handled on
        // this thread, which happens while the queue is pumped.
        ASSERT_TRUE(TaskAction_WaitIdle(10000));
        ASSERT_TRUE(orl::pumpUntil([before] { return Parsed() > before; }, 10000));
        orl::pumpUntilIdle();
    }
};

TEST_F(ManagerBLFList, ACompleteListFillsTheKeysOfItsLineOnTheWorker) {
    Update(1, 0, Body(true, {{"Ann", "3001", "*1", 2, "Carl"}, {"Ben", "3002", "", 1, ""}}));
    EXPECT_EQ(Label(0), "Ann");
    EXPECT_EQ(Value(0), "3001");
    EXPECT_STREQ(static_cast<const char*>(Key(0)->GetExtension()), "*1");
    EXPECT_EQ(Key(0)->m_strRemoteName, "Carl");
    EXPECT_EQ(Key(0)->GetRemoteStatus(), 2);
    EXPECT_EQ(Label(2), "Ben");
    EXPECT_EQ(Key(2)->GetRemoteStatus(), 1);
    EXPECT_EQ(Key(4)->m_iResets, 1) << "a complete list resets the keys it does not fill";
    EXPECT_EQ(Value(3), "9999") << "another line";
    // One record per key showing a member: Ann on key 0, Ben on key 2.
    std::vector<orl::AppNotification> posts = StatusPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].lParam, 1);
    // The post carries the records one behind the other with no count field, so the number of
    // records follows from the size: two keys, twice sizeof(key_status).
    ASSERT_EQ(posts[0].data.size(), 2 * sizeof(key_status));
    const key_status* records = reinterpret_cast<const key_status*>(posts[0].data.data());
    EXPECT_EQ(records[0].key, 0);
    EXPECT_EQ(records[0].line_id, 1);
    EXPECT_EQ(records[0].status, 2);
    EXPECT_STREQ(records[0].localn, "Ann");
    EXPECT_STREQ(records[0].remote, "Carl");
    EXPECT_EQ(records[1].key, 2);
    EXPECT_EQ(records[1].status, 1);
    // After the update the BLF-list values are written for the web page.
    EXPECT_EQ(orlGetProfileString(kValues, "BLFListValue", "LineKey", "-"),
              "1=3001$3=3002$4=9999$");
    EXPECT_EQ(orlGetProfileString(kValues, "BLFListValue", "MemKey", "-"), "-");
}

TEST_F(ManagerBLFList, APartialListUpdatesOnlyTheKeysOfItsMembers) {
    Update(1, 0, Body(true, {{"Ann", "3001", "", 0, ""}, {"Ben", "3002", "", 0, ""}}));
    // The second body names Ben alone and is not complete. Ben is found again on key 2 by his
    // number, while Ann's key keeps both label and status.
    Update(1, 0, Body(false, {{"Ben", "3002", "*2", 2, "Dora"}}));
    EXPECT_EQ(Label(0), "Ann");
    EXPECT_EQ(Key(0)->GetRemoteStatus(), 0);
    EXPECT_EQ(Label(2), "Ben");
    EXPECT_EQ(Key(2)->GetRemoteStatus(), 2);
    EXPECT_EQ(Key(2)->m_strRemoteName, "Dora");
}

TEST_F(ManagerBLFList, TheBodyIsTheActionsOwnCopy) {
    std::string body = Body(true, {{"Ann", "3001", "", 2, ""}});
    {
        ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_BLF_LIST_UPDATE, 1, 0, body.data(),
                                          body.size());
        EXPECT_TRUE(Manager()->OnSIPMSG(msg));
        // The message and its data are gone before the worker parses.
        std::fill(msg.m_vExtra.begin(), msg.m_vExtra.end(), 'x');
    }
    ASSERT_TRUE(
        orl::pumpUntil([] { return Logged("BLFList_PostKeyStatusUpdateMsg(nLineID[1])"); }, 10000));
    EXPECT_EQ(Value(0), "3001");
}

TEST_F(ManagerBLFList, UnbindAllResetsTheLine) {
    Update(1, 0, Body(true, {{"Ann", "3001", "", 2, ""}}));
    ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_BLF_LIST_UPDATE, 2, 2);
    EXPECT_FALSE(Manager()->OnSIPMSG(msg));
    EXPECT_TRUE(Logged("Unbound ALL BLFList\n"));
    EXPECT_EQ(Key(3)->m_iResets, 1);
    EXPECT_EQ(Key(0)->m_iResets, 0);
}

TEST_F(ManagerBLFList, AnUnusableAccountStopsTheUpdate) {
    acctest::AccountSetup setup;
    setup.id = 1;
    setup.state = LS_REGISTER_FAILED;
    // Adds account 1 again, now with a failed registration, after SetUp had added it in its
    // default state.
    acctest::addAccount(setup);
    // Update still waits for the parse, so the body is parsed even for this account. What must not
    // follow is a change to the keys or a status post.
    Update(1, 0, Body(true, {{"Ann", "3001", "", 2, ""}}));
    EXPECT_TRUE(Logged("account is not usable\n"));
    EXPECT_EQ(Value(0), "");
    EXPECT_FALSE(Logged("BLFList_PostKeyStatusUpdateMsg"));
    EXPECT_TRUE(StatusPosts().empty());
}

TEST_F(ManagerBLFList, TheAutomaticListTakesOverWithoutACall) {
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 1));
    Update(1, 0, Body(true, {{"Ann", "3001", "", 2, ""}}));
    // Every BLF-list key was reset (the six account slots make them line
    // keys of their own index), then Ann took the first free key: key 0, a
    // line key of the missing account 0.
    EXPECT_EQ(ItemTypes(), (std::vector<std::string>{"39", "16", "15", "15", "15"}));
    EXPECT_EQ(Value(0), "3001");
    EXPECT_EQ(Key(0)->GetLineID(), 1);
    // The types above came from the file; this looks at the key in memory, which must have changed
    // in the same way.
    EXPECT_EQ(Manager()->GetProkeyAction(PROKEYINFO(0, 2, -1))->GetProkeyType(), PT_LINE);
    // The ini sections count from one, so key 0 is found under "memory1".
    EXPECT_EQ(orlGetProfileString(PROKEY_KORDEL_INI, "memory1", "PRKtype", "-"), "39");
    // With no call in progress the list is applied at once, and nothing may be left marked for
    // later.
    EXPECT_EQ(AutoBLFList_IsNeedUpdate(), 0);
    ASSERT_EQ(StatusPosts().size(), 1u) << "Ann's key in the status post";
    EXPECT_EQ(reinterpret_cast<const key_status*>(StatusPosts()[0].data.data())->key, 0);
}

// A running call is the one difference from the test before. The new layout is held back with two
// marks, one for the pending update and one for the pending reset of the keys, while the present
// keys still take the list.
TEST_F(ManagerBLFList, DuringACallTheAutomaticListWaitsAndTheKeysAreUpdated) {
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 1));
    talktest::setSessionExist(true);
    // A copy of the whole file, so that the comparison below finds any change and not just a
    // changed type.
    const std::string file = ReadFile("/config/data/linekey.xml");
    Update(1, 0, Body(true, {{"Ann", "3001", "", 2, ""}}));
    EXPECT_EQ(AutoBLFList_IsNeedUpdate(), 1);
    EXPECT_EQ(CAutoBLFList::GetInstance()->IsNeedUnbound(), 1);
    int line = -1;
    ASSERT_NE(CAutoBLFList::GetInstance()->GetBlfListInfo(0, line), nullptr) << "Ann is held";
    EXPECT_EQ(line, 1);
    EXPECT_EQ(ReadFile("/config/data/linekey.xml"), file) << "no key file changes under a call";
    EXPECT_EQ(Value(0), "3001") << "the BLF-list keys of the line still show the list";
    // After the call the UI asks: the keys are reset, Ann placed.
    talktest::setSessionExist(false);
    EXPECT_TRUE(prokey_QueryBlfList());
    EXPECT_EQ(CAutoBLFList::GetInstance()->IsNeedUnbound(), 0);
    // The delayed update must end in the same layout as the one without a call.
    EXPECT_EQ(ItemTypes(), (std::vector<std::string>{"39", "16", "15", "15", "15"}));
}

// One way of naming a body file. With lParam 1 the file is deleted after it is read, with 3 it is
// kept. The read field is the expected result of GetBLFListDataInExtra, and removed tells whether
// the path must be gone afterwards.
struct FileCase {
    const char* name;
    long lParam;
    const char* path;    // as the message names it
    const char* create;  // what is at the path: "file", "empty", "link", "dir", "big", "none"
    bool read;
    bool removed;
};
// GoogleTest prints a parameter it does not know as raw bytes, which here would be pointers and
// padding. This shows the case name instead.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class BodyFileTable : public ManagerBLFList, public ::testing::WithParamInterface<FileCase> {};

TEST_P(BodyFileTable, OnlyPlainFilesWithinTheBoundAreRead) {
    const FileCase& c = GetParam();
    const std::string body = Body(true, {{"Ann", "3001", "", 2, ""}});
    const std::string kind = c.create;
    ASSERT_TRUE(m_root.makeDirs("/tmp/sip"));
    // The file outside /tmp holds a complete, valid body. A path or link that leads to it must
    // therefore be refused for where it points, not for what it contains.
    ASSERT_TRUE(m_root.writeFile("/config/secret.txt", body));
    if (kind == "file") {
        ASSERT_TRUE(m_root.writeFile(c.path, body));
    }
    if (kind == "empty") {
        ASSERT_TRUE(m_root.writeFile(c.path, ""));
    }
    if (kind == "big") {
        // The spaces alone fill the bound, so the body in front of them makes the file larger by
        // its own length.
        ASSERT_TRUE(m_root.writeFile(
            c.path, body + std::string(CProkeyManager::kMaxBLFListFileBytes, ' ')));
    }
    if (kind == "link") {
        ASSERT_EQ(symlink(m_root.real("/config/secret.txt").c_str(), m_root.real(c.path).c_str()),
                  0);
    }
    if (kind == "dir") {
        ASSERT_TRUE(m_root.makeDirs(c.path));
    }
    std::string path = c.path;
    // The message carries the path as a C string, and path.size() now counts the closing zero byte
    // as well.
    path.push_back('\0');
    ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_BLF_LIST_UPDATE, 1, c.lParam, path.data(),
                                      path.size());
    std::string read;
    EXPECT_EQ(Manager()->GetBLFListDataInExtra(msg, read), c.read);
    if (c.read) {
        EXPECT_EQ(read, body);
    }
    // lstat looks at the entry itself. With stat, a symbolic link would be followed, and the test
    // could not tell whether the link or its target had been removed.
    struct stat st;
    if (kind != "none") {
        EXPECT_EQ(lstat(m_root.real(c.path).c_str(), &st) != 0, c.removed);
    }
    // Checked in each case, since the rows with a link or ".." lead to this file and deleting
    // through them would remove it.
    EXPECT_TRUE(ORL_MiscHelper::pathFileExist("/config/secret.txt"));
    // The refusal is looked for with the link, the folder and the oversized file. An empty file
    // counts as no body, and the "none" rows are judged by the result alone.
    if (!c.read && kind != "empty" && kind != "none") {
        EXPECT_TRUE(Logged("prokey: BLF list file refused"));
    }
}

// The rows with ".." and the relative path name the secret file that the test has written:
// "/tmp/sip/../../config/secret.txt" leads to "/config/secret.txt". They therefore fail because of
// the path, while the last row names a file that is not there.
INSTANTIATE_TEST_SUITE_P(
    Files, BodyFileTable,
    ::testing::Values(FileCase{"ReadAndDeleted", 1, "/tmp/sip/blf.xml", "file", true, true},
                      FileCase{"ReadAndKept", 3, "/tmp/sip/blf.xml", "file", true, false},
                      FileCase{"EmptyIsNoneAndKept", 1, "/tmp/sip/blf.xml", "empty", false, false},
                      FileCase{"SymbolicLinkRefused", 1, "/tmp/sip/blf.xml", "link", false, false},
                      FileCase{"FolderRefused", 1, "/tmp/sip/blf", "dir", false, false},
                      FileCase{"TooBigRefused", 1, "/tmp/sip/blf.xml", "big", false, false},
                      FileCase{"DotDotRefused", 1, "/tmp/sip/../../config/secret.txt", "none",
                               false, false},
                      FileCase{"RelativeRefused", 1, "config/secret.txt", "none", false, false},
                      FileCase{"MissingRefused", 1, "/tmp/sip/none.xml", "none", false, false}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A message without data is still reported as handled, but no body may reach the worker.
TEST_F(ManagerBLFList, NoDataNoBody) {
    ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_BLF_LIST_UPDATE, 1, 0);
    std::string body;
    EXPECT_FALSE(Manager()->GetBLFListDataInExtra(msg, body));
    EXPECT_TRUE(Manager()->OnSIPMSG(msg));
    // Gives an action started by mistake the time to run and write its log line; without the wait
    // the last check could pass too early.
    TaskAction_WaitIdle(10000);
    orl::pumpUntilIdle();
    EXPECT_FALSE(Logged("CLocalFileOperation:: Parse BLF List")) << "no action started";
}

TEST_F(ManagerBLFList, ValueEntriesAreCutAndTheFileIsNeverFollowed) {
    WriteKeys("/config/data/linekey.xml", {"<item type=\"39\"><itemdata value=\"" +
                                               std::string(60, '7') + "\" line=\"1\"/></item>",
                                           "<item type=\"16\"><itemdata value=\"1\"/></item>",
                                           "<item type=\"39\"><itemdata value=\"42\"/></item>"});
    Manager()->InitModuleKeys();
    ASSERT_TRUE(m_root.writeFile("/config/secret.txt", "[BLFListValue]\nMemKey=secret\n"));
    // The value file is made a link to another file before it is written. The write must put a
    // regular file in its place and leave the target unchanged.
    ASSERT_EQ(symlink(m_root.real("/config/secret.txt").c_str(), m_root.real(kValues).c_str()), 0);
    Manager()->WriteBlfListValuesToTmp(0, 0);
    struct stat st;
    ASSERT_EQ(lstat(m_root.real(kValues).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFile("/config/secret.txt"), "[BLFListValue]\nMemKey=secret\n");
    // An entry is cut to 44 characters with its "$" kept, so the entries
    // still split: "1=", 41 characters of the value and "$".
    EXPECT_EQ(orlGetProfileString(kValues, "BLFListValue", "LineKey", "-"),
              "1=" + std::string(41, '7') + "$3=42$");
    EXPECT_EQ(orlGetProfileString(kValues, "BLFListValue", "MemKey", "-"), "-")
        << "nothing read through the link";
    // None of these three calls may add an "ExtKey" entry, as the test sets up no expansion
    // module.
    Manager()->WriteBlfListValuesToTmp(1, 0);
    Manager()->WriteBlfListValuesToTmp(2, 0);
    Manager()->WriteBlfListValuesToTmp(41, 0);
    EXPECT_EQ(orlGetProfileString(kValues, "BLFListValue", "ExtKey", "-"), "-");
}

// Entries 1 to 9 have 43 characters, "1=" with 40 of the value and "$", and entries 10 to 60 have
// 44. That makes 387 + 2244 = 2631, which is cut to 1759. No entry is over 44 itself, so this is
// the limit of the whole text.
TEST_F(ManagerBLFList, TheWholeValueIsCut) {
    std::vector<std::string> items;
    for (int i = 0; i < 60; ++i)
        items.push_back("<item type=\"39\"><itemdata value=\"" + std::string(40, 'a' + i % 26) +
                        "\"/></item>");
    WriteKeys("/config/data/linekey.xml", items);
    Manager()->InitModuleKeys();
    Manager()->WriteBlfListValuesToTmp(0, 0);
    EXPECT_EQ(orlGetProfileString(kValues, "BLFListValue", "LineKey", "").size(), 1759u);
}

TEST_F(ManagerBLFList, IniMirrorOfLineAndExpansionKeys) {
    // The module must be known before InitModuleKeys, or the keys of expkey0.xml would have no
    // module to be loaded into.
    prokey_double::setEXP(PMT_EXP_38, 1);
    WriteKeys("/config/data/expkey0.xml",
              {"<item type=\"13\"><itemdata value=\"555\" line=\"2\"/></item>"});
    Manager()->InitModuleKeys();
    Manager()->CopyXMLConfigToINI(0, -1);
    // Type, value and line of key 1 go to "memory2". The five keys end at "memory5", so "memory6"
    // must stay without an entry.
    EXPECT_EQ(orlGetProfileString(PROKEY_KORDEL_INI, "memory2", "PRKtype", "-"), "16");
    EXPECT_EQ(orlGetProfileString(PROKEY_KORDEL_INI, "memory2", "Value", "-"), "2001");
    EXPECT_EQ(orlGetProfileString(PROKEY_KORDEL_INI, "memory2", "Line", "-"), "1");
    EXPECT_EQ(orlGetProfileString(PROKEY_KORDEL_INI, "memory5", "PRKtype", "-"), "39");
    EXPECT_EQ(orlGetProfileString(PROKEY_KORDEL_INI, "memory6", "PRKtype", "-"), "-");
    EXPECT_TRUE(Manager()->SaveConfigToINI(38, 0, 0));
    const char* flank = "/config/user/Flank_00000000000001.cfg";
    // In the file of an expansion module the sections count from zero, so the first key is "Key0",
    // unlike "memory1" for the first line key.
    EXPECT_EQ(orlGetProfileString(flank, "Key0", "PRKtype", "-"), "13");
    EXPECT_EQ(orlGetProfileString(flank, "Key0", "Value", "-"), "555");
    EXPECT_EQ(orlGetProfileString(flank, "Key0", "Line", "-"), "2");
    // Three places without a key: an expansion key with no module index, index 9 where there are
    // five line keys, and type 1, which has no module. Each must give false.
    EXPECT_FALSE(Manager()->SaveConfigToINI(38, 0, -1));
    EXPECT_FALSE(Manager()->SaveConfigToINI(0, 9, -1));
    EXPECT_FALSE(Manager()->SaveConfigToINI(1, 0, -1));
}

}  // namespace

namespace {

TEST_F(ManagerBLFList, TheValueFileIsReplacedNotRewrittenInPlace) {
    Manager()->WriteBlfListValuesToTmp(0, 0);
    const std::string before = ReadFile(kValues);
    ASSERT_FALSE(before.empty());
    const std::string link = m_root.real("/tmp/old-values");
    // A second name for the same file on disk. If the next write changed the file in place, the
    // text under this name would change too; if a new file takes over the old name, this one keeps
    // the old text.
    ASSERT_EQ(::link(m_root.real(kValues).c_str(), link.c_str()), 0);
    Key(0)->SetValue("5555");
    Manager()->WriteBlfListValuesToTmp(0, 0);
    std::ifstream old(link, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()),
              before);
    // Keys 2 and 4 have an empty value and are left out, so entry 4, for key 3, follows directly
    // after entry 1.
    EXPECT_EQ(orlGetProfileString(kValues, "BLFListValue", "LineKey", "-"), "1=5555$4=9999$");
}

}  // namespace
