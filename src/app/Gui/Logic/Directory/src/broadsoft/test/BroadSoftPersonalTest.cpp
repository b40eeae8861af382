// Adding, deleting and editing Personal directory entries against the XSI
// fixture server: the list follows what the server accepted.
#include <pugixml.hpp>

#include "BroadSoftOpsEnv.h"
#include "SundryError.h"
#include "XsiPages.h"
#include "device_testing.h"
#include "orl_registry.h"

using namespace NS_DIRECTORY;
using bsfttest::BroadSoftTest;
using bsfttest::personalEntry;
using bsfttest::personalPage;
using bsfttest::Result;

namespace {

typedef std::vector<std::string> Strings;

// The action string selects the list that an edit or delete works on. The tests below expect both
// operations to accept this one and to refuse the Group action.
const char kPersonalAction[] = "OpenSubPage(broadsoft_phonebook_3)";
const char kGroupAction[] = "OpenSubPage(broadsoft_phonebook_2)";
const long kPersonalIndex = 3;               // All Contact, Group, Personal
// Holds signs with a meaning of their own in a URL or in XML, so a name sent without escaping
// would not come back as itself. The leading "zz" puts it behind the other fixture names, yet
// "zzz" still sorts after it because a space is less than a "z".
const char kSigns[] = "zz a/b?c&d%e#f+g h";  // sorts last

class BroadSoftPersonal : public BroadSoftTest {
protected:
    // The pages are registered before the model is obtained, so that settle() can bring in a
    // loaded list of four entries. The asserts stop a test whose starting state is wrong.
    // Requests, notifications and the last error left over from loading are then dropped, so a
    // test sees just what it caused itself.
    void SetUp() override {
        BroadSoftTest::SetUp();
        startServer();
        switchOn({"Group", "Personal"});
        serve("Group", bsfttest::peoplePage("Group", 1, 50, 2));
        serve("Personal",
              personalPage({{"alice", "100"}, {"Bob", "200"}, {"Carol", "300"}, {kSigns, "400"}}));
        model = CContactBroadSoftModel::GetInstance();
        settle();
        ASSERT_TRUE(model->IsServerReady());
        ASSERT_EQ(list()->status, BSFT_LIST_LOADED);
        ASSERT_EQ(names(), (Strings{"alice", "Bob", "Carol", kSigns}));
        m_server->clearRequests();
        orl::clearNotifications();
        takeLastError();
    }

