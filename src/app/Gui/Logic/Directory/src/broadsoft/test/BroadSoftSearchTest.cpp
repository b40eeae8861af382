// Server-search queries built from the criteria, and the incremental local
// search over the downloaded lists.
#include <random>
#include <set>

#include "BroadSoftOpsEnv.h"
#include "CommonAPI.h"
#include "ContactBSTSearchHelper.h"
#include "SundryCharMap.h"
#include "XsiPages.h"

using namespace NS_DIRECTORY;
using bsfttest::BroadSoftOffline;
using bsfttest::rowNames;

namespace {

typedef std::vector<std::string> Strings;

// One row feeds criteria() and dirUrl(). An empty string means the user left that field blank,
// while a nullptr query means PreSearchProcess must refuse and leave the URL as it was.
struct QueryCase {
    const char* title;
    const char* directory;  // directory word of the URL
    const char* name;
    const char* number;
    const char* mobile;
    const char* extension;
    const char* department;
    const char* email;
    const char* query;  // what is appended; nullptr: no server search
};

const QueryCase kQueries[] = {
    {"first and last name and number", "Group", "ann,lee", "12", "", "", "", "",
     "?firstName=*ann*/i&lastName=*lee*/i&number=*12*/i"},
    {"last name alone", "Group", ",lee", "", "", "", "", "", "?lastName=*lee*/i"},
    {"first name alone", "Enterprise", "ann,", "", "", "", "", "", "?firstName=*ann*/i"},
    {"name without its comma adds nothing", "Group", "ann", "", "", "", "", "", nullptr},
    {"a single comma is no name", "Group", ",", "", "", "", "", "", nullptr},
    {"department alone", "Group", "", "", "", "", "Sales", "", "?department=Sales"},
    {"mobile, extension and e-mail", "Enterprise", "", "", "555", "12", "", "a@b.c",
     "?mobile=555/i&extension=*12*/i&emailAddress=*a%40b.c*/i"},
    {"every criterion in its order", "Group", "a,b", "1", "2", "3", "D", "e",
     "?firstName=*a*/i&lastName=*b*/i&number=*1*/i&mobile=2/i&extension=*3*/i&department=D&"
     "emailAddress=*e*/i"},
    {"personal name in one piece, commas trimmed", "Personal", ",Front desk,", "", "", "", "", "",
     "?name=*Front%20desk*/i"},
    {"personal number alone", "Personal", "", "12", "", "", "", "", "?number=*12*/i"},
    {"personal department alone", "Personal", "", "", "", "", "Sales", "", nullptr},
    {"common name", "GroupCommon", "Lobby", "", "", "", "", "", "?name=*Lobby*/i"},
    {"common without name or number", "GroupCommon", "", "", "555", "", "", "", nullptr},
    {"custom with a number", "CustomContact/Sales", "", "7", "", "", "", "", "?number=*7*/i"},
    {"custom with only a department", "CustomContact/Sales", "", "", "", "", "Sales", "", nullptr},
    {"no criterion at all", "Group", "", "", "", "", "", "", nullptr},
    {"typed signs stay inside their values", "Group", "a&b=c?d#e,x/y%z+w v", "+49 1", "", "", "R&D",
     "",
     "?firstName=*a%26b%3Dc%3Fd%23e*/i&lastName=*x%2Fy%25z%2Bw%20v*/i&number=*%2B49%201*/i&"
     "department=R%26D"},
};

class BroadSoftSearch : public BroadSoftOffline {
protected:
    ContactBroadSoftItemData criteria(const QueryCase& c) {
        ContactBroadSoftItemData row;
        row.name = c.name;
        row.number = c.number;
        row.mobile = c.mobile;
        row.extension = c.extension;
        row.department = c.department;
        row.emailAddress = c.email;
        return row;
    }
    // This is the helper that model->Search works with, so its counters and kept rows show what
    // the preceding search() calls did.
    CContactBSTSearchHelper* helper() { return model->GetSearchHelper(); }
    // Successive calls share the model's helper, so the result and the scan count depend on the
    // key searched before. Use it only for searches that must be accepted, since a refusal fails
    // the test here. A count of 0 asks for all rows from start onwards.
    Strings search(const std::string& url, const std::string& key, int start = 0, int count = 0,
                   int* total = nullptr) {
        ContactBroadSoftListData page;
        page.start = start;
        page.count = count;
        EXPECT_TRUE(model->Search(&page, url, key)) << key;
        // The total counts the matches across all pages, so it can be larger than the number of
        // names returned.
        if (total != nullptr) *total = page.total;
        return rowNames(page);
    }
};

}  // namespace

