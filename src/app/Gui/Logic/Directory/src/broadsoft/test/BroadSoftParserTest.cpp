// The five response parsers, the choice of the parser and of the character
// set, and the paging counts, on fixture pages.
#include <pugixml.hpp>

#include "BroadSoftTestEnv.h"
#include "device_testing.h"

using namespace NS_DIRECTORY;
using bsfttest::BroadSoftTest;
using bsfttest::describeList;
using bsfttest::readData;

namespace {

// All pages of these tests go into this one list. The root element of a page chooses the parser,
// not the URL, so Personal or custom pages load here as well.
const char kUrl[] = "http://h/com.broadsoft.xsi-actions/v2.0/user/u/directories/Group";

// The model is offline and the buffers are passed in directly, so a test sees the effect of
// parsing alone.
class BroadSoftParser : public BroadSoftTest {
protected:
    void SetUp() override {
        BroadSoftTest::SetUp();
        devtest::setNetworkReady(false);
        model = CContactBroadSoftModel::GetInstance();
        // The list must exist before a page is loaded, because a page for an unknown URL is
        // refused and makes no list.
        model->MyMakeReadyForDownload(kUrl);
        list = model->MyFindItemData(kUrl);
        ASSERT_NE(list, nullptr);
    }
    bool load(const std::string& file) {
        const std::string text = readData(file);
        // An unreadable fixture would also be refused by the parser. Without this check the tests
        // that expect a refusal could pass for that reason.
        EXPECT_FALSE(text.empty()) << file;
        return model->MyLoadDataFromBuffer(kUrl, text.data(), text.size());
    }
    template <class Kind>
    const Kind* at(size_t i) {
        // Gives null both past the end and for a record of another kind, so one ASSERT_NE in the
        // test checks position and kind together. The kind is compared before the cast because
        // static_cast does not check it.
        if (i >= list->items.size()) return nullptr;
        auto it = list->items.begin();
        std::advance(it, i);
        const ContactBroadSoftItemBase* item = *it;
        return item != nullptr && item->type == Kind::kKind ? static_cast<const Kind*>(item)
                                                            : nullptr;
    }

    CContactBroadSoftModel* model = nullptr;
    CContactBroadSoftModel::ListItemData* list = nullptr;
};

// Takes the fields that the person records share, so that two differently built pages can be held
// against the same values.
void expectAnn(const BroadSoftPersonFields& ann) {
    EXPECT_EQ(ann.userId, "ann@example.com");
    EXPECT_EQ(ann.firstName, "Ann");
    EXPECT_EQ(ann.lastName, "Lee");
    EXPECT_EQ(ann.groupId, "sales");
    EXPECT_EQ(ann.number, "2001");
    EXPECT_EQ(ann.extension, "201");
    EXPECT_EQ(ann.mobile, "5551");
    EXPECT_EQ(ann.paper, "77");
    EXPECT_EQ(ann.title, "Chief");
    EXPECT_EQ(ann.department, "Sales");
    // Nothing else was given, and nothing fills the spare text.
    EXPECT_EQ(ann.yahooId + ann.emailAddress + ann.location + ann.addressLine1 + ann.addressLine2 +
                  ann.city + ann.state + ann.zip + ann.spare,
              "");
}

}  // namespace

TEST_F(BroadSoftParser, GroupEntriesFillEveryField) {
    ASSERT_TRUE(load("group_entries.xml"));
    ASSERT_EQ(list->items.size(), 3u);
    const ContactBroadSoftGroup* ann = at<ContactBroadSoftGroup>(0);
    ASSERT_NE(ann, nullptr);
    expectAnn(*ann);

    const ContactBroadSoftGroup* bob = at<ContactBroadSoftGroup>(1);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->mobile, "5552");  // directly below the entry
    EXPECT_EQ(bob->yahooId, "bob.im");
    EXPECT_EQ(bob->emailAddress, "bob@example.com");
    EXPECT_EQ(bob->location, "HQ");
    EXPECT_EQ(bob->addressLine1, "1 Main St");
    EXPECT_EQ(bob->addressLine2, "Floor 2");
    EXPECT_EQ(bob->city, "Springfield");
    EXPECT_EQ(bob->state, "OR");
    EXPECT_EQ(bob->zip, "97403");
    EXPECT_EQ(bob->number, "");  // the later, empty number wins
    EXPECT_TRUE(bob->spare.empty());

    // An entry with nothing in it still becomes a record.
    const ContactBroadSoftGroup* empty = at<ContactBroadSoftGroup>(2);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->lastName.empty() && empty->firstName.empty());
    // Both counts are read from the page's own elements, not worked out from the records.
    EXPECT_EQ(list->numberOfRecords, 3);
    EXPECT_EQ(list->totalAvailableRecords, 3);
}

TEST_F(BroadSoftParser, GroupDirectoryDetailsFillTheSameFields) {
    ASSERT_TRUE(load("group_details.xml"));
    ASSERT_EQ(list->items.size(), 2u);
    const ContactBroadSoftGroup* ann = at<ContactBroadSoftGroup>(0);
    ASSERT_NE(ann, nullptr);
    // The same expectations as for the plain entries: the form of the page must leave no trace in
    // the record.
    expectAnn(*ann);
    const ContactBroadSoftGroup* bob = at<ContactBroadSoftGroup>(1);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->mobile, "5552");
}