    std::string url() const { return xsiUrl("Personal"); }
    // Looks the list up again on each call, so a test does not hold a pointer across a reload or
    // removal. names() and numberOf() use the result unchecked and therefore need the list to
    // exist.
    CContactBroadSoftModel::ListItemData* list() { return model->MyFindItemData(url()); }
    // Returns the names in list order, so a comparison checks the sorting as well as the content.
    // A record of another kind shows up as "?" and fails the comparison instead of being
    // dereferenced as null.
    Strings names() {
        Strings out;
        for (const ContactBroadSoftItemBase* item : list()->items) {
            const ContactBroadSoftPersonal* p = Base2Personal(item);
            out.push_back(p != nullptr ? p->name : "?");
        }
        return out;
    }
    // Matches the name exactly, case included. An empty result means either that no such entry
    // exists or that its number is empty.
    std::string numberOf(const std::string& name) {
        for (const ContactBroadSoftItemBase* item : list()->items) {
            const ContactBroadSoftPersonal* p = Base2Personal(item);
            if (p != nullptr && p->name == name) return p->number;
        }
        return "";
    }
    // Requests to the Personal directory and its entries, as "METHOD name"
    // (the entry's decoded name; empty for the directory itself).
    Strings requests() {
        Strings out;
        const std::string prefix = xsiPath("Personal");
        for (const phonetest::FixtureRequest& r : m_server->requests()) {
            // Requests for other directories, such as Group, are skipped. What follows the prefix
            // starts with a slash, hence substr(1): a DELETE on the path of Bob gives "DELETE
            // Bob", while a POST to the directory itself gives "POST " with the trailing space.
            if (r.path.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string rest = r.path.substr(prefix.size());
            out.push_back(r.method + " " +
                          (rest.empty() ? std::string() : bsfttest::percentDecode(rest.substr(1))));
            // Checked for each Personal request as a side effect, so a test that has the server
            // reject the credentials should not call requests().
            EXPECT_TRUE(r.authOk);
            EXPECT_EQ(r.query, "");
        }
        return out;
    }
    // The entries of the uploads, in order, as "name=number".
    Strings uploads() {
        Strings out;
        // Takes POSTs to whatever path. If an element is missing, pugixml yields an empty string,
        // so a malformed upload appears as "=" or similar and fails the comparison.
        for (const phonetest::FixtureRequest& r : m_server->requests()) {
            if (r.method != "POST") continue;
            pugi::xml_document doc;
            EXPECT_TRUE(doc.load_string(r.body.c_str()));
            pugi::xml_node entry = doc.child("Personal").child("entry");
            out.push_back(std::string(entry.child_value("name")) + "=" +
                          entry.child_value("number"));
        }
        return out;
    }
    // Gives one value per finished operation, in order: 1 for accepted, 0 for refused or not
    // started, 401 for rejected credentials. An edit that runs through gives two values, one for
    // its DELETE and one for its POST.
    std::vector<long> personalResults() {
        std::vector<long> out;
        for (const Result& r : results()) {
            EXPECT_EQ(r.index, kPersonalIndex);
            EXPECT_EQ(r.url, url());
            out.push_back(r.lParam);
        }
        return out;
    }
    // Makes the server answer the method with the given status, for one entry or, with an empty
    // name, for the directory itself. Calling it again with status 200 lifts an earlier refusal.
    // The name goes into the path as it stands, so pass one that needs no escaping.
    void refuse(const std::string& method, const std::string& entry, int status = 500) {
        phonetest::FixtureRule rule;
        rule.method = method;
        rule.status = status;
        serveRule(entry.empty() ? "Personal" : "Personal/" + entry, rule);
    }
    // True means the add was taken on, not that the server accepted it; that shows in the results
    // after settle(). The entry is a local that is gone on return, so the model has to take what
    // it needs during the call.
    bool add(const std::string& name, const std::string& number) {
        const ContactBroadSoftPersonal entry = personalEntry(name, number);
        return model->AddContact2Personal(&entry);
    }
    bool edit(const std::string& oldName, const std::string& name, const std::string& number) {
        return model->EditPersonalContact(kPersonalAction, oldName, personalEntry(name, number));
    }
    bool remove(const std::list<std::string>& which) {
        return model->DeleteContactsInPersonal(which, kPersonalAction);
    }
    // Lets the transfers in flight end without running their completions.
    void transfersEnd() { ASSERT_TRUE(TaskAction_WaitIdle(30000)); }

    CContactBroadSoftModel* model = nullptr;
};

}  // namespace

// Looks at the add in two stages: after transfersEnd() the server has the document but the
// completion has not run, and after settle() it has. The list may change in the second stage and
// not before.
TEST_F(BroadSoftPersonal, AddIsPostedAndLandsInOrderOnceAccepted) {
    ASSERT_TRUE(add("Bobby", "250"));
    transfersEnd();
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol", kSigns}));  // not accepted yet
    ASSERT_EQ(requests(), (Strings{"POST "}));
    const phonetest::FixtureRequest post = m_server->requests().front();
    // Position 0 means the header begins with the media type, which leaves room for a charset
    // behind it.
    EXPECT_EQ(post.header("content-type").find("application/xml"), 0u);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(post.body.c_str()));
    const pugi::xml_node root = doc.child("Personal");
    EXPECT_STREQ(root.attribute("xmlns").value(), "http://schema.broadsoft.com/xsi");
    // The upload has the form of a directory page, so its counters must describe a page holding
    // one single record.
    EXPECT_STREQ(root.child_value("startIndex"), "1");
    EXPECT_STREQ(root.child_value("numberOfRecords"), "1");
    EXPECT_STREQ(root.child_value("totalAvailableRecords"), "1");
    EXPECT_STREQ(root.child("entry").child_value("name"), "Bobby");
    EXPECT_STREQ(root.child("entry").child_value("number"), "250");
    std::string saved;
    // The posted document is also written to this file, and both must agree byte for byte,
    // declaration and tab indentation included.
    ASSERT_TRUE(ORL_FileHelper::orlReadBinFile("/config/data/Personal.xml", saved));
    EXPECT_EQ(saved, post.body);
    EXPECT_NE(saved.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), std::string::npos);
    EXPECT_NE(saved.find("\n\t<startIndex>"), std::string::npos);

    settle();
    // The keys compare as "bob" < "bobby" < "carol", so the new entry goes between the two
    // existing ones.
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Bobby", "Carol", kSigns}));
    EXPECT_EQ(numberOf("Bobby"), "250");
    EXPECT_EQ(personalResults(), (std::vector<long>{1}));
    EXPECT_TRUE(logged("AddPersonal:isSuc = 1\n"));
    ASSERT_TRUE(add("zzz", "900"));
    settle();
    EXPECT_EQ(names().back(), "zzz");
    // The flag in this log line is not the outcome of the add: it was 1 for Bobby, placed before
    // Carol, and is 0 for zzz, which went to the end, though both entries are in the list.
    EXPECT_TRUE(logged("AddPersonal:isSuc = 0\n"));
}