TEST_F(BroadSoftSearch, CriteriaGiveTheseQueries) {
    for (const QueryCase& c : kQueries) {
        SCOPED_TRACE(c.title);
        const std::string url = dirUrl(c.directory);
        // Without a loaded list under this URL PreSearchProcess refuses whatever the criteria are,
        // and the nullptr cases would pass for the wrong reason.
        loaded(url);
        // PreSearchProcess appends to the string it is given, so each case works on a copy and
        // keeps the bare URL for comparison.
        std::string prepared = url;
        const bool made = model->PreSearchProcess(prepared, criteria(c));
        if (c.query == nullptr) {
            EXPECT_FALSE(made);
            EXPECT_EQ(prepared, url);
        } else {
            EXPECT_TRUE(made);
            EXPECT_EQ(prepared, url + c.query);
        }
    }
}

TEST_F(BroadSoftSearch, NoServerSearchOfAMissingOrFailedList) {
    ContactBroadSoftItemData filter;
    filter.number = "12";
    std::string url = dirUrl("Group");
    // No list is stored under the URL yet, which is the first ground for refusal; a stored list
    // with failed status is the second.
    EXPECT_FALSE(model->PreSearchProcess(url, filter));
    loaded(url)->status = BSFT_LIST_FAILED;
    EXPECT_FALSE(model->PreSearchProcess(url, filter));
    // Both refusals must leave the URL bare, or the accepted call below would append its query to
    // a leftover one.
    EXPECT_EQ(url, dirUrl("Group"));
    // Loading again replaces the failed status, and the same filter is now accepted.
    loaded(url);
    EXPECT_TRUE(model->PreSearchProcess(url, filter));
    EXPECT_EQ(url, dirUrl("Group") + "?number=*12*/i");
}

TEST_F(BroadSoftSearch, OneDirectorySearchWithoutQueryGivesAnEmptyPage) {
    loaded(dirUrl("Personal"));
    ContactBroadSoftItemData filter;
    filter.department = "Sales";
    ContactBroadSoftListData page;
    // Personal makes no query from a department, so there is nothing to download and the page is
    // reported as filled at once, with no rows.
    EXPECT_EQ(model->GetContactListByClickAction(&page, "OpenSubPage(broadsoft_phonebook_5)",
                                                 filter, false, true),
              BSFT_PAGE_FILLED);
    EXPECT_TRUE(page.items.empty());
    // The refused search must not leave a list behind under a URL built from the ignored
    // criterion.
    EXPECT_EQ(model->MyFindItemData(dirUrl("Personal") + "?department=Sales"), nullptr);
}

// Every server search leaves a list under its query URL; only the latest
// ones are kept, the current one always among them.
TEST_F(BroadSoftSearch, CachedServerSearchListsAreBounded) {
    loaded(dirUrl("Personal"));
    // Ten searches more than the limit force the oldest lists out, so n0 must be gone at the end
    // while the last name must remain.
    const int searches = CContactBroadSoftModel::kMaxSearchLists + 10;
    for (int i = 0; i < searches; ++i) {
        ContactBroadSoftItemData filter;
        // A different name each time gives a different query URL; a repeated name would reuse a
        // URL and never fill the cache beyond its limit.
        filter.name = "n" + std::to_string(i);
        ContactBroadSoftListData page;
        model->GetContactListByClickAction(&page, "OpenSubPage(broadsoft_phonebook_5)", filter,
                                           false, true);
    }
    int kept = 0;
    // Only URLs with a query contain "?", so the plain directory list is left out of the count.
    for (const auto& entry : model->m_mapUrlList)
        if (entry.first.find('?') != std::string::npos) ++kept;
    EXPECT_EQ(kept, CContactBroadSoftModel::kMaxSearchLists);
    const std::string last = dirUrl("Personal") + "?name=*n" + std::to_string(searches - 1) + "*/i";
    EXPECT_EQ(model->GetCurrentUrl(), last);
    EXPECT_NE(model->MyFindItemData(last), nullptr);
    EXPECT_EQ(model->MyFindItemData(dirUrl("Personal") + "?name=*n0*/i"), nullptr);
    // The plain list is older than all the searches, yet it must survive: the limit applies to
    // query lists alone.
    EXPECT_NE(model->MyFindItemData(dirUrl("Personal")), nullptr);
}

