// The key-status records and their posts, the web page's query text, the
// configuration change and the network loss.
#include <cstddef>
#include <cstring>

#include "BLFListParse.h"
#include "BLFListProcessor.h"
#include "ManagerTestBase.h"

namespace {

// The query handler writes its answer to this path, and ReadFile reads it back from there.
const char* const kValues = "/tmp/tmpBLFListValues";

class BLFListProcessor : public ManagerTestBase {
protected:
    void SetUp() override {
        ManagerTestBase::SetUp();
        ASSERT_TRUE(m_root.makeDirs("/tmp"));
        WriteKeys("/config/data/linekey.xml",
                  {"<item type=\"39\"><itemdata line=\"1\"/></item>", "<item type=\"0\"/>",
                   "<item type=\"39\"><itemdata line=\"1\"/></item>",
                   "<item type=\"16\"><itemdata value=\"2001\" line=\"1\"/></item>",
                   "<item type=\"39\"><itemdata line=\"1\"/></item>",
                   "<item type=\"39\"><itemdata line=\"2\"/></item>"});
        Manager()->InitModuleKeys();
        // Key 0 is left without a value on purpose, so it can stand for a configured key that
        // shows no party yet.
        Show(2, "2001", "Bob", "");
        Show(4, "2002", "Ann", "12");
        Show(5, "2001", "Bob", "");
        // Cleared after the keys are filled, so that the tests count only the records and posts
        // they cause themselves.
        g_listKeyStatus.clear();
        orl::clearNotifications();
        BLFList_RegisterMSGHandler();
    }
    static CProkeyBLFBase* Key(int i) {
        // The cast gives null for a key that is not a monitoring key. Show does not check for
        // that, so it may only be called for the positions of such keys.
        return dynamic_cast<CProkeyBLFBase*>(Manager()->GetProkeyAction(PROKEYINFO(0, i, -1)));
    }
    static void Show(int i, const char* value, const char* label, const char* ext) {
        Key(i)->SetValue(value);
        Key(i)->SetLabel(label);
        Key(i)->SetExtension(ext);
    }
    // Puts an entry straight into the parser's list, so that the posting code is tested without a
    // notification body. The tests never delete the entry themselves.
    static BLF_DATE* Member(CBLFListParse& parse, const char* name, const char* number, char status,
                            const char* remote) {
        BLF_DATE* m = new BLF_DATE;
        m->name = name;
        m->number = number;
        m->status = status;
        m->remote_display = remote;
        parse.m_listData.push_back(m);
        return m;
    }
};

TEST(KeyStatusRecord, HasTheFixedLayout) {
    // Posts carry these records as raw bytes that the tests cast back, so size and offsets are
    // part of the interface. The parts add up: 12 bytes for the three numbers, then two text
    // fields of 100 bytes each, makes 212.
    EXPECT_EQ(sizeof(key_status), 212u);
    EXPECT_EQ(offsetof(key_status, key), 0u);
    EXPECT_EQ(offsetof(key_status, line_id), 4u);
    EXPECT_EQ(offsetof(key_status, status), 8u);
    EXPECT_EQ(offsetof(key_status, remote), 12u);
    EXPECT_EQ(offsetof(key_status, localn), 112u);
}

TEST_F(BLFListProcessor, OneRecordPerEntryForEachMatchingKeyOfTheLine) {
    CBLFListParse parse;
    Member(parse, "Bob", "2001", 2, "Carl");
    Member(parse, "Bob", "2001", 1, "Dora");
    Member(parse, "Ann", "2002", 0, "");
    Member(parse, "Eve", "2003", 1, "");
    BLFList_PostKeyStatusUpdateMsg(1, &parse);
    std::vector<orl::AppNotification> posts = StatusPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].lParam, 1);
    // All records of one update travel in a single post, packed one after the other in the order
    // of the list.
    ASSERT_EQ(posts[0].data.size(), 3 * 212u);
    const key_status* r = reinterpret_cast<const key_status*>(posts[0].data.data());
    EXPECT_EQ(r[0].key, 2);
    EXPECT_EQ(r[0].line_id, 1);
    EXPECT_EQ(r[0].status, 2);
    EXPECT_STREQ(r[0].remote, "Carl");
    EXPECT_STREQ(r[0].localn, "Bob");
    EXPECT_EQ(r[1].key, 2);
    EXPECT_STREQ(r[1].remote, "Dora");
    EXPECT_EQ(r[2].key, 4);
    EXPECT_STREQ(r[2].localn, "Ann");
    EXPECT_EQ(g_listKeyStatus.size(), 3);
}

TEST_F(BLFListProcessor, LongNamesAreCutTo99Bytes) {
    CBLFListParse parse;
    const std::string name(150, 'x');
    Member(parse, "Bob", "2001", 1, name.c_str());
    BLFList_PostKeyStatusUpdateMsg(1, &parse);
    std::vector<orl::AppNotification> posts = StatusPosts();
    ASSERT_EQ(posts.size(), 1u);
    const key_status* r = reinterpret_cast<const key_status*>(posts[0].data.data());
    // The field has 100 bytes and the last one is kept for the terminator, so 99 characters of the
    // 150 remain.
    EXPECT_EQ(std::string(r[0].remote), name.substr(0, 99));
}

