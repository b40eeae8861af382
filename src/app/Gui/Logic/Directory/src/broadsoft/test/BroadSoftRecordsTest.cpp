// The records, their casts, their order and the merge.
#include <gtest/gtest.h>

#include <random>

#include "CommonAPI.h"
#include "ContactBroadSoftModel.h"

using namespace NS_DIRECTORY;

namespace {

// These builders fill in the fields that form the sort key: last name then first name for Group
// and Custom records, the name for Personal ones.
ContactBroadSoftGroup group(const std::string& last, const std::string& first) {
    ContactBroadSoftGroup g;
    g.lastName = last;
    g.firstName = first;
    return g;
}

ContactBroadSoftPersonal personal(const std::string& name) {
    ContactBroadSoftPersonal p;
    p.name = name;
    return p;
}

ContactBroadSoftCustom custom(const std::string& last, const std::string& first) {
    ContactBroadSoftCustom c;
    c.lastName = last;
    c.firstName = first;
    return c;
}

}  // namespace

// The numbers tell the kinds apart for the casts and are copied into the rows, so they must not
// change or be shared by two kinds.
TEST(BroadSoftRecords, EachKindCarriesItsNumberAndEmptyTexts) {
    ContactBroadSoftGroup g;
    ContactBroadSoftPersonal p;
    ContactBroadSoftCommon m;
    ContactBroadSoftEnterprise e;
    ContactBroadSoftCustom c;
    EXPECT_EQ(g.GetType(), 1);
    EXPECT_EQ(p.GetType(), 2);
    EXPECT_EQ(m.GetType(), 3);
    EXPECT_EQ(e.GetType(), 4);
    EXPECT_EQ(c.GetType(), 5);
    EXPECT_TRUE(g.lastName.empty() && g.spare.empty() && g.department.empty());
    EXPECT_TRUE(c.impId.empty() && p.name.empty() && m.number.empty());
}

// A cast returns the same object if the kind fits and null otherwise, and a null pointer gives
// null again. Callers can therefore cast first and test the result, without asking for the type
// beforehand.
TEST(BroadSoftRecords, CastsAnswerOnlyForTheirKind) {
    ContactBroadSoftGroup g = group("Smith", "Ann");
    ContactBroadSoftItemBase* base = &g;
    const ContactBroadSoftItemBase* constBase = &g;
    EXPECT_EQ(Base2Group(base), &g);
    EXPECT_EQ(Base2Group(constBase), &g);
    EXPECT_EQ(Base2Custom(base), nullptr);
    EXPECT_EQ(Base2Custom(static_cast<ContactBroadSoftItemBase*>(nullptr)), nullptr);
    EXPECT_EQ(Base2Personal(constBase), nullptr);
    EXPECT_EQ(Base2Enterprise(base), nullptr);
    EXPECT_EQ(Base2Common(base), nullptr);
    ContactBroadSoftCommon m;
    EXPECT_EQ(Base2Common(&m), &m);
    EXPECT_EQ(Base2Group(&m), nullptr);
}

TEST(BroadSoftRecords, AssignmentCopiesTextsAndKeepsTheKind) {
    ContactBroadSoftCustom source;
    source.lastName = "l";
    source.firstName = "f";
    source.userId = "u";
    source.extension = "x";
    source.number = "n";
    source.mobile = "m";
    source.name = "na";
    source.emailAddress = "e";
    source.impId = "i";
    ContactBroadSoftCustom target;
    target.type = 5;
    target = source;
    EXPECT_EQ(target.GetType(), 5);
    // Joining the fields checks them in one go: the texts differ from each other, so a field that
    // was missed or swapped changes the result.
    EXPECT_EQ(target.lastName + target.firstName + target.userId + target.extension +
                  target.number + target.mobile + target.name + target.emailAddress + target.impId,
              "lfuxnmnaei");
    ContactBroadSoftCustom copy(source);
    EXPECT_EQ(copy.GetType(), 5);
    EXPECT_EQ(copy.impId, "i");
    // Assigning a record to itself must not clear its texts before they are copied.
    copy = copy;
    EXPECT_EQ(copy.name, "na");
    // Reset empties the texts but leaves the kind, so the object can be filled again and the casts
    // still recognise it.
    copy.Reset();
    EXPECT_EQ(copy.GetType(), 5);
    EXPECT_TRUE(copy.name.empty() && copy.impId.empty());
}