// The trailing notes on the rows tell what makes each one match. On the keypad J is 5, e is 3 and
// n is 6, so Jen reads 536, while Ann (266) is found only through the extension 53.
TEST_F(BroadSoftSearch, KeypadKeysNarrowTheKeptRowsAndGoingBackSearchesAgain) {
    const std::string url = dirUrl("Group");
    loaded(url);
    model->MyAddGroupItem(url, bsfttest::groupPerson("Jen", "Adams", "100"));       // 536
    model->MyAddGroupItem(url, bsfttest::groupPerson("Kea", "Brown", "5320"));      // number
    model->MyAddGroupItem(url, bsfttest::groupPerson("Lee", "Clark", "200"));       // 533
    model->MyAddGroupItem(url, bsfttest::groupPerson("Ann", "Dale", "300", "53"));  // ext
    const unsigned long before = helper()->GetFullSearchCount();

    EXPECT_EQ(search(url, "5"), (Strings{"Jen,Adams", "Kea,Brown", "Lee,Clark", "Ann,Dale"}));
    EXPECT_EQ(search(url, "53"), (Strings{"Jen,Adams", "Kea,Brown", "Lee,Clark", "Ann,Dale"}));
    // Jen (536), Lee (533) and the extension 53 drop out here. Kea matches twice over, by the
    // number 5320 and by the name, which also reads 532.
    EXPECT_EQ(search(url, "532"), (Strings{"Kea,Brown"}));
    // Only the key "5" scanned the list; "53" and "532" each grew by one character and filtered
    // the rows kept from the key before.
    EXPECT_EQ(helper()->GetFullSearchCount(), before + 1);

    // A shorter key needs a second full search, because narrowing to "532" left only Kea among the
    // kept rows and the other three could not be brought back from them.
    EXPECT_EQ(search(url, "53"), (Strings{"Jen,Adams", "Kea,Brown", "Lee,Clark", "Ann,Dale"}));
    EXPECT_EQ(helper()->GetFullSearchCount(), before + 2);
}

TEST_F(BroadSoftSearch, NarrowingSeesNoChangeOfTheListsUntilTheNextFullSearch) {
    const std::string url = dirUrl("Group");
    loaded(url);
    model->MyAddGroupItem(url, bsfttest::groupPerson("Jen", "Adams", "100"));
    EXPECT_EQ(search(url, "5"), (Strings{"Jen,Adams"}));
    // Jem also reads 536 but is added after the search for "5", so the rows kept from that search
    // do not contain this record.
    model->MyAddGroupItem(url, bsfttest::groupPerson("Jem", "Adler", "101"));
    EXPECT_EQ(search(url, "53"), (Strings{"Jen,Adams"}));  // kept rows only
    // Going back from "53" to "5" is not a growing key, so the list is scanned again and the new
    // record appears.
    EXPECT_EQ(search(url, "5"), (Strings{"Jen,Adams", "Jem,Adler"}));
    // The kept rows outlive their list.
    ASSERT_TRUE(model->MyRemoveListByUrl(url));
    // The list is gone, but "53" extends "5" by one character under the same URL, so no list is
    // needed to answer it.
    EXPECT_EQ(search(url, "53"), (Strings{"Jen,Adams", "Jem,Adler"}));
    EXPECT_EQ(search(url, "536"), (Strings{"Jen,Adams", "Jem,Adler"}));
    // The comma between the names interrupts the digits: Jen reads 536 and Adams starts with 2,
    // yet 5362 does not match across the comma. The numbers 100 and 101 do not contain it either.
    EXPECT_EQ(search(url, "5362"), (Strings{}));
}

