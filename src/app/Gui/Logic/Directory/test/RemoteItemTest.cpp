/*
 * Checks the phonebook's item types and the functions that find, cast and parse them, on objects
 * and XML built in memory, without a model or a server. An item carries a type code, and the
 * down-casts go by it, so assignment and Reset must leave it intact. The parse functions fill such
 * items from pugixml nodes and answer false when there is nothing to read. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "ContactRemoteItem.h"
#include "ContactRemoteParser.h"

using namespace NS_DIRECTORY;

namespace {

// The page key's code is 0, the same value that a fresh ContactRemoteItemData row has in its type
// field.
TEST(RemoteItems, TypeCodesOfTheFourKinds) {
    EXPECT_EQ(1, ContactRemoteMenu().GetType());
    EXPECT_EQ(2, ContactRemoteUnit().GetType());
    EXPECT_EQ(3, ContactRemoteHotKey().GetType());
    EXPECT_EQ(0, ContactRemotePageKey().GetType());
}

TEST(RemoteItems, AssignmentCopiesFieldsAndResetEmptiesThem) {
    ContactRemoteUnit unit;
    unit.name = "Ann";
    unit.numbers = {"1", "2"};
    ContactRemoteUnit copy;
    copy = unit;
    EXPECT_EQ("Ann", copy.name);
    EXPECT_EQ((std::list<std::string>{"1", "2"}), copy.numbers);
    EXPECT_EQ(2, copy.GetType());
    ContactRemoteUnit& same = copy;
    // Assigning an item to itself must keep its fields. An assignment that cleared the target
    // before copying would lose the name here.
    copy = same;
    EXPECT_EQ("Ann", copy.name);
    copy.Reset();
    EXPECT_TRUE(copy.name.empty());
    EXPECT_TRUE(copy.numbers.empty());
    // Reset empties the fields but not the type code, so the down-casts still work on an item that
    // is used again.
    EXPECT_EQ(2, copy.GetType());

    ContactRemoteMenu menu;
    menu.name = "Sales";
    menu.url = "http://x/s.xml";
    ContactRemoteMenu other;
    other = menu;
    EXPECT_EQ("http://x/s.xml", other.url);
    other.Reset();
    EXPECT_TRUE(other.url.empty() && other.name.empty());
}

// A cast gives back the same object when the type code fits and null otherwise, for const pointers
// too, so callers can use the result as a test of the kind.
TEST(RemoteItems, DownCastsTestTheTypeCode) {
    ContactRemoteMenu menu;
    ContactRemoteUnit unit;
    ContactRemoteHotKey hotKey;
    ContactRemotePageKey pageKey;
    ContactRemoteItemBase* items[] = {&menu, &unit, &hotKey, &pageKey};
    EXPECT_EQ(&pageKey, Base2PageKey(items[3]));
    EXPECT_EQ(nullptr, Base2PageKey(items[0]));
    EXPECT_EQ(nullptr, Base2PageKey(items[1]));
    EXPECT_EQ(nullptr, Base2PageKey(items[2]));
    EXPECT_EQ(&menu, Base2Menu(items[0]));
    EXPECT_EQ(&unit, Base2Unit(items[1]));
    EXPECT_EQ(&hotKey, Base2HotKey(items[2]));
    // A null pointer is answered with null, before any type code could be read from it.
    EXPECT_EQ(nullptr, Base2Menu(static_cast<ContactRemoteItemBase*>(nullptr)));
    const ContactRemoteItemBase* constUnit = &unit;
    EXPECT_EQ(&unit, Base2Unit(constUnit));
    EXPECT_EQ(nullptr, Base2HotKey(constUnit));
}

TEST(RemoteItems, RowResetsAndCopiesAllFourFields) {
    ContactRemoteItemData row;
    EXPECT_EQ(0, row.type);
    row.type = 2;
    row.name = "Ann";
    row.numbers = {"100"};
    row.extra = "ui";
    ContactRemoteItemData copy(row);
    EXPECT_EQ(2, copy.type);
    EXPECT_EQ("ui", copy.extra);
    EXPECT_EQ(1u, copy.numbers.size());
    copy.Reset();
    // Unlike the item classes, a row loses its type on Reset: it goes from 2 back to 0.
    EXPECT_EQ(0, copy.type);
    EXPECT_TRUE(copy.name.empty() && copy.numbers.empty() && copy.extra.empty());
}

// The mask is compared with the end of the element name, so "IPPhoneDirectory" finds
// "YeaIPPhoneDirectory" whatever prefix stands before it. Case counts, a mask longer than the name
// never matches, and the empty mask takes the first element if there is one.
TEST(RemoteItems, FindRootNodeByMaskComparesTheNameEnding) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<First/><YeaIPPhoneDirectory/><IPPhoneMenu/>"));
    EXPECT_STREQ("YeaIPPhoneDirectory", FindRootNodeByMask(doc, "IPPhoneDirectory").name());
    EXPECT_STREQ("IPPhoneMenu", FindRootNodeByMask(doc, "IPPhoneMenu").name());
    EXPECT_STREQ("First", FindRootNodeByMask(doc, "").name());
    EXPECT_TRUE(FindRootNodeByMask(doc, "ipphonemenu").empty());
    EXPECT_TRUE(FindRootNodeByMask(doc, "AVeryLongMaskYeaIPPhoneDirectory").empty());
    pugi::xml_document empty;
    EXPECT_TRUE(FindRootNodeByMask(empty, "").empty());
}

// Spaces go from both ends, but a tab stays: "\tnext-page " becomes "\tnext-page". A page key
// takes its name from the Item element, a soft key from Name.
TEST(RemoteItems, SoftAndPageKeysAreTrimmedOfSpacesOnly) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<r><SoftKeyItem><Name>  Dial </Name><URL> http://h/a </URL></SoftKeyItem>"
        "<MenuItem><Item>\tnext-page </Item><URL>http://h/p2</URL></MenuItem></r>"));
    ContactRemoteHotKey key;
    ASSERT_TRUE(ParseSoftKeyNode(&key, doc.child("r").child("SoftKeyItem")));
    EXPECT_EQ("Dial", key.name);
    EXPECT_EQ("http://h/a", key.url);
    ContactRemotePageKey page;
    ASSERT_TRUE(ParsePageKeyNode(&page, doc.child("r").child("MenuItem")));
    EXPECT_EQ("\tnext-page", page.name);
    // A missing target or an empty node gives false and no crash.
    EXPECT_FALSE(ParseSoftKeyNode(nullptr, doc.child("r")));
    EXPECT_FALSE(ParseSoftKeyNode(&key, pugi::xml_node()));
    EXPECT_FALSE(ParsePageKeyNode(&page, pugi::xml_node()));
}

TEST(RemoteItems, IntToStringIsDecimal) {
    EXPECT_EQ("0", IntToString(0));
    EXPECT_EQ("-42", IntToString(-42));
    // The largest value of a 32-bit int, next to zero and a negative number.
    EXPECT_EQ("2147483647", IntToString(2147483647));
}

// The delegator and the three dialect parsers each refuse the empty node themselves, so none of
// them relies on its caller to have checked it.
TEST(RemoteItems, DelegatorRefusesAnEmptyRoot) {
    CContactRemoteParserDelegator delegator;
    EXPECT_FALSE(delegator.Parse("/tmp/x.xml", "http://h/", pugi::xml_node()));
    CContactRemoteMenuParser menu;
    EXPECT_FALSE(menu.Parse("/tmp/x.xml", "http://h/", pugi::xml_node()));
    CContactRemoteUnitParser unit;
    EXPECT_FALSE(unit.Parse("/tmp/x.xml", "http://h/", pugi::xml_node()));
    CContactRemoteMixedParser mixed;
    EXPECT_FALSE(mixed.Parse("/tmp/x.xml", "http://h/", pugi::xml_node()));
}

}  // namespace