TEST(BroadSoftRecords, RecordsAreDeletedThroughTheBase) {
    ContactBroadSoftItemBase* item = new ContactBroadSoftEnterprise();
    EXPECT_EQ(item->GetType(), 4);
    delete item;  // the sanitizer build checks the virtual destructor
}

// The key is last name plus first name with nothing between them, in lower case. "Smith", "Ann"
// becomes "smithann", which sorts after "smith" because the shorter text is its prefix.
TEST(BroadSoftRecords, CompOrdersByLowerCasedKey) {
    ContactBroadSoftGroup smithAnn = group("Smith", "Ann");
    ContactBroadSoftPersonal smith = personal("SMITH");
    EXPECT_FALSE(Comp(&smithAnn, &smith));  // smithann after smith
    EXPECT_TRUE(Comp(&smith, &smithAnn));

    ContactBroadSoftCustom brownZed = custom("Brown", "Zed");
    ContactBroadSoftCustom brownZoe = custom("brown", "zoe");
    // The keys "brownzed" and "brownzoe" first differ at "e" and "o"; the capitals play no part.
    EXPECT_TRUE(Comp(&brownZed, &brownZoe));
    EXPECT_FALSE(Comp(&brownZoe, &brownZed));

    ContactBroadSoftGroup other = group("Aaron", "");
    EXPECT_TRUE(Comp(&other, &brownZoe));  // the right side is read by its own key
    EXPECT_FALSE(Comp(&brownZoe, &other));

    ContactBroadSoftCommon same;
    same.name = "smith";
    // Equal keys give false both ways, even for different kinds. Sorting needs this strict order;
    // an answer of true in both directions would break it.
    EXPECT_FALSE(Comp(&same, &smith));
    EXPECT_FALSE(Comp(&smith, &same));

    // Null and unknown kinds have the empty key, which sorts first.
    EXPECT_TRUE(Comp(nullptr, &smith));
    // The empty key sorts before "smith", and two empty keys are equal, so null pointers follow
    // the same strict order.
    EXPECT_FALSE(Comp(&smith, nullptr));
    EXPECT_FALSE(Comp(nullptr, nullptr));
}

TEST(BroadSoftRecords, CompIsTheByteOrderOfTheCommonApiLowerCase) {
    // Random keys with letters of both cases, digits and bytes above 0x7F.
    std::mt19937 random(7);
    // Bytes are picked one by one, so multi-byte characters get torn apart and the comparison has
    // to cope with invalid UTF-8 too.
    const std::string alphabet = "aAbBzZ09 ,\xC3\xA9\x7F\x80\xFF";
    auto text = [&]() {
        std::string t;
        // Lengths of 0 to 4 make empty and equal keys turn up often.
        const int n = static_cast<int>(random() % 5);
        for (int i = 0; i < n; ++i) t += alphabet[random() % alphabet.size()];
        return t;
    };
    for (int i = 0; i < 3000; ++i) {
        ContactBroadSoftGroup a = group(text(), text());
        ContactBroadSoftCustom b = custom(text(), text());
        const std::string keyA = CommonAPI_StringConvert(a.lastName + a.firstName, 1);
        const std::string keyB = CommonAPI_StringConvert(b.lastName + b.firstName, 1);
        // std::string compares bytes as unsigned, so 0x80 and above sort after ASCII. A comparison
        // on signed char would put them first and fail here.
        ASSERT_EQ(Comp(&a, &b), keyA < keyB) << keyA << " / " << keyB;
        ASSERT_EQ(Comp(&b, &a), keyB < keyA) << keyA << " / " << keyB;
    }
}

// Both inputs are sorted. "A" and "a" have the same key, so the one from the second list goes
// first, then b, c and d follow by key. The output holds the same pointers as the inputs, so the
// records must outlive it and must not be deleted through both.
TEST(BroadSoftRecords, MergeTakesSecondOnEqualKeysAndKeepsTheInputs) {
    ContactBroadSoftPersonal a1 = personal("a"), c1 = personal("c");
    ContactBroadSoftPersonal a2 = personal("A"), b2 = personal("b"), d2 = personal("d");
    std::list<ContactBroadSoftItemBase*> first = {&a1, &c1};
    std::list<ContactBroadSoftItemBase*> second = {&a2, &b2, &d2};
    std::list<ContactBroadSoftItemBase*> out;
    mergeList(first, second, out);
    const std::list<ContactBroadSoftItemBase*> expected = {&a2, &a1, &b2, &c1, &d2};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 3u);
}