// The kept rows are the records themselves until the model frees records
// of their list: then they are copies, and the narrowing still shows what
// the last full search found.
TEST_F(BroadSoftSearch, KeptRowsBecomeCopiesOnlyWhenTheirOwnListFreesRecords) {
    const std::string group = dirUrl("Group");
    const std::string personal = dirUrl("Personal");
    loaded(group);
    loaded(personal);
    model->MyAddGroupItem(group, bsfttest::groupPerson("Jen", "Adams", "100"));   // 536
    model->MyAddGroupItem(group, bsfttest::groupPerson("Kea", "Brown", "5320"));  // number
    model->MyAddPersonalItem(personal, bsfttest::personalEntry("Jo", "536"));
    EXPECT_EQ(search(group, "5"), (Strings{"Jen,Adams", "Kea,Brown"}));
    EXPECT_FALSE(helper()->IsKeepingCopies());

    ASSERT_TRUE(model->MyRemoveListByUrl(personal));  // not where the rows are
    EXPECT_FALSE(helper()->IsKeepingCopies());

    // The last record added is the last in the list, so this is Kea. The pointer must not be used
    // after the erase below, which frees the record.
    ContactBroadSoftItemBase* kea = model->MyFindItemData(group)->items.back();
    ASSERT_TRUE(model->MyEraseRecord(group, kea));
    // The kept rows pointed at records of this very list, so the helper had to copy them before
    // the erase took effect.
    EXPECT_TRUE(helper()->IsKeepingCopies());
    EXPECT_EQ(helper()->GetKeptCount(), 2u);
    // Kea is no longer in the list but still shows up, because narrowing reads the copies made
    // from the last full search.
    EXPECT_EQ(search(group, "53"), (Strings{"Jen,Adams", "Kea,Brown"}));
    EXPECT_EQ(search(group, "532"), (Strings{"Kea,Brown"}));

    // The shorter key scans the list, which no longer holds Kea, and replaces the copies with
    // references to live records.
    EXPECT_EQ(search(group, "5"), (Strings{"Jen,Adams"}));  // a full search: records again
    EXPECT_FALSE(helper()->IsKeepingCopies());
}

// Every helper that keeps records is told, the model's own and any other;
// a helper that went is not.
TEST_F(BroadSoftSearch, MergedKeptRowsOfEveryHelperOutliveTheLists) {
    loaded(dirUrl("Group"));
    loaded(dirUrl("Personal"));
    model->MyAddGroupItem(dirUrl("Group"), bsfttest::groupPerson("Mia", "Mills", "1"));
    model->MyAddPersonalItem(dirUrl("Personal"), bsfttest::personalEntry("Mike", "2"));
    model->MyAddPersonalItem(dirUrl("Personal"), bsfttest::personalEntry("Tom", "3"));
    // Tom belongs here because the key may match anywhere in the name, not only at its start.
    EXPECT_EQ(search(BSFT_ALL_CONTACT, "m"), (Strings{"Mike", "Mia,Mills", "Tom"}));
    // This helper has its own last key and kept rows, so its "mi" does not disturb the "m" that
    // the model's helper remembers.
    CContactBSTSearchHelper other(model);
    ContactBroadSoftListData page;
    ASSERT_TRUE(other.Search(&page, BSFT_ALL_CONTACT, "mi"));
    EXPECT_EQ(rowNames(page), (Strings{"Mike", "Mia,Mills"}));
    {
        // The inner scope destroys this helper while it still keeps rows. If it stayed registered
        // with the model, clearing the map below would call into an object that no longer exists.
        CContactBSTSearchHelper gone(model);
        ContactBroadSoftListData ignored;
        ASSERT_TRUE(gone.Search(&ignored, BSFT_ALL_CONTACT, "t"));
    }

    // This frees the records that both remaining helpers refer to, so both must hold copies when
    // the call returns.
    ASSERT_TRUE(model->MyClearMap(false));
    EXPECT_TRUE(model->GetAllContactList()->items.empty());
    EXPECT_TRUE(helper()->IsKeepingCopies());
    EXPECT_TRUE(other.IsKeepingCopies());
    // Each helper narrows from its own last key: the model's goes from "m" to "mi", the other one
    // from "mi" to "mil". Neither can fall back on the lists, which are now empty.
    EXPECT_EQ(search(BSFT_ALL_CONTACT, "mi"), (Strings{"Mike", "Mia,Mills"}));
    EXPECT_EQ(search(BSFT_ALL_CONTACT, "mik"), (Strings{"Mike"}));
    ContactBroadSoftListData narrowed;
    ASSERT_TRUE(other.Search(&narrowed, BSFT_ALL_CONTACT, "mil"));
    // "mil" is found in the last name Mills, since the match covers the whole "first,last" text
    // and ignores case.
    EXPECT_EQ(rowNames(narrowed), (Strings{"Mia,Mills"}));
}

TEST_F(BroadSoftSearch, PlusInFrontOfTheNumberIsNotPartOfIt) {
    const std::string url = dirUrl("Personal");
    loaded(url);
    model->MyAddPersonalItem(url, bsfttest::personalEntry("Zed", "+4912"));
    model->MyAddPersonalItem(url, bsfttest::personalEntry("Zoe", "4913"));
    // The stored +4912 is compared as 4912, so a key without the plus finds it; 4913 differs in
    // the last digit.
    EXPECT_EQ(search(url, "4912"), (Strings{"Zed"}));
    // The plus is removed from the stored number only. The key "+49" is therefore looked for in
    // 4912 and 4913 and found in neither.
    EXPECT_EQ(search(url, "+49"), (Strings{}));  // the key keeps its own plus
}