TEST_F(BroadSoftParser, EnterpriseDirectoryDetails) {
    ASSERT_TRUE(load("enterprise_details.xml"));
    ASSERT_EQ(describeList(list), (std::vector<std::string>{"E:Dunn,Cy:3001"}));
    // The short description holds kind, name and number, so the department is checked separately.
    EXPECT_EQ(at<ContactBroadSoftEnterprise>(0)->department, "Ops");
}

TEST_F(BroadSoftParser, PersonalKeepsTheFirstOfTwoNumbersWhenTheSecondIsEmpty) {
    ASSERT_TRUE(load("personal.xml"));
    // Differs from Group, where a later empty number replaces the first one.
    EXPECT_EQ(describeList(list), (std::vector<std::string>{"P:Annie:1234", "P:Carol:4321"}));
}

TEST_F(BroadSoftParser, BothCommonRootsBuildCommonRecords) {
    ASSERT_TRUE(load("group_common.xml"));
    // A second page is added behind the first and does not replace it, so one comparison covers
    // both roots.
    ASSERT_TRUE(load("enterprise_common.xml"));
    EXPECT_EQ(describeList(list),
              (std::vector<std::string>{"M:Lobby:100", "M:Fax:101", "M:Help Desk:911"}));
}

TEST_F(BroadSoftParser, CustomContactsWithTheMobileTrimmed) {
    ASSERT_TRUE(load("custom.xml"));
    const ContactBroadSoftCustom* di = at<ContactBroadSoftCustom>(0);
    ASSERT_NE(di, nullptr);
    EXPECT_EQ(di->mobile, "5554");
    // The fields are joined with bars so that a value in the wrong field shows as a shifted text.
    EXPECT_EQ(di->lastName + "|" + di->firstName + "|" + di->userId + "|" + di->number + "|" +
                  di->extension + "|" + di->emailAddress + "|" + di->name + "|" + di->impId,
              "Ng|Di|di@example.com|4001|401|di@example.com|Di Ng|di@im.example.com");
}

TEST_F(BroadSoftParser, CustomResponseWithoutContactsIsRefused) {
    // A missing contacts element counts as a wrong response. A page that has its structure but no
    // entries is a success, as the test after this one shows.
    EXPECT_FALSE(load("custom_no_contacts.xml"));
    EXPECT_TRUE(list->items.empty());
}

TEST_F(BroadSoftParser, PageOfNoEntriesIsLoaded) {
    EXPECT_TRUE(load("empty_page.xml"));
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(list->totalAvailableRecords, 0);
}

TEST_F(BroadSoftParser, Latin1DeclarationGivesUtf8Text) {
    ASSERT_TRUE(load("latin1.xml"));
    // The literal is split because a hex escape takes in all hex digits that follow: written
    // together, the "e" would become part of the escape.
    EXPECT_EQ(describeList(list), (std::vector<std::string>{"P:Ren\xC3\xA9"
                                                            "e:77"}));
}

TEST_F(BroadSoftParser, OtherSpellingOfLatin1IsLeftToAutomaticDetection) {
    ASSERT_TRUE(load("latin1_lower.xml"));
    ASSERT_EQ(list->items.size(), 1u);
    const ContactBroadSoftPersonal* p = at<ContactBroadSoftPersonal>(0);
    ASSERT_NE(p, nullptr);
    // What the accented letter turns into is left open here. The checks keep to plain ASCII
    // characters, which come out the same under the detected character set.
    EXPECT_EQ(p->name.substr(0, 3), "Ren");
    EXPECT_EQ(p->number, "77");
}

TEST_F(BroadSoftParser, TruncatedPageIsRefusedAndAddsNothing) {
    // The document has to parse as a whole before records or counts are taken from it, so entries
    // in front of the break are not kept.
    EXPECT_FALSE(load("truncated.xml"));
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(list->totalAvailableRecords, 0);
}

struct RefusedCase {
    // Becomes the end of the test's name, so it must be unique and consist of characters that
    // Google Test accepts there.
    const char* name;
    std::string text;
};

// Google Test finds this function beside the type and prints the short name; otherwise it would
// show the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture of the parser tests with a parameter, so each case gets its own SetUp and an
// empty list.
class BroadSoftRefused : public BroadSoftParser,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BroadSoftRefused, AddsNothing) {
    const std::string& text = GetParam().text;
    EXPECT_FALSE(model->MyLoadDataFromBuffer(kUrl, text.data(), text.size()));
    EXPECT_TRUE(list->items.empty());
}