TEST(BroadSoftRecords, MergeOfAnEmptySideAppendsTheOtherUnchanged) {
    ContactBroadSoftPersonal z = personal("z"), a = personal("a");
    std::list<ContactBroadSoftItemBase*> unsorted = {&z, &a};
    std::list<ContactBroadSoftItemBase*> empty;
    // Starts with an entry in it, to show that the merge appends to the output and does not clear
    // it.
    std::list<ContactBroadSoftItemBase*> out = {&a};
    // With one side empty the other is taken over in its own order, here z before a. The merge
    // does not sort, so callers have to pass sorted lists.
    mergeList(empty, unsorted, out);
    const std::list<ContactBroadSoftItemBase*> appended = {&a, &z, &a};
    EXPECT_EQ(out, appended);
    out.clear();
    mergeList(unsorted, empty, out);
    EXPECT_EQ(out, unsorted);
}

// A row's name is first name, comma, last name for the kinds that have both, and the plain name
// for Common. The same row is used again for each kind, as a caller walking a mixed list might do.
TEST(BroadSoftRecords, RowsCarryTheirKindsFields) {
    ContactBroadSoftGroup g = group("Lee", "Ann");
    g.number = "1";
    g.paper = "p";
    g.department = "d";
    ContactBroadSoftItemData row;
    ASSERT_TRUE(CContactBroadSoftModel::MyItemToRow(&g, row));
    EXPECT_EQ(row.type, 1);
    EXPECT_EQ(row.name, "Ann,Lee");
    EXPECT_EQ(row.number, "1");
    EXPECT_EQ(row.paper, "p");
    EXPECT_EQ(row.department, "d");
    EXPECT_TRUE(row.spare.empty());

    ContactBroadSoftEnterprise e;
    e.lastName = "Lee";
    ASSERT_TRUE(CContactBroadSoftModel::MyItemToRow(&e, row));
    // The comma stays even when the first name is empty.
    EXPECT_EQ(row.name, ",Lee");
    EXPECT_EQ(row.type, 4);

    ContactBroadSoftCustom c = custom("Roe", "Jo");
    // A Custom record has a name field of its own, but the row's name is built from first and last
    // name regardless.
    c.name = "not copied";
    c.impId = "jo@im";
    c.mobile = "55";
    ASSERT_TRUE(CContactBroadSoftModel::MyItemToRow(&c, row));
    EXPECT_EQ(row.name, "Jo,Roe");
    EXPECT_EQ(row.impId, "jo@im");
    EXPECT_EQ(row.mobile, "55");

    ContactBroadSoftCommon m;
    m.name = "Lobby";
    m.number = "100";
    ASSERT_TRUE(CContactBroadSoftModel::MyItemToRow(&m, row));
    EXPECT_EQ(row.name, "Lobby");
    EXPECT_EQ(row.number, "100");
    EXPECT_EQ(row.type, 3);

    // A null item returns false and also empties the row, so the "Lobby" of the previous call
    // cannot be taken for this item's data.
    EXPECT_FALSE(CContactBroadSoftModel::MyItemToRow(nullptr, row));
    EXPECT_EQ(row.type, 0);
    EXPECT_TRUE(row.name.empty());
}

TEST(BroadSoftRecords, NewListAndRowAndEntryAreEmpty) {
    CContactBroadSoftModel::ListItemData list;
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.totalAvailableRecords, 0);
    EXPECT_EQ(list.numberOfRecords, 0);
    EXPECT_TRUE(list.items.empty());
    CContactBroadSoftModel::ListItemData other;
    // Two lists get different serials even when both are empty, so they can be told apart by more
    // than their content.
    EXPECT_NE(list.serial, other.serial);

    ContactBroadSoftItemData row;
    row.type = 3;
    row.impId = "x";
    row.Reset();
    EXPECT_EQ(row.type, 0);
    EXPECT_TRUE(row.impId.empty());

    BroadSoftConfigItem entry;
    entry.displayName = "n";
    entry.extra3 = "e";
    BroadSoftConfigItem copy;
    // The copy is checked by its extra3 field, and Reset must clear that field along with the name
    // and the URL.
    copy = entry;
    EXPECT_EQ(copy.extra3, "e");
    entry.Reset();
    EXPECT_TRUE(entry.displayName.empty() && entry.extra3.empty() && entry.url.empty());
}