TEST_F(BroadSoftSearch, TextKeyWithACapitalSearchesTheListsEachTime) {
    const std::string url = dirUrl("Personal");
    loaded(url);
    model->MyAddPersonalItem(url, bsfttest::personalEntry("Anna", "1"));
    model->MyAddPersonalItem(url, bsfttest::personalEntry("Dan", "2"));
    model->MyAddPersonalItem(url, bsfttest::personalEntry("Bob", "3"));
    const unsigned long before = helper()->GetFullSearchCount();
    EXPECT_EQ(search(url, "An"), (Strings{"Anna", "Dan"}));
    // The same key twice would normally reuse the kept rows, but a capital in the remembered key
    // prevents that, so both calls count as full searches.
    EXPECT_EQ(search(url, "An"), (Strings{"Anna", "Dan"}));
    EXPECT_EQ(helper()->GetFullSearchCount(), before + 2);
    // Case does not matter for the match, so the rows are the same as for "An". This call scans
    // once because the remembered key has a capital; the repeated "an" and the longer "ann" then
    // work on the kept rows.
    EXPECT_EQ(search(url, "an"), (Strings{"Anna", "Dan"}));
    EXPECT_EQ(search(url, "an"), (Strings{"Anna", "Dan"}));
    EXPECT_EQ(helper()->GetFullSearchCount(), before + 3);
    EXPECT_EQ(search(url, "ann"), (Strings{"Anna"}));
    EXPECT_EQ(helper()->GetFullSearchCount(), before + 3);
}

TEST_F(BroadSoftSearch, EmptyKeyForgetsTheKeptRows) {
    const std::string url = dirUrl("Personal");
    loaded(url);
    model->MyAddPersonalItem(url, bsfttest::personalEntry("Anna", "1"));
    EXPECT_EQ(search(url, "a"), (Strings{"Anna"}));
    ContactBroadSoftListData page;
    // An arbitrary value that shows whether Search writes the total: with an empty key it succeeds
    // but leaves the field alone.
    page.total = 77;
    EXPECT_TRUE(model->Search(&page, url, ""));
    EXPECT_TRUE(page.items.empty());
    EXPECT_EQ(page.total, 77);
    // The kept rows, the key and the URL must be dropped together, otherwise a later key could
    // narrow rows that belong to an earlier search.
    EXPECT_TRUE((helper()->GetKeptCount() == 0u));
    EXPECT_TRUE(helper()->lastKey.empty());
    EXPECT_TRUE(helper()->lastUrl.empty());
}

TEST_F(BroadSoftSearch, MissingListGivesNoRowsAndKeepsKeyAndUrl) {
    const std::string url = dirUrl("Personal");
    loaded(url);
    model->MyAddPersonalItem(url, bsfttest::personalEntry("Anna", "1"));
    EXPECT_EQ(search(url, "a"), (Strings{"Anna"}));
    ContactBroadSoftListData page;
    page.total = 9;
    // The Group list was never loaded. Search still reports success, leaves rows and total
    // untouched and drops the kept rows.
    EXPECT_TRUE(model->Search(&page, dirUrl("Group"), "b"));
    EXPECT_TRUE(page.items.empty());
    EXPECT_EQ(page.total, 9);
    EXPECT_TRUE((helper()->GetKeptCount() == 0u));
    // The remembered key and URL are still those of the last search that had a list, not "b" and
    // Group.
    EXPECT_EQ(helper()->lastKey, "a");
    EXPECT_EQ(helper()->lastUrl, url);
    // A null page and an empty URL are the refused inputs, unlike the missing list above, which
    // counts as a successful search without rows.
    EXPECT_FALSE(model->Search(nullptr, url, "a"));
    EXPECT_FALSE(model->Search(&page, "", "a"));
    // The kept key still narrows, over no rows.
    int total = -1;
    // "an" extends the remembered "a" under the same URL, so the helper narrows its empty set
    // instead of scanning, and Anna is not found although her list is still there. This time the
    // total is written, as 0.
    EXPECT_EQ(search(url, "an", 0, 10, &total), (Strings{}));
    EXPECT_EQ(total, 0);
}

