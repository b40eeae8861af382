// The rows, list status codes, windows and navigation the UI walks.
#include "RemoteQueryEnv.h"
#include "talkCallOut.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteBuiltTree;

namespace {

// These addresses serve as the keys of tree nodes. The fixture starts the model offline and the
// tests fill the nodes through the adders, so nothing is fetched from them.
const char kBook[] = "http://127.0.0.1:1/book.xml";
// The number in a click action is the position of the slot, counted from 1. Slot 2 is the one that
// SetUp configures with a name and an empty address.
const char kNoUrlBookAction[] = "OpenSubPage(remote_phonebook_2)";
const char kBookAction[] = "OpenSubPage(remote_phonebook_1)";

std::string page(const std::string& name) { return std::string("http://127.0.0.1:1/") + name; }

class RemoteQuery : public RemoteBuiltTree {
protected:
    // The base is set up first, because startOffline creates the model. The order of the two slots
    // matters: the click actions address them by position.
    void SetUp() override {
        RemoteBuiltTree::SetUp();
        startOffline({{"Book", kBook}, {"Named only", ""}});
    }
};

struct StatusCase {
    FileDownloadStatus status;
    int code;
};

TEST_F(RemoteQuery, EveryNodeStatusHasItsListCode) {
    const StatusCase cases[] = {
        {FILE_DOWNLOAD_READY, REMOTE_LIST_ERROR},
        {FILE_DOWNLOAD_RUNNING, REMOTE_LIST_DOWNLOADING},
        {FILE_DOWNLOAD_DONE, REMOTE_LIST_OK},
        {FILE_DOWNLOAD_FAILED, REMOTE_LIST_FAILED},
        {FILE_DOWNLOAD_CANCELLED, REMOTE_LIST_CANCELLED},
        {FILE_DOWNLOAD_TOO_DEEP, REMOTE_LIST_TOO_DEEP},
        {FILE_DOWNLOAD_NONE, REMOTE_LIST_NO_URL},
    };
    // The contact is added once, before the loop, so the status is the sole thing that differs
    // between the cases. The node holds it throughout, even while the list shows no rows.
    addUnit(kBook, "Ann", {"1"});
    for (const StatusCase& c : cases) {
        setStatus(kBook, c.status);
        ContactRemoteListData list;
        EXPECT_EQ(c.code, model()->GetContactList(&list, kBook)) << c.status;
        // Only a downloaded page gives rows.
        EXPECT_EQ(c.status == FILE_DOWNLOAD_DONE ? 1u : 0u, list.m_listData.size()) << c.status;
        EXPECT_EQ(c.code, CContactRemoteModel::FileDownStatus2GetListStatus(c.status));
    }
    EXPECT_EQ(REMOTE_LIST_ERROR, CContactRemoteModel::FileDownStatus2GetListStatus(0));
}

// An empty address means the current page, and none has been entered yet, so the answer is
// NO_PAGE. An address that no node has gives ERROR, as does a null list. A soft key also needs a
// current page to look in.
TEST_F(RemoteQuery, MissingListPageOrCurrentPage) {
    ContactRemoteListData list;
    EXPECT_EQ(REMOTE_LIST_ERROR, model()->GetContactList(nullptr, kBook));
    EXPECT_EQ(REMOTE_LIST_NO_PAGE, model()->GetContactList(&list, ""));
    EXPECT_EQ(REMOTE_LIST_ERROR, model()->GetContactList(&list, page("unknown.xml")));
    EXPECT_EQ(REMOTE_LIST_NO_PAGE, model()->GetContactListBySoftkey(&list, '1'));
}

struct WindowCase {
    int from;
    int count;
    int first;  // first contact number shown, -1 none
    int rows;
};

// 40 contacts beside 2 page keys and 2 soft keys: only menus and contacts
// take positions, in display order.
TEST_F(RemoteQuery, WindowsCountMenusAndContactsOnly) {
    // Keys are added before and after the contacts. If one of them took a position, the first row
    // or the total of a window would shift and the cases below would fail.
    addSoftKey(kBook, "Back", page("back.xml"));
    addPageKey(kBook, "next-page", page("p2.xml"));
    for (int i = 0; i < 40; ++i) {
        char name[16];
        // The two-digit padding keeps the order by name equal to the order by number: c09 sorts
        // before c10, where c9 would sort after it.
        std::snprintf(name, sizeof(name), "c%02d", i);
        addUnit(kBook, name, {std::to_string(1000 + i)});
    }
    addPageKey(kBook, "previous-page", page("p0.xml"));
    addSoftKey(kBook, "Exit", page("exit.xml"));
    sort(kBook);
    setStatus(kBook, FILE_DOWNLOAD_DONE);
    // A count of 0 means no limit, so {0, 0} gives all 40 rows. From 35 with count 10, only 35 to
    // 39 are left, which makes 5 rows. A start at 40 or beyond is still answered with OK and the
    // full total, but without rows.
    const WindowCase cases[] = {
        {10, 20, 10, 20}, {0, 0, 0, 40}, {35, 10, 35, 5}, {40, 5, -1, 0}, {60, 5, -1, 0},
    };
    for (const WindowCase& c : cases) {
        ContactRemoteListData list;
        list.m_nFrom = c.from;
        list.m_nCount = c.count;
        // The index is preset to a value the call must overwrite; the check below expects 0.
        list.m_nSelectedIndex = 9;
        ASSERT_EQ(REMOTE_LIST_OK, model()->GetContactList(&list, kBook));
        EXPECT_EQ(40, list.m_nTotal);
        EXPECT_EQ(0, list.m_nSelectedIndex);
        ASSERT_EQ(static_cast<size_t>(c.rows), list.m_listData.size()) << c.from;
        if (c.rows > 0) {
            char name[16];
            std::snprintf(name, sizeof(name), "c%02d", c.first);
            EXPECT_EQ(name, list.m_listData.front().name);
            EXPECT_EQ(REMOTE_ITEM_UNIT, list.m_listData.front().type);
            // The number ties the row to its contact: the window from 10 must start with c10 and
            // number 1010.
            EXPECT_EQ(std::list<std::string>{std::to_string(1000 + c.first)},
                      list.m_listData.front().numbers);
        }
    }
    // A negative start is refused with an error and not moved up to 0, unlike a start past the
    // end, which is merely empty.
    ContactRemoteListData refused;
    refused.m_nFrom = -1;
    EXPECT_EQ(REMOTE_LIST_ERROR, model()->GetContactList(&refused, kBook));
}

// The expected order also shows the sorting: Bob stands before Sales although the menu was added
// first, so menus and contacts are mixed by name.
TEST_F(RemoteQuery, RowsAreAppendedAndMenusCarryNoNumbers) {
    addMenu(kBook, "Sales", page("sales.xml"));
    addUnit(kBook, "Bob", {"1", "2"});
    sort(kBook);
    setStatus(kBook, FILE_DOWNLOAD_DONE);
    ContactRemoteListData list;
    // A default item prints as ":", with no name and no numbers. It must still be in front
    // afterwards, because the call adds its rows behind those the list already holds.
    list.m_listData.push_back(ContactRemoteItemData());
    ASSERT_EQ(REMOTE_LIST_OK, model()->GetContactList(&list, kBook));
    EXPECT_EQ((std::vector<std::string>{":", "Bob:1,2", "Sales:"}), rowNames(list, true));
    EXPECT_EQ(REMOTE_ITEM_MENU, list.m_listData.back().type);
}

TEST_F(RemoteQuery, ClickActionsNameTheConfiguredSlot) {
    setStatus(kBook, FILE_DOWNLOAD_DONE);
    addUnit(kBook, "Ann");
    ContactRemoteListData list;
    EXPECT_EQ(REMOTE_LIST_ERROR,
              model()->GetContactListByClickAction(nullptr, kBookAction, "", false));
    EXPECT_EQ(REMOTE_LIST_ERROR, model()->GetContactListByClickAction(&list, "", "", false));
    // Slot 8 is not configured, which gives NO_ITEM. Slot 2 below exists but has no address, which
    // gives NO_PAGE.
    EXPECT_EQ(REMOTE_LIST_NO_ITEM, model()->GetContactListByClickAction(
                                       &list, "OpenSubPage(remote_phonebook_8)", "", false));
    EXPECT_EQ(REMOTE_LIST_NO_PAGE,
              model()->GetContactListByClickAction(&list, kNoUrlBookAction, "", false));
    // None of the refused calls has changed the current page; the successful one below makes the
    // phonebook current.
    EXPECT_EQ("", model()->GetCurrentUrl());
    EXPECT_EQ(REMOTE_LIST_OK, model()->GetContactListByClickAction(&list, kBookAction, "", false));
    EXPECT_EQ(kBook, model()->GetCurrentUrl());
    // The same list went through three refused calls before this one. Since rows are appended, a
    // lone Ann shows that those calls added nothing.
    EXPECT_EQ((std::vector<std::string>{"Ann"}), rowNames(list));
    EXPECT_EQ("Book", model()->GetTitle());
    EXPECT_FALSE(model()->IsSearchType(kBookAction));
    std::list<std::string> names;
    EXPECT_TRUE(model()->GetConfiguredList(&names));
    // A slot without an address is listed by name all the same, although opening it fails with
    // NO_PAGE.
    EXPECT_EQ((std::list<std::string>{"Book", "Named only"}), names);
    EXPECT_FALSE(model()->GetConfiguredList(nullptr));
}

TEST_F(RemoteQuery, EnteringMenusContactsAndSoftKeys) {
    const std::string ready = page("ready.xml");
    const std::string running = page("running.xml");
    addMenu(kBook, "A done", page("done.xml"));
    addMenu(kBook, "B running", running, FILE_DOWNLOAD_RUNNING);
    addUnit(kBook, "C contact");
    addSoftKey(kBook, "Key", page("key.xml"));
    addPageKey(kBook, "next-page", page("next.xml"));
    addMenu(kBook, "D too deep", ready, FILE_DOWNLOAD_TOO_DEEP);
    sort(kBook);  // page key, A, B, C, D, soft key
    // The current page is set directly, because the calls below pass an empty address and so work
    // on the current page.
    access().setCurrentUrl(kBook);
    int status = -1;
    // The index counts every item of the page, keys included, unlike the windows of
    // GetContactList. Index 0 is therefore the page key, which is not entered and leaves the
    // status at its preset -1.
    EXPECT_EQ(REMOTE_ENTER_NOTHING, model()->EnterContactByIndex(0, &status, ""));
    EXPECT_EQ(-1, status);
    // Index 2 is "B running". A menu whose page is not loaded is not entered, and the status tells
    // the reason as a list code; "D too deep" at index 4 behaves the same way.
    EXPECT_EQ(REMOTE_ENTER_NOTHING, model()->EnterContactByIndex(2, &status, ""));
    EXPECT_EQ(REMOTE_LIST_DOWNLOADING, status);
    EXPECT_EQ(REMOTE_ENTER_NOTHING, model()->EnterContactByIndex(4, &status, ""));
    EXPECT_EQ(REMOTE_LIST_TOO_DEEP, status);
    EXPECT_EQ(REMOTE_ENTER_CONTACT, model()->EnterContactByIndex(3, &status, ""));
    EXPECT_EQ(REMOTE_ENTER_SOFTKEY, model()->EnterContactByIndex(5, &status, ""));
    EXPECT_EQ(REMOTE_ENTER_CONTACT, model()->EnterContactByIndex(6, &status, ""));
    EXPECT_EQ(REMOTE_ENTER_NOTHING, model()->EnterContactByIndex(-1, &status, ""));
    // Up to here nothing has been entered, so the current page must be the one set above. Contacts
    // and soft keys are reported to the caller without moving it.
    EXPECT_EQ(kBook, model()->GetCurrentUrl());
    // "A done" has a loaded page, so entering it makes that page current. The status pointer may
    // be null.
    EXPECT_EQ(REMOTE_ENTER_MENU, model()->EnterContactByIndex(1, nullptr, ""));
    EXPECT_EQ(page("done.xml"), model()->GetCurrentUrl());

    // Back from the second level to the phonebook's first page, and no
    // further.
    EXPECT_TRUE(model()->LeaveBack(0));
    EXPECT_EQ(kBook, model()->GetCurrentUrl());
    EXPECT_FALSE(model()->LeaveBack(0));
    EXPECT_EQ(kBook, model()->GetCurrentUrl());
    // With 0, LeaveBack stops at the phonebook's first page and returns false. With 1 it goes one
    // step further, to the address that stands for all phonebooks.
    EXPECT_TRUE(model()->LeaveBack(1));
    EXPECT_EQ(REMOTE_PHONEBOOK_ALL_URL, model()->GetCurrentUrl());
    EXPECT_TRUE(model()->LeaveOut());
    EXPECT_EQ("", model()->GetCurrentUrl());
    // LeaveOut cleared the current page, so an empty address leads nowhere. The same index works
    // again once the page is named.
    EXPECT_EQ(REMOTE_ENTER_NOTHING, model()->EnterContactByIndex(1, nullptr, ""));
    EXPECT_EQ(REMOTE_ENTER_MENU, model()->EnterContactByIndex(1, nullptr, kBook));
}

TEST_F(RemoteQuery, SoftKeysAreFollowedByTheirFirstCharacter) {
    const std::string target = page("two.xml");
    addSoftKey(kBook, "1 One", page("one.xml"));
    addSoftKey(kBook, "2 Two", target);
    // Two keys begin with 2. The one added first wins, so '2' must lead to two.xml and not to
    // again.xml.
    addSoftKey(kBook, "2 Again", page("again.xml"));
    // The target is not a configured slot; it comes into the tree through the soft key, so it can
    // be filled only after that. It also needs the status DONE to give rows.
    addMenu(target, "Inner", page("inner.xml"));
    setStatus(target, FILE_DOWNLOAD_DONE);
    access().setCurrentUrl(kBook);
    ContactRemoteListData list;
    // A character that no key starts with leaves the current page as it was, so the next call can
    // still search the same page.
    EXPECT_EQ(REMOTE_LIST_NO_PAGE, model()->GetContactListBySoftkey(&list, '9'));
    EXPECT_EQ(kBook, model()->GetCurrentUrl());
    EXPECT_EQ(REMOTE_LIST_OK, model()->GetContactListBySoftkey(&list, '2'));
    EXPECT_EQ(target, model()->GetCurrentUrl());
    EXPECT_EQ((std::vector<std::string>{"Inner"}), rowNames(list));
    // A page without soft keys.
    EXPECT_EQ(REMOTE_LIST_NO_PAGE, model()->GetContactListBySoftkey(&list, 'I'));
}

TEST_F(RemoteQuery, ContactsByIndexAndFailedPages) {
    addUnit(kBook, "Ann", {"1", "2"});
    addMenu(kBook, "Menu", page("failed.xml"), FILE_DOWNLOAD_FAILED);
    addMenu(kBook, "Other", page("failed2.xml"), FILE_DOWNLOAD_FAILED);
    access().setCurrentUrl(kBook);
    ContactRemoteUnit unit;
    EXPECT_TRUE(model()->GetUnitContactByIndex(&unit, 0, ""));
    EXPECT_EQ("Ann", unit.name);
    // Index 1 is a menu. The index counts menus too, but only a contact can be read through this
    // call.
    EXPECT_FALSE(model()->GetUnitContactByIndex(&unit, 1, ""));
    EXPECT_FALSE(model()->GetUnitContactByIndex(&unit, -1, kBook));
    // The cast picks the overload that fills a ContactRemoteUnit; a bare nullptr would not say
    // which of the two item types is meant.
    EXPECT_FALSE(model()->GetUnitContactByIndex(static_cast<ContactRemoteUnit*>(nullptr), 0, ""));
    ContactRemoteItemData row;
    // The field is filled beforehand to show that the call sets type and numbers but leaves extra
    // alone.
    row.extra = "kept";
    EXPECT_TRUE(model()->GetUnitContactByIndex(&row, 0));
    EXPECT_EQ(REMOTE_ITEM_UNIT, row.type);
    EXPECT_EQ((std::list<std::string>{"1", "2"}), row.numbers);
    EXPECT_EQ("kept", row.extra);
    EXPECT_FALSE(model()->GetUnitContactByIndex(&row, 2));

    std::list<std::string> failed;
    EXPECT_TRUE(model()->GetFailedMissonList(&failed));
    // Sorting makes the comparison independent of the order in which the failed pages are
    // gathered. "failed.xml" comes before "failed2.xml" because '.' sorts before '2'.
    failed.sort();
    EXPECT_EQ((std::list<std::string>{page("failed.xml"), page("failed2.xml")}), failed);
    EXPECT_FALSE(model()->GetFailedMissonList(nullptr));
    EXPECT_EQ(0, model()->GetSelectedIndex());
}

}  // namespace

namespace {

TEST_F(RemoteQuery, CallOutHandsNumberNameAndLineToTheTalkLogic) {
    // The recorded calls are kept outside the fixture, so those of earlier tests are dropped
    // before counting.
    talktest::clearCallOuts();
    // The value 7 is arbitrary: it has to come back unchanged from CallOut, which shows that the
    // model passes on the result of the talk logic.
    talktest::setCallOutResult(7);
    EXPECT_EQ(7, model()->CallOut("0100", "Carol", 2));
    const std::vector<talktest::CallOutCall> calls = talktest::callOuts();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("0100", calls.front().number);
    EXPECT_EQ("Carol", calls.front().name);
    EXPECT_EQ(2, calls.front().account);
    EXPECT_FALSE(calls.front().hasParam);
    // The result also outlives the test, so it is set to 1 here to keep the 7 from reaching later
    // tests.
    talktest::setCallOutResult(1);
}

}  // namespace