TEST_F(BLFListProcessor, NoParserOrNoMatchingKeyPostsNothing) {
    BLFList_PostKeyStatusUpdateMsg(1, nullptr);
    CBLFListParse parse;
    // The number 2001 is on key 2 but the name there is Bob. Name and number must both agree, so
    // nothing matches.
    Member(parse, "Zed", "2001", 1, "");
    BLFList_PostKeyStatusUpdateMsg(1, &parse);
    EXPECT_TRUE(StatusPosts().empty());
    EXPECT_EQ(g_listKeyStatus.size(), 0);
    EXPECT_TRUE(Logged("BLFList_PostKeyStatusUpdateMsg(nLineID[1])"));
}

TEST_F(BLFListProcessor, NetworkLossTurnsThePostedKeysIdleOnce) {
    CBLFListParse parse;
    Member(parse, "Bob", "2001", 1, "Carl");
    BLFList_PostKeyStatusUpdateMsg(1, &parse);
    // Drops the post of the update itself, so that what is found later can only come from the
    // network change.
    orl::clearNotifications();
    // The value 1 leaves the posted keys alone, and only 0 turns them idle. The handler returns
    // true in both cases.
    ORL_MsgQueueHelper::msgObject up(BROAD_MSG_NETWORK_CHANGE, 1, 0);
    EXPECT_TRUE(BLFList_OnNetworkException(up));
    EXPECT_TRUE(StatusPosts().empty());
    ORL_MsgQueueHelper::msgObject lost(BROAD_MSG_NETWORK_CHANGE, 0, 0);
    EXPECT_TRUE(BLFList_OnNetworkException(lost));
    std::vector<orl::AppNotification> posts = StatusPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].lParam, 0);
    // The one remembered record is posted again with its status set to 0. This post carries 0
    // where the update carried the line.
    ASSERT_EQ(posts[0].data.size(), 212u);
    EXPECT_EQ(reinterpret_cast<const key_status*>(posts[0].data.data())->status, 0);
    EXPECT_EQ(g_listKeyStatus.size(), 0);
    // The first loss emptied the record list, so a second one has nothing to send. The count stays
    // at 1 because the notifications were not cleared in between.
    EXPECT_TRUE(BLFList_OnNetworkException(lost));
    EXPECT_EQ(StatusPosts().size(), 1u) << "nothing left to post";
}

TEST_F(BLFListProcessor, QueryTextOfTheLineKeys) {
    Post(PHONE_MSG_WEB_BLFLIST_QUERY, 0, 0);
    // An entry is the key's position counted from 1, then value, label and extension, parted by
    // "?=" and closed by "$". Key 2 becomes "3?=2001?=Bob?=$", with nothing after the last
    // separator as it has no extension. Key 0 has no value and key 3 is of another type, so
    // neither is listed.
    EXPECT_EQ(ReadFile(kValues), "3?=2001?=Bob?=$5?=2002?=Ann?=12$6?=2001?=Bob?=$");
}

TEST_F(BLFListProcessor, SeparatorsInAFieldCannotForgeEntries) {
    // In the fields "=" and "$" become an underscore while a lone "?" stays, so "?=" can no longer
    // occur. Left as it is, the label would read as the end of key 3 and the start of an entry for
    // key 7.
    Show(2, "20$01", "B?=ob$7?=666", "1?2");
    // Without a value the key drops out of the text entirely, so the answer goes from entry 3
    // straight to entry 6.
    Key(4)->SetValue("");
    Post(PHONE_MSG_WEB_BLFLIST_QUERY, 0, 0);
    EXPECT_EQ(ReadFile(kValues), "3?=20_01?=B?_ob_7?_666?=1?2$6?=2001?=Bob?=$");
}

TEST_F(BLFListProcessor, QueryOfAMissingModuleOrKindWritesASpace) {
    Post(PHONE_MSG_WEB_BLFLIST_QUERY, 3, 0);
    EXPECT_EQ(ReadFile(kValues), " ");
    // A good answer overwrites the file first, so the space found next must be newly written and
    // not left over from the query for module 3.
    Post(PHONE_MSG_WEB_BLFLIST_QUERY, 0, 0);
    Post(PHONE_MSG_WEB_BLFLIST_QUERY, 1, 0);
    EXPECT_EQ(ReadFile(kValues), " ") << "no memory-key module";
    Post(PHONE_MSG_WEB_BLFLIST_QUERY, 2, 1);
    EXPECT_EQ(ReadFile(kValues), " ") << "no expansion module";
    // The function itself reports a missing module as null; the single space is what the handler
    // puts into the file for it.
    EXPECT_EQ(GetBlfListValues(7, 0), nullptr);
}

TEST_F(BLFListProcessor, ConfigurationChangeRefreshesTheMonitoringKeys) {
    // Forgets the calls made while the keys were set up, since the count below must hold only the
    // refreshes of this message.
    keyuitest::clear();
    Post(PHONE_MSG_WEB_BLFLISTCONFIG_CHANGE, 0, 0);
    EXPECT_TRUE(Logged("[BLFlistProcessor]: Receive Msg[PHONE_MSG_WEB_BLFLISTCONFIG_CHANGE]"));
    std::vector<keyuitest::Call> refreshed = keyuitest::calls("RefreshProkey");
    // Keys 0, 2, 3, 4 and 5 monitor a party; key 1 is N/A.
    EXPECT_EQ(refreshed.size(), 5u);
}

}  // namespace