TEST_F(BroadSoftSearch, RowsWithoutNameAreKeptButNeitherShownNorCounted) {
    const std::string url = dirUrl("Personal");
    loaded(url);
    model->MyAddPersonalItem(url, bsfttest::personalEntry("", "5551"));
    model->MyAddPersonalItem(url, bsfttest::personalEntry("Kim", "5552"));
    int total = -1;
    EXPECT_EQ(search(url, "555", 0, 0, &total), (Strings{"Kim"}));
    EXPECT_EQ(total, 1);
    // Two rows are kept although one is shown: the nameless entry matched by its number and is
    // left out only when the page is filled and counted.
    EXPECT_EQ(helper()->GetKeptCount(), 2u);
    EXPECT_EQ(search(url, "5552", 0, 0, &total), (Strings{"Kim"}));
    EXPECT_EQ(total, 1);
}

TEST_F(BroadSoftSearch, PagesOfTheKeptRows) {
    const std::string url = dirUrl("Personal");
    loaded(url);
    for (int i = 0; i < 12; ++i) {
        // This gives Al10 to Al21 with the same number, so the keys below select by name alone.
        model->MyAddPersonalItem(url, bsfttest::personalEntry("Al" + std::to_string(10 + i), "1"));
    }
    int total = 0;
    // Twelve rows match and the page starts at the eleventh, so only two of the five requested
    // rows exist.
    EXPECT_EQ(search(url, "al", 10, 5, &total), (Strings{"Al20", "Al21"}));
    EXPECT_EQ(total, 12);
    // Ten names contain "al1", Al10 to Al19, and skipping two gives Al12 to Al14. They are found
    // although the page before held only Al20 and Al21, because the helper keeps all matches and
    // not just the page shown.
    EXPECT_EQ(search(url, "al1", 2, 3, &total), (Strings{"Al12", "Al13", "Al14"}));
    EXPECT_EQ(total, 10);
    EXPECT_EQ(search(url, "al1", 8, 0, &total), (Strings{"Al18", "Al19"}));  // same key
    ContactBroadSoftListData refused;
    refused.start = -1;
    // A negative start is refused outright rather than treated as 0.
    EXPECT_FALSE(model->Search(&refused, url, "al1"));
}

TEST_F(BroadSoftSearch, MergedSearchCoversEveryDirectory) {
    loaded(dirUrl("Group"));
    loaded(dirUrl("Personal"));
    loaded(dirUrl("GroupCommon"));
    model->MyAddGroupItem(dirUrl("Group"), bsfttest::groupPerson("Mia", "Mills", "1"));
    model->MyAddPersonalItem(dirUrl("Personal"), bsfttest::personalEntry("Mike", "2"));
    model->MyAddCommonItem(dirUrl("GroupCommon"), bsfttest::commonEntry("Mail room", "3"));
    model->MyAddCommonItem(dirUrl("GroupCommon"), bsfttest::commonEntry("Lobby", "4"));
    ContactBroadSoftListData page;
    // Sub-page 1 stands for the merged list, which needs the single directories loaded beforehand
    // to have something to merge.
    ASSERT_TRUE(model->SearchLocal(&page, "OpenSubPage(broadsoft_phonebook_1)", "mi"));
    EXPECT_EQ(model->GetCurrentUrl(), BSFT_ALL_CONTACT);
    EXPECT_EQ(rowNames(page), (Strings{"Mike", "Mia,Mills"}));
    // The merged list holds all four entries, including Mail room and Lobby, which do not match
    // "mi"; the key filters the page and not the list.
    EXPECT_EQ(model->GetAllContactList()->items.size(), 4u);  // rebuilt for the search

    ContactBroadSoftListData one;
    ASSERT_TRUE(model->SearchLocal(&one, "OpenSubPage(broadsoft_phonebook_4)", "m"));
    EXPECT_EQ(model->GetCurrentUrl(), dirUrl("GroupCommon"));
    EXPECT_EQ(rowNames(one), (Strings{"Mail room"}));
    // Number 9 belongs to no directory here, so SearchLocal refuses it.
    EXPECT_FALSE(model->SearchLocal(&one, "OpenSubPage(broadsoft_phonebook_9)", "m"));
}