// Names are compared without regard to case, against the list as well as against adds still under
// way. The refusal comes back from the call itself, with the error set, so Dave's POST is the one
// request sent.
TEST_F(BroadSoftPersonal, DuplicateNameFailsWithoutARequest) {
    EXPECT_FALSE(add("BOB", "1"));
    EXPECT_EQ(takeLastError(), DIR_ERR_CONTACT_EXISTED);
    EXPECT_FALSE(add("Alice", "1"));
    EXPECT_EQ(takeLastError(), DIR_ERR_CONTACT_EXISTED);
    ASSERT_TRUE(add("Dave", "1"));
    EXPECT_FALSE(add("dave", "2"));  // the first is still on its way
    EXPECT_EQ(takeLastError(), DIR_ERR_CONTACT_EXISTED);
    settle();
    EXPECT_EQ(requests(), (Strings{"POST "}));
    // By now Dave has landed, so this time the clash is with the list and not with a pending add.
    EXPECT_FALSE(add("DAVE", "3"));
}

// The first POST is held for 300 ms and the rule is used up after one request, so Eve and Fay are
// asked for while Dave is still in flight. Each body must carry its own entry, which would fail if
// a later add replaced the document of one still being sent.
TEST_F(BroadSoftPersonal, QuickAddsEachSendTheirOwnDocument) {
    phonetest::FixtureRule slow;
    slow.method = "POST";
    slow.delayMs = 300;
    slow.count = 1;
    serveRule("Personal", slow);
    ASSERT_TRUE(add("Dave", "1"));
    ASSERT_TRUE(add("Eve", "2"));
    ASSERT_TRUE(add("Fay", "3"));
    transfersEnd();
    EXPECT_EQ(uploads(), (Strings{"Dave=1"}));  // the next waits for this one
    // Running Dave's completion is what lets Eve go out, and Eve's completion in turn lets Fay go
    // out.
    settle();
    EXPECT_EQ(uploads(), (Strings{"Dave=1", "Eve=2", "Fay=3"}));
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol", "Dave", "Eve", "Fay", kSigns}));
    EXPECT_EQ(personalResults(), (std::vector<long>{1, 1, 1}));
}

// The entry is not put in the list ahead of the answer, so a refusal has nothing to undo. The name
// must be released too, otherwise the second add of Dave would fail as a duplicate.
TEST_F(BroadSoftPersonal, RefusedPostLeavesTheListAsItWas) {
    refuse("POST", "");
    ASSERT_TRUE(add("Dave", "1"));
    settle();
    EXPECT_EQ(requests(), (Strings{"POST "}));
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol", kSigns}));
    EXPECT_EQ(personalResults(), (std::vector<long>{0}));
    EXPECT_TRUE(logged("refused the Personal entry [Dave]"));
    // A refusal does not hold up the next add.
    refuse("POST", "", 200);
    ASSERT_TRUE(add("Dave", "1"));
    settle();
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol", "Dave", kSigns}));
}

// The server now expects another user for the POST, so the model's own credentials fail. The
// result carries 401 instead of the plain 0, which lets a receiver tell a login problem from a
// refused entry.
TEST_F(BroadSoftPersonal, RefusedCredentialsAreReported) {
    phonetest::FixtureRule other;
    other.method = "POST";
    other.user = "someone";
    other.password = "else";
    serveRule("Personal", other);
    ASSERT_TRUE(add("Dave", "1"));
    settle();
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol", kSigns}));
    EXPECT_EQ(personalResults(), (std::vector<long>{401}));
}

// A list that failed to load cannot say which names exist, so even "alice" is sent and the server
// decides. After acceptance the old items stay untouched, which is why her number is still 100.
TEST_F(BroadSoftPersonal, ListNotLoadedIsNeitherCheckedNorChanged) {
    list()->status = BSFT_LIST_FAILED;
    ASSERT_TRUE(add("alice", "5"));
    settle();
    EXPECT_EQ(uploads(), (Strings{"alice=5"}));
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol", kSigns}));
    EXPECT_EQ(numberOf("alice"), "100");
}