// The root has to match exactly: "group" fails on its case and "x:Group" on its prefix, although
// both hold a usable entry.
INSTANTIATE_TEST_SUITE_P(
    Pages, BroadSoftRefused,
    ::testing::Values(
        RefusedCase{"empty", ""}, RefusedCase{"notXml", "hello"},
        RefusedCase{"otherRoot", "<Contacts><entry><name>a</name></entry></Contacts>"},
        RefusedCase{"lowerCaseRoot", "<group><entry><lastName>a</lastName></entry></group>"},
        RefusedCase{"namespacedRoot",
                    "<x:Group xmlns:x=\"u\"><entry><lastName>a</lastName></entry></x:Group>"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(BroadSoftParser, FirstKnownTopLevelElementIsParsed) {
    const std::string text =
        "<?xml version=\"1.0\"?><!-- a comment "
        "--><Personal><entry><name>A</name></entry></Personal>";
    ASSERT_TRUE(model->MyLoadDataFromBuffer(kUrl, text.data(), text.size()));
    // The declaration and the comment in front are passed over. The missing number leaves the last
    // part of the description empty.
    EXPECT_EQ(describeList(list), (std::vector<std::string>{"P:A:"}));
}

TEST_F(BroadSoftParser, PagingCountsTakeTheLeadingInteger) {
    // "50abc" gives 50, and "x", which has no leading digits, gives 0. Neither makes the page
    // fail.
    const std::string text =
        "<Group><numberOfRecords>50abc</numberOfRecords><totalAvailableRecords>x</"
        "totalAvailableRecords></Group>";
    ASSERT_TRUE(model->MyLoadDataFromBuffer(kUrl, text.data(), text.size()));
    EXPECT_EQ(list->numberOfRecords, 50);
    EXPECT_EQ(list->totalAvailableRecords, 0);
    const std::string without = "<Group/>";
    // A value that no page has set, so that keeping the old count can be told from setting it to
    // 0.
    list->totalAvailableRecords = 9;
    ASSERT_TRUE(model->MyLoadDataFromBuffer(kUrl, without.data(), without.size()));
    EXPECT_EQ(list->totalAvailableRecords, 9);  // absent: unchanged
}

TEST_F(BroadSoftParser, ParsersRefuseAnEmptyUrlOrAMissingElement) {
    // A default pugixml node stands for an element that was not found.
    pugi::xml_node none;
    EXPECT_FALSE(model->MyLoadGroupXml(kUrl, none));
    EXPECT_FALSE(model->MyLoadEnterpriseXml("", none));
    EXPECT_FALSE(model->MyLoadPersonalXml(kUrl, none));
    EXPECT_FALSE(model->MyLoadCommonXml(kUrl, none));
    EXPECT_FALSE(model->MyLoadCustomXml(kUrl, none));
    const std::string text = readData("personal.xml");
    // The text is a good page, so it is the URL without a list that causes the refusal.
    EXPECT_FALSE(model->MyLoadDataFromBuffer("http://no/list", text.data(), text.size()));
}

TEST_F(BroadSoftParser, ListStopsAtItsUpperBound) {
    std::string text = "<Personal>";
    // Five entries more than fit. The page still counts as loaded, and the surplus is dropped
    // without an error.
    for (int i = 0; i < BSFT_MAX_LIST_ENTRIES + 5; ++i) text += "<entry><name>n</name></entry>";
    text += "</Personal>";
    ASSERT_TRUE(model->MyLoadDataFromBuffer(kUrl, text.data(), text.size()));
    EXPECT_EQ(list->items.size(), static_cast<size_t>(BSFT_MAX_LIST_ENTRIES));
    ContactBroadSoftPersonal more;
    EXPECT_EQ(model->MyAddPersonalItem(kUrl, more), -1);
}

TEST_F(BroadSoftParser, AdditionsAnswerThePosition) {
    ContactBroadSoftGroup g;
    ContactBroadSoftCommon m;
    // Positions count through the whole list whatever the kind, so the common entry behind a Group
    // person is at 1.
    EXPECT_EQ(model->MyAddGroupItem(kUrl, g), 0);
    EXPECT_EQ(model->MyAddCommonItem(kUrl, m), 1);
    // An empty URL, a URL without a list and the name of the merged list are all answered with -1.
    EXPECT_EQ(model->MyAddGroupItem("", g), -1);
    EXPECT_EQ(model->MyAddCustomItem("http://no/list", ContactBroadSoftCustom()), -1);
    EXPECT_EQ(model->MyAddEnterpriseItem("All Contact", ContactBroadSoftEnterprise()), -1);
}

TEST_F(BroadSoftParser, CatalogueNamesInOrder) {
    const std::string text = readData("catalogue.xml");
    std::list<std::string> names;
    ASSERT_TRUE(model->MyLoadCustomListFromBuffer(names, text.data(), text.size()));
    EXPECT_EQ(names, (std::list<std::string>{"Sales", "Tech Team"}));
    // Emptied so that the last check can show that none of the three refused reads added a name.
    names.clear();
    // The entry is complete, so the name of the root element is what gets the catalogue refused.
    const std::string other = "<Catalogue><directory><name>x</name></directory></Catalogue>";
    EXPECT_FALSE(model->MyLoadCustomListFromBuffer(names, other.data(), other.size()));
    EXPECT_FALSE(model->MyLoadCustomListFromFile(names, ""));
    EXPECT_FALSE(model->MyLoadCustomListFromFile(names, "/tmp/none.xml"));
    EXPECT_TRUE(names.empty());
}