// Random directories and random typing: after every keystroke the narrowed
// (or copied) rows equal what a fresh search of the same key gives, and
// equal the rows that match by definition; the lists are searched only
// when the key did not just grow by one character.
TEST_F(BroadSoftSearch, IncrementalSearchEqualsFreshSearches) {
    // The fixed seed makes a failure repeatable. Adding, removing or reordering a random() call
    // changes all data and keys after it.
    std::mt19937 random(20240611);
    // The divisors below depend on the lengths of these strings: 20 letters here, the space
    // included, and 16 keys in the next line, of which the first 10 are the digits.
    const char kLetters[] = "abcdeJKLmnoPQRSwxyz ";
    const char kKeys[] = "0123456789+*#aKl";
    const std::string url = dirUrl("Group");
    loaded(url);
    loaded(dirUrl("Personal"));
    for (int i = 0; i < 400; ++i) {
        std::string first, last, number;
        for (int n = 1 + random() % 5; n > 0; --n) first += kLetters[random() % 20];
        for (int n = random() % 5; n > 0; --n) last += kLetters[random() % 20];
        // About one number in four gets a leading plus, which the matching must ignore.
        if (random() % 4 == 0) number = "+";
        for (int n = 1 + random() % 6; n > 0; --n) number += static_cast<char>('0' + random() % 10);
        // A third of the entries goes to Personal and the rest to Group, so the merged list really
        // mixes two kinds of record.
        if (i % 3 == 0) {
            model->MyAddPersonalItem(dirUrl("Personal"), bsfttest::personalEntry(first, number));
        } else {
            model->MyAddGroupItem(
                url, bsfttest::groupPerson(first, last, number, std::to_string(random() % 1000)));
        }
    }
    const auto hasCapital = [](const std::string& text) {
        for (char c : text) {
            if (c >= 'A' && c <= 'Z') return true;
        }
        return false;
    };
    // Both elements must have the same type for the braced list to be deduced, hence the explicit
    // std::string.
    for (const std::string& where : {url, std::string(BSFT_ALL_CONTACT)}) {
        for (int round = 0; round < 40; ++round) {
            std::string key;
            for (int stroke = 0; stroke < 7; ++stroke) {
                const std::string before = key;
                // With a key present, 0 deletes the last character, 1 repeats the key and 2 to 5
                // append a character. An empty key gets a character in each case.
                const int what = static_cast<int>(random() % 6);
                if (!key.empty() && what == 0) {
                    key.pop_back();
                } else if (key.empty() || what != 1) {
                    // Even rounds draw only digits; odd rounds draw from all 16 keys and so mix in
                    // signs and letters, among them the capital K.
                    key += kKeys[random() % (round % 2 == 0 ? 10 : 16)];
                }  // else the same key again
                if (key.empty()) {
                    ContactBroadSoftListData cleared;
                    EXPECT_TRUE(model->Search(&cleared, where, key));
                    EXPECT_TRUE((helper()->GetKeptCount() == 0u));
                    // The helper has now forgotten its key. The next stroke starts with an empty
                    // "before", which the count check below treats as a full search.
                    continue;
                }
                // Read before the search, so that the difference afterwards shows whether this
                // keystroke scanned the lists.
                const unsigned long scans = helper()->GetFullSearchCount();
                // Small offsets and page sizes, with 0 meaning no limit, compare the paging as
                // well as the matching.
                const int start = static_cast<int>(random() % 3);
                const int count = static_cast<int>(random() % 4);
                int total = -1;
                const Strings got = search(where, key, start, count, &total);
                SCOPED_TRACE(where + " key [" + before + "] -> [" + key + "]");

                // A new helper remembers no key and cannot narrow, so it has to make exactly one
                // full search and serves as the reference.
                CContactBSTSearchHelper fresh;
                ContactBroadSoftListData page;
                page.start = start;
                page.count = count;
                ASSERT_TRUE(fresh.Search(&page, where, key));
                EXPECT_EQ(got, rowNames(page));
                EXPECT_EQ(total, page.total);
                EXPECT_EQ(fresh.GetFullSearchCount(), 1u);

                // The rows by definition: keypad keys against the digits of
                // the name and the numbers, text keys against the name.
                int matching = 0;
                for (const ContactBroadSoftItemBase* item : model->MyFindItemData(where)->items) {
                    ContactBroadSoftItemData row;
                    ASSERT_TRUE(CContactBroadSoftModel::MyItemToRow(item, row));
                    // Leading plus signs go before the comparison, as the search itself ignores
                    // them in stored numbers but not in the key.
                    std::string number = row.number;
                    while (!number.empty() && number[0] == '+') number.erase(0, 1);
                    const bool keypad = CommonAPI_IsSearchByT9(key);
                    const bool match =
                        keypad
                            ? (CommonAPI_StringMatch(number, key, false, 1) ||
                               CommonAPI_StringMatch(row.extension, key, false, 1) ||
                               CommonAPI_StringMatch(Sundry_ToKeyString(row.name), key, false, 1))
                            : CommonAPI_StringMatch(row.name, key, false, 1);
                    if (match && !row.name.empty()) ++matching;
                }
                // The total must cover all named matches even when start and count cut the page
                // short.
                EXPECT_EQ(total, matching);

                // For example "53" to "532" grew and "53" to "53" is the same; "53" to "5", or any
                // key after an empty one, must scan.
                const bool grewOrSame =
                    !before.empty() &&
                    (key == before || (key.size() == before.size() + 1 &&
                                       key.compare(0, before.size(), before) == 0));
                if (!grewOrSame) {
                    EXPECT_EQ(helper()->GetFullSearchCount(), scans + 1);
                } else if (!hasCapital(before)) {
                    EXPECT_EQ(helper()->GetFullSearchCount(), scans);
                }
            }
            // The helper outlives the round, so its key is cleared to agree with the empty key the
            // next round begins with.
            ContactBroadSoftListData reset;
            model->Search(&reset, where, "");
        }
    }
}