TEST_F(BroadSoftPersonal, AddNeedsAnEntryAListAndTheNetwork) {
    EXPECT_FALSE(model->AddContact2Personal(nullptr));
    EXPECT_FALSE(add("", "1"));
    EXPECT_FALSE(add("Dave", ""));
    // The network is switched back on right after its check, so that the refusals further down
    // have their own cause.
    devtest::setNetworkReady(false);
    EXPECT_FALSE(add("Dave", "1"));
    devtest::setNetworkReady(true);
    // A version 1.0 Personal URL does not qualify.
    BroadSoftConfigItem item = *model->GetConfigDataByIndex(2);
    const std::string saved = item.url;
    item.url = "http://host/com.broadsoft.xsi-actions/v1.0/user/u/directories/Personal";
    model->SetConfigDataByIndex(2, item);
    EXPECT_FALSE(add("Dave", "1"));
    // The usable URL goes back in before the list is removed, so the next refusal is due to the
    // missing list, as the log line confirms.
    item.url = saved;
    model->SetConfigDataByIndex(2, item);
    ASSERT_TRUE(model->MyRemoveListByUrl(url()));
    EXPECT_FALSE(add("Dave", "1"));
    EXPECT_TRUE(logged("pList == NULL\n"));
    settle();
    EXPECT_TRUE(requests().empty());
}

// One DELETE is in flight at a time, and its completion removes the entry and starts the next one.
TEST_F(BroadSoftPersonal, ThreeDeletesGoOutOneAfterAnother) {
    ASSERT_TRUE(remove({"alice", "Bob", "Carol"}));
    for (size_t sent = 1; sent <= 3; ++sent) {
        transfersEnd();
        EXPECT_EQ(requests().size(), sent);
        // At this point the server has accepted "sent" deletes but the completion of the latest
        // has not run. Of four entries sent - 1 are gone, leaving 4, 3 and 2 in the three rounds.
        EXPECT_EQ(names().size(), 5u - sent);  // the last accepted one has not left yet
        orl::pumpUntilIdle();
    }
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE alice", "DELETE Bob", "DELETE Carol"}));
    EXPECT_EQ(names(), (Strings{kSigns}));
    EXPECT_EQ(personalResults(), (std::vector<long>{1, 1, 1}));
}

// The refusal hits the middle of the queue, so it shows both that Bob stays and that Carol, queued
// behind him, is still deleted.
TEST_F(BroadSoftPersonal, RefusedDeleteKeepsItsEntryAndTheRestGoOut) {
    refuse("DELETE", "Bob");
    ASSERT_TRUE(remove({"alice", "Bob", "Carol"}));
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE alice", "DELETE Bob", "DELETE Carol"}));
    EXPECT_EQ(names(), (Strings{"Bob", kSigns}));
    EXPECT_EQ(personalResults(), (std::vector<long>{1, 0, 1}));
}

TEST_F(BroadSoftPersonal, DeleteThatCannotStartDoesNotHoldUpTheQueue) {
    ASSERT_TRUE(remove({"alice", "Bob", "Carol"}));
    transfersEnd();
    // The DELETE of alice has already reached the server, so it still counts as accepted. Bob and
    // Carol then find no network and end with 0, without a request.
    devtest::setNetworkReady(false);
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE alice"}));
    EXPECT_EQ(names(), (Strings{"Bob", "Carol", kSigns}));
    EXPECT_EQ(personalResults(), (std::vector<long>{1, 0, 0}));
    // A name left behind here would count as already on its way, and the later delete of Bob would
    // not be sent.
    EXPECT_TRUE(model->m_listPendingDelete.empty());
    devtest::setNetworkReady(true);
    ASSERT_TRUE(remove({"Bob"}));
    settle();
    EXPECT_EQ(names(), (Strings{"Carol", kSigns}));
}

TEST_F(BroadSoftPersonal, DeletesAskedForMeanwhileJoinTheQueue) {
    ASSERT_TRUE(remove({"Carol"}));
    // The call succeeds because alice is new to the queue; the repeated and the empty name are
    // passed over. A call that has no usable name at all returns false, as the next two show.
    ASSERT_TRUE(remove({"alice", "Carol", ""}));  // Carol is on its way already
    EXPECT_FALSE(remove({""}));
    EXPECT_FALSE(remove({}));
    EXPECT_FALSE(model->DeleteContactsInPersonal({"Bob"}, kGroupAction));
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE Carol", "DELETE alice"}));
    EXPECT_EQ(names(), (Strings{"Bob", kSigns}));
}