namespace {

// Unlike BroadSoftSearch above, these tests send real requests to the fixture server and read back
// what arrived.
class BroadSoftServerSearch : public bsfttest::BroadSoftTest {};

// The fields of a raw query, split at "&" and "=" and then decoded.
std::vector<std::pair<std::string, std::string>> queryFields(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t from = 0;
    // The "<=" keeps an empty last field. For "a=1&b" the fields start at 0 and 4, then from
    // becomes 6, which is past the size of 5, and the loop ends.
    while (from <= query.size()) {
        size_t end = query.find('&', from);
        if (end == std::string::npos) end = query.size();
        const std::string field = query.substr(from, end - from);
        // Only the first "=" separates name and value; later ones stay in the value, and a field
        // without any gets an empty value.
        const size_t eq = field.find('=');
        out.emplace_back(field.substr(0, eq), eq == std::string::npos
                                                  ? ""
                                                  : bsfttest::percentDecode(field.substr(eq + 1)));
        from = end + 1;
    }
    return out;
}

}  // namespace

TEST_F(BroadSoftServerSearch, TypedSignsReachTheServerAsTyped) {
    startServer();
    switchOn({"Group"});
    serve("Personal", bsfttest::personalPage({}));
    // The plain list only has to load, since a search is refused until its directory has status
    // loaded. The page with entries is served afterwards, so the rows checked at the end come from
    // the search.
    serve("Group", bsfttest::peoplePage("Group", 1, 50, 0));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    ASSERT_EQ(model->MyFindItemData(xsiUrl("Group"))->status, BSFT_LIST_LOADED);
    serve("Group", bsfttest::readData("group_entries.xml"));

    ContactBroadSoftItemData filter;
    filter.name = "a&b=c?d#e%f+g h,x/y";
    filter.number = "+49 1";
    ContactBroadSoftListData page;
    // The first call finds no list under the query URL and starts the download. The same call
    // after settle() finds the list and fills the page.
    EXPECT_EQ(model->GetContactListByClickAction(&page, "OpenSubPage(broadsoft_phonebook_2)",
                                                 filter, false, true),
              BSFT_PAGE_DOWNLOADING);
    settle();
    const std::vector<phonetest::FixtureRequest> sent = requestsFor("Group");
    ASSERT_FALSE(sent.empty());
    // The decoded values must equal the typed text, with "+" still a plus and not a space. The
    // comma is the one sign that does not arrive, as it separates first and last name.
    EXPECT_EQ(queryFields(sent.back().query), (std::vector<std::pair<std::string, std::string>>{
                                                  {"firstName", "*a&b=c?d#e%f+g h*/i"},
                                                  {"lastName", "*x/y*/i"},
                                                  {"number", "*+49 1*/i"}}));
    ContactBroadSoftListData rows;
    EXPECT_EQ(model->GetContactListByClickAction(&rows, "OpenSubPage(broadsoft_phonebook_2)",
                                                 filter, false, true),
              BSFT_PAGE_FILLED);
    EXPECT_FALSE(rows.items.empty());
    EXPECT_EQ(model->GetCurrentUrl(),
              xsiUrl("Group") +
                  "?firstName=*a%26b%3Dc%3Fd%23e%25f%2Bg%20h*/i&lastName=*x%2Fy*/i&"
                  "number=*%2B49%201*/i");
}