// An edit that keeps the name still sends a DELETE and a POST, so the odd name travels once in a
// body and twice in a path.
TEST_F(BroadSoftPersonal, NamesWithSignsRoundTrip) {
    ASSERT_TRUE(edit(kSigns, kSigns, "401"));
    settle();
    ASSERT_TRUE(remove({kSigns}));
    settle();
    EXPECT_EQ(requests(),
              (Strings{std::string("DELETE ") + kSigns, "POST ", std::string("DELETE ") + kSigns}));
    for (const phonetest::FixtureRequest& r : m_server->requests()) {
        if (r.method == "DELETE") {
            // A bare slash would split the name into two path segments, "?" would start a query
            // and "#" a fragment. The space becomes %20, and the plus sign is escaped so that it
            // cannot be read as a space.
            EXPECT_EQ(r.path, xsiPath("Personal") + "/zz%20a%2Fb%3Fc%26d%25e%23f%2Bg%20h");
        }
    }
    EXPECT_EQ(uploads(), (Strings{std::string(kSigns) + "=401"}));
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol"}));
}

// "." and ".." are names like any other: the DELETE names exactly that
// entry, not the directory or its parent.
TEST_F(BroadSoftPersonal, DotNamesAreDeletedAsThemselves) {
    serve("Personal", personalPage({{".", "1"}, {"..", "2"}, {"a.b", "3"}}));
    ASSERT_TRUE(model->Update());
    settle();
    ASSERT_EQ(names(), (Strings{".", "..", "a.b"}));
    // Drops the requests of the reload, so that what follows sees the deletes alone.
    m_server->clearRequests();
    ASSERT_TRUE(remove({".", "..", "a.b"}));
    settle();
    Strings paths;
    for (const phonetest::FixtureRequest& r : m_server->requests())
        if (r.method == "DELETE") paths.push_back(r.path);
    const std::string personal = xsiPath("Personal");
    // URL normalisation removes a plain "." segment and resolves ".." to the parent, so a name
    // made up of dots is escaped. The dot inside "a.b" has no such meaning and stays as it is.
    EXPECT_EQ(paths, (Strings{personal + "/%2E", personal + "/%2E%2E", personal + "/a.b"}));
    EXPECT_TRUE(names().empty());
}

// An edit is a DELETE of the old name followed by a POST of the new entry, which starts from the
// completion of the DELETE. In between, the list shows neither Bob nor Bobby.
TEST_F(BroadSoftPersonal, EditDeletesThenAddsOnceAccepted) {
    ASSERT_TRUE(edit("Bob", "Bobby", "201"));
    transfersEnd();
    EXPECT_EQ(requests(), (Strings{"DELETE Bob"}));
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol", kSigns}));
    orl::pumpUntilIdle();
    EXPECT_EQ(names(), (Strings{"alice", "Carol", kSigns}));
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE Bob", "POST "}));
    EXPECT_EQ(uploads(), (Strings{"Bobby=201"}));
    EXPECT_EQ(names(), (Strings{"alice", "Bobby", "Carol", kSigns}));
    // An edit that stayed in this map would keep its names blocked for later edits.
    EXPECT_TRUE(model->m_mapPendingEdit.empty());
    EXPECT_EQ(personalResults(), (std::vector<long>{1, 1}));
}

// The old entry is gone from the server once its DELETE was accepted: the
// new one is sent when the network is back, never silently dropped.
TEST_F(BroadSoftPersonal, EditWhoseDeleteWasAcceptedWaitsForTheNetworkToSendItsPost) {
    ASSERT_TRUE(edit("Bob", "Bobby", "201"));
    transfersEnd();
    // The network goes after the DELETE has reached the server but before its completion runs, so
    // the failure falls exactly between the two halves of the edit.
    devtest::setNetworkReady(false);
    orl::pumpUntilIdle();
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE Bob"}));
    EXPECT_TRUE(logged("BroadSoft: the new entry [Bobby] waits for the network\n"));
    devtest::setNetworkReady(true);
    // Updating with the network back is what sends the waiting entry; the user does not have to
    // repeat the edit.
    ASSERT_TRUE(model->Update());
    settle();
    EXPECT_EQ(uploads(), (Strings{"Bobby=201"}));
    // The fixture's page still lists Bob; the accepted entry joins it.
    EXPECT_EQ(numberOf("Bobby"), "201");
}

// A reload that dropped the list before the DELETE's completion does not
// drop the edit: the new entry is still POSTed.
TEST_F(BroadSoftPersonal, EditWhoseListWentMeanwhileStillSendsItsPost) {
    ASSERT_TRUE(edit("Bob", "Bobby", "201"));
    transfersEnd();
    // The completion now finds no list to take Bob out of, so the new entry has to come from the
    // pending edit and not from the list.
    ASSERT_TRUE(model->MyRemoveListByUrl(url()));
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE Bob", "POST "}));
    EXPECT_EQ(uploads(), (Strings{"Bobby=201"}));
}

// Sending the DELETE first is what makes this refusal harmless: nothing has been added yet, so
// dropping the pending edit leaves Bob with his old number.
TEST_F(BroadSoftPersonal, RefusedDeleteOfAnEditKeepsTheOldEntryAndSendsNoPost) {
    refuse("DELETE", "Bob");
    ASSERT_TRUE(edit("Bob", "Bobby", "201"));
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE Bob"}));
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol", kSigns}));
    EXPECT_EQ(numberOf("Bob"), "200");
    EXPECT_EQ(personalResults(), (std::vector<long>{0}));
    EXPECT_TRUE(model->m_mapPendingEdit.empty());
}

// Here the first half of the edit has succeeded and cannot be taken back, so Bob is gone and Bobby
// was not added. The results 1 and 0 report the two halves separately.
TEST_F(BroadSoftPersonal, RefusedPostOfAnEditIsReported) {
    refuse("POST", "");
    ASSERT_TRUE(edit("Bob", "Bobby", "201"));
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE Bob", "POST "}));
    EXPECT_EQ(names(), (Strings{"alice", "Carol", kSigns}));  // as on the server
    EXPECT_EQ(personalResults(), (std::vector<long>{1, 0}));
}

// The new name may match the entry being edited but not another one, in whatever case. This has to
// be settled before the DELETE goes out, since a refusal after it would cost the old entry.
TEST_F(BroadSoftPersonal, RenameOntoAnotherEntryFails) {
    EXPECT_FALSE(edit("Bob", "Carol", "1"));
    EXPECT_EQ(takeLastError(), DIR_ERR_CONTACT_EXISTED);
    EXPECT_TRUE(logged("CContactBroadSoftModel::EditPersonal Found ReName Contact!\n"));
    EXPECT_FALSE(edit("Bob", "CAROL", "1"));  // the add would refuse it afterwards
    EXPECT_EQ(takeLastError(), DIR_ERR_CONTACT_EXISTED);
    ASSERT_TRUE(edit("Bob", "Bob", "999"));  // only the number changes
    settle();
    EXPECT_EQ(requests(), (Strings{"DELETE Bob", "POST "}));
    EXPECT_EQ(numberOf("Bob"), "999");
    EXPECT_EQ(names(), (Strings{"alice", "Bob", "Carol", kSigns}));
}

// Covers an unknown old name, empty fields, the wrong action, and names tied up by a delete or
// edit still under way.
TEST_F(BroadSoftPersonal, EditRefusals) {
    EXPECT_FALSE(edit("Nobody", "X", "1"));
    EXPECT_FALSE(edit("Bob", "", "1"));
    EXPECT_FALSE(edit("Bob", "Bobby", ""));
    EXPECT_FALSE(model->EditPersonalContact(kGroupAction, "Bob", personalEntry("B", "1")));
    ASSERT_TRUE(remove({"Bob"}));
    EXPECT_FALSE(edit("Bob", "Bobby", "1"));  // being deleted
    ASSERT_TRUE(edit("Carol", "Caro", "1"));
    EXPECT_FALSE(edit("Carol", "Carola", "1"));  // being edited
    EXPECT_FALSE(edit("alice", "caro", "1"));    // the name an edit gives
    devtest::setNetworkReady(false);
    // Clears the error left by the refusals above, so that the one read next must come from the
    // missing network.
    takeLastError();
    EXPECT_FALSE(edit("alice", "Alicia", "1"));
    EXPECT_EQ(takeLastError(), DIR_ERR_NETWORK_NOT_READY);
    devtest::setNetworkReady(true);
    settle();
    // Just the two accepted operations took effect: Bob was deleted and Carol became Caro.
    EXPECT_EQ(names(), (Strings{"alice", "Caro", kSigns}));
}
