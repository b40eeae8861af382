// The incremental search: a key one character longer narrows the last
// result, anything else scans the contacts again, with the same answer.
#include <cctype>
#include <random>

#include "CommonAPI.h"
#include "ContactGeneralSearchHelper.h"
#include "LocalDirectoryFixture.h"
#include "SundryMedia.h"

namespace {

using NS_DIRECTORY::CContactGeneralModel;
using NS_DIRECTORY::CContactGeneralSearchHelper;

// Types keys into the search helper and checks the rows it returns as well as, by GetScanCount,
// whether it walked the contacts to get them. The lower-case run uses the model's own helper,
// whose last key, group and matches carry over from call to call; the static Run also takes a
// helper just made, which has no last result and so serves as the reference. The order of calls is
// part of each such test: earlier searches set up the remembered state, and the counter is read
// right before the search in question. The last test repeats the comparison over random keys and
// adds an independent count of the matches.
class LocalSearchHelperTest : public LocalDirectoryTest {
protected:
    void SetUp() override {
        LocalDirectoryTest::SetUp();
        writeGroups(DefaultGroups());
        writeContacts(Contact("Alice", 0, "mobile_number=\"0171\"") + Contact("Albert", 2) +
                      Contact("Bob", 1, "office_number=\"2345\"") +
                      Contact("Carol", 3, "mobile_number=\"555\"") + Contact("Dave", 0) +
                      Contact("2ab Co", 0, "mobile_number=\"000\""));
        model();
    }
    // The same helper throughout a test, so every search leaves state behind for the next.
    CContactGeneralSearchHelper* helper() { return model()->GetSearchHelper(); }

    struct Answer {
        bool ok = false;
        std::vector<std::string> names;
        int total = -1;
    };
    // Uses a new page per call, so rows left from an earlier search cannot slip into the answer.
    // begin and count cut the window of rows, while total counts every match.
    static Answer Run(CContactGeneralSearchHelper* h, int group, const std::string& key,
                      int begin = 0, int count = 100, bool multi = false) {
        ContactGeneralSearchItemListData page;
        page.m_iBeginIndex = begin;
        page.m_iCount = count;
        Answer answer;
        answer.ok = h->Search(&page, group, key, multi);
        for (const ContactGeneralItemData& row : page.m_listItems)
            answer.names.push_back(row.m_strDisplayName);
        answer.total = page.m_iTotal;
        return answer;
    }
    Answer run(int group, const std::string& key, int begin = 0, int count = 100,
               bool multi = false) {
        return Run(helper(), group, key, begin, count, multi);
    }
    typedef std::vector<std::string> Names;
};

TEST_F(LocalSearchHelperTest, OneMoreCharacterNarrowsTheLastResult) {
    EXPECT_EQ(run(0, "a").names, (Names{"2ab Co", "Albert", "Alice", "Carol", "Dave"}));
    const int scans = helper()->GetScanCount();
    // The key is folded to lower case before it is compared with the last one, so "aL" counts as
    // "a" with one more character.
    Answer narrowed = run(0, "aL");
    EXPECT_EQ(narrowed.names, (Names{"Albert", "Alice"}));
    EXPECT_EQ(narrowed.total, 2);
    EXPECT_EQ(helper()->GetScanCount(), scans);
    EXPECT_EQ(helper()->GetLastKey(), "al");
}

TEST_F(LocalSearchHelperTest, DigitKeysMatchTheKeypadFormAndTheNumbers) {
    // A key of digits is looked up in the names as typed on a phone keypad: a, b and c are on 2,
    // so Dave, 3283, matches. Bob would as well but is in the blacklist.
    EXPECT_EQ(run(0, "2").names, (Names{"2ab Co", "Albert", "Alice", "Carol", "Dave"}));
    EXPECT_EQ(helper()->GetMode(), CContactGeneralSearchHelper::MODE_T9);
    const int scans = helper()->GetScanCount();
    // Albert is 252378 and Alice 25423. Carol, 22765, has no 5 after a 2 and drops out.
    EXPECT_EQ(run(0, "25").names, (Names{"Albert", "Alice"}));
    // Narrowing down to nothing is still a narrowing and costs no scan.
    EXPECT_EQ(run(0, "255").names, (Names{}));
    EXPECT_EQ(helper()->GetScanCount(), scans);
    // Not a continuation of "255", so it scans; the match is in Alice's mobile number 0171.
    EXPECT_EQ(run(0, "017").names, (Names{"Alice"}));
}

// The key grows where the shorter key stands a second time, in the same
// field or in a later one: narrowing finds it as a scan would.
TEST_F(LocalSearchHelperTest, NarrowedKeypadKeyIsFoundWhereverTheShorterKeyStood) {
    // In 15256 the first 5 is followed by 2 and only the second by 6. For Fay the first 5 is in
    // the mobile number and the one before a 6 in the other number.
    writeContacts(Contact("Eve", 0, "mobile_number=\"15256\"") +
                  Contact("Fay", 0, "mobile_number=\"151\" other_number=\"9561\"") +
                  Contact("Gil", 0, "mobile_number=\"5\""));
    ASSERT_TRUE(model()->ReloadContactXml());
    EXPECT_EQ(run(0, "5").names, (Names{"Eve", "Fay", "Gil"}));
    const int scans = helper()->GetScanCount();
    EXPECT_EQ(run(0, "56").names, (Names{"Eve", "Fay"}));
    // Eve's 56 ends the field with nothing left to match the 1, whereas Fay's 9561 goes on.
    EXPECT_EQ(run(0, "561").names, (Names{"Fay"}));
    EXPECT_EQ(helper()->GetScanCount(), scans);
    // With the last key forgotten the same search has to scan, which confirms the narrowed result.
    helper()->ResetKey();
    EXPECT_EQ(run(0, "561").names, (Names{"Fay"}));
}

// A narrowing matches the longer key against the bytes it kept after each
// place of the shorter one, reads on in the field once those are used up,
// and searches again a field where the key stands too often to keep every
// place. Each prefix of these keys, typed one byte after the other, gives
// what a scan of a fresh helper gives.
TEST_F(LocalSearchHelperTest, LongKeysAndCrowdedFieldsNarrowAsAScanWould) {
    const std::string sixteen(16, 'a');
    const std::string seventeen(17, 'a');
    // Long and Other share the digits 0 to 9 and part at the eleventh character, where Long goes
    // on with 0 and Other with 9.
    writeContacts(Contact("Long", 0, "mobile_number=\"0123456789012345678901234567890123456789\"") +
                  Contact("Bb" + sixteen + "z", 0, "office_number=\"5555555555555555x\"") +
                  Contact("Cc" + seventeen + "z", 0, "office_number=\"55555555555555555x\"") +
                  // Bytes of UTF-8 whose low seven bits are capitals: no case to fold.
                  Contact("x\xc3\x83y", 0) + Contact("x\xe3\x83y", 0) + Contact("XAY", 0) +
                  Contact("Other", 0, "other_number=\"01234567899\""));
    ASSERT_TRUE(model()->ReloadContactXml());
    const char* const keys[] = {"0123456789012345678901234567890123456789",
                                "01234567899",
                                "55555555555555555x",
                                "aaaaaaaaaaaaaaaaaz",
                                "aaaaaaaaaaaaaaaaz",
                                "x\xe3\x83y",
                                "x\xc3\x83",
                                "xay"};
    for (const char* key : keys) {
        // Makes the first one-byte prefix scan, so that each longer prefix can narrow from there.
        helper()->ResetKey();
        const int scans = helper()->GetScanCount();
        const std::string full = key;
        for (size_t size = 1; size <= full.size(); ++size) {
            // Cuts by bytes, so a prefix may end in the middle of a UTF-8 character and must still
            // match like a scan.
            const std::string prefix = full.substr(0, size);
            const Answer narrowed = run(0, prefix);
            CContactGeneralSearchHelper fresh;
            const Answer scanned = Run(&fresh, 0, prefix);
            EXPECT_EQ(narrowed.names, scanned.names) << "key [" << prefix << "]";
            EXPECT_EQ(narrowed.total, scanned.total) << "key [" << prefix << "]";
        }
        // One scan for the first byte and none for the rest, however long the key is.
        EXPECT_EQ(helper()->GetScanCount(), scans + 1) << "key [" << full << "]";
    }
    EXPECT_EQ(run(0, "0123456789012345678901234567890123456789").names, (Names{"Long"}));
    // Bb has only sixteen fives in its number, one short of this key.
    EXPECT_EQ(run(0, "55555555555555555").names, (Names{"Cc" + seventeen + "z"}));
    // Seventeen letters a before the z contain sixteen before it, so Cc matches along with Bb.
    EXPECT_EQ(run(0, sixteen + "z").names, (Names{"Bb" + sixteen + "z", "Cc" + seventeen + "z"}));
    // The bytes c3 and e3 differ in just the bit that separates upper from lower case in ASCII;
    // folding them would find both contacts.
    EXPECT_EQ(run(0, "x\xe3\x83y").names, (Names{"x\xe3\x83y"}));
    EXPECT_EQ(run(0, "xay").names, (Names{"XAY"}));
}

TEST_F(LocalSearchHelperTest, SameKeysForAnotherGroupScanAgain) {
    run(0, "a");
    run(0, "al");
    const int scans = helper()->GetScanCount();
    EXPECT_EQ(run(2, "al").names, (Names{"Albert"}));
    // The remembered matches belong to group 0 and cannot answer for group 2, although the key is
    // the same.
    EXPECT_EQ(helper()->GetScanCount(), scans + 1);
}

TEST_F(LocalSearchHelperTest, DeletingTheLastCharacterScansAgain) {
    run(0, "al");
    const int scans = helper()->GetScanCount();
    // The matches of "al" lack the contacts that have only an "a", so a shorter key cannot be
    // answered from them.
    EXPECT_EQ(run(0, "a").names.size(), 5u);
    EXPECT_EQ(helper()->GetScanCount(), scans + 1);
}

TEST_F(LocalSearchHelperTest, RepeatingTheKeyOnlyCopiesThePage) {
    Answer first = run(0, "a", 1, 2);
    const int scans = helper()->GetScanCount();
    // "A" folds to the remembered "a". Rows 1 and 2 of the five matches are Albert and Alice, as
    // row 0 is "2ab Co".
    Answer again = run(0, "A", 1, 2);
    EXPECT_EQ(helper()->GetScanCount(), scans);
    EXPECT_EQ(again.names, first.names);
    EXPECT_EQ(again.names, (Names{"Albert", "Alice"}));
    EXPECT_EQ(again.total, 5);
}

TEST_F(LocalSearchHelperTest, EmptyKeyEmptiesTheCacheAndLeavesThePage) {
    run(0, "a");
    ContactGeneralSearchItemListData page;
    page.m_strKey = "kept";
    page.m_iTotal = 7;
    page.m_listItems.push_back(Row("Row"));
    // An empty key is accepted and resets the helper, but the caller's page keeps its key, total
    // and rows.
    EXPECT_TRUE(helper()->Search(&page, 0, "", false));
    EXPECT_EQ(page.m_strKey, "kept");
    EXPECT_EQ(page.m_iTotal, 7);
    EXPECT_EQ(page.m_listItems.size(), 1u);
    EXPECT_EQ(helper()->GetLastKey(), "");
    const int scans = helper()->GetScanCount();
    run(0, "al");
    // The cache was emptied in between, so "al" no longer continues the earlier "a".
    EXPECT_EQ(helper()->GetScanCount(), scans + 1);
}

TEST_F(LocalSearchHelperTest, BlacklistOnlyInItsOwnGroup) {
    EXPECT_EQ(run(0, "b").names, (Names{"2ab Co", "Albert"}));
    EXPECT_EQ(run(1, "b").names, (Names{"Bob"}));
    // Found by the office number 2345; Bob's name on the keypad is 262.
    EXPECT_EQ(run(1, "23").names, (Names{"Bob"}));
    EXPECT_EQ(run(3, "o").names, (Names{"Carol"}));
}

TEST_F(LocalSearchHelperTest, PageBeyondTheLastMatchHasNoRowsButTheTotal) {
    Answer answer = run(0, "a", 50, 10);
    EXPECT_TRUE(answer.ok);
    EXPECT_TRUE(answer.names.empty());
    EXPECT_EQ(answer.total, 5);
    // "al" matches Albert and Alice; a window of one row from index 1 shows Alice, and the total
    // stays 2.
    Answer window = run(0, "al", 1, 1);
    EXPECT_EQ(window.names, (Names{"Alice"}));
    EXPECT_EQ(window.total, 2);
}

TEST_F(LocalSearchHelperTest, MultipleNumbersChangeNeitherRowsNorTotal) {
    Answer plain = Run(helper(), 0, "a", 0, 3, false);
    // A helper of its own, so the second answer cannot come from what the first search remembered.
    CContactGeneralSearchHelper other;
    Answer multi = Run(&other, 0, "a", 0, 3, true);
    EXPECT_EQ(multi.names, plain.names);
    EXPECT_EQ(multi.total, plain.total);
}

TEST_F(LocalSearchHelperTest, ChangeBetweenKeystrokesScansAgain) {
    run(0, "a");
    ASSERT_GE(model()->AddContactById(0, Row("Alfred")), 0);
    const int scans = helper()->GetScanCount();
    // Alfred was not among the matches remembered for "a"; narrowing those would miss him, so a
    // change to the contacts has to force a scan.
    EXPECT_EQ(run(0, "al").names, (Names{"Albert", "Alfred", "Alice"}));
    EXPECT_EQ(helper()->GetScanCount(), scans + 1);
}

TEST_F(LocalSearchHelperTest, ModeFollowsTheKeyWhileNarrowing) {
    EXPECT_EQ(run(0, "2").names.size(), 5u);
    const int scans = helper()->GetScanCount();
    // The letter turns a keypad key into a text key. Narrowing still holds, because a name
    // containing "2a" also has the 2 in its keypad form.
    EXPECT_EQ(run(0, "2a").names, (Names{"2ab Co"}));
    EXPECT_EQ(helper()->GetMode(), CContactGeneralSearchHelper::MODE_TEXT);
    EXPECT_EQ(helper()->GetScanCount(), scans);
}

TEST_F(LocalSearchHelperTest, RowsCarryTheGroupNameAndCheckedMedia) {
    ContactGeneralSearchItemListData page;
    page.m_iCount = 10;
    ASSERT_TRUE(helper()->Search(&page, 3, "car", false));
    ASSERT_EQ(page.m_listItems.size(), 1u);
    const ContactGeneralItemData& row = page.m_listItems.front();
    EXPECT_EQ(row.m_strGroupName, "Family");
    EXPECT_EQ(row.m_strMobileNumber, "555");
    EXPECT_EQ(row.m_strRing, "");
    // Carol has no photo, so the row shows the default image, while the missing ring above stays
    // empty.
    EXPECT_EQ(row.m_strPhoto, Sundry_GetDefaultContactImage());
    EXPECT_EQ(page.m_strKey, "car");
}

TEST_F(LocalSearchHelperTest, RefusesBadArguments) {
    ContactGeneralSearchItemListData page;
    EXPECT_FALSE(helper()->Search(nullptr, 0, "a", false));
    EXPECT_FALSE(helper()->Search(&page, -1, "a", false));
    // Search takes an empty key as a reset, but there is no result to copy for one.
    EXPECT_FALSE(helper()->MyCopyResult(&page, 0, "", false));
}

// Narrowing must always give what a fresh scan of the same key gives.
TEST_F(LocalSearchHelperTest, NarrowingEqualsAFreshSearchOnRandomKeys) {
    // The fixed seed repeats the same sequence of random numbers, so a failing step can be run
    // again.
    std::mt19937 random(20240611);
    // With bytes of UTF-8 whose low seven bits are capitals.
    const std::string letters = "aAbBeEnN o\xc3\xe3";
    const std::string digits = "0123456789";
    // Needs a non-empty string, since size() - 1 would wrap around for an empty one.
    auto pick = [&random](const std::string& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    std::string body;
    for (int i = 0; i < 300; ++i) {
        std::string name;
        int length = std::uniform_int_distribution<int>(1, 8)(random);
        for (int c = 0; c < length; ++c) name += pick(letters + "2");
        std::string number;
        for (int c = 0; c < 4; ++c) number += pick(digits);
        // Some names hold a key in more places than a narrowing keeps.
        if (i % 10 == 0) {
            while (name.size() < 80) name += name + pick(letters);
        }
        // Every fifteenth contact goes to the blacklist, 20 of 300 and so below its limit of 30.
        // For the others 2 to 5 modulo 5 gives 2, 3, 4 or 0, never 1.
        int group = i % 15 == 0 ? 1 : std::uniform_int_distribution<int>(2, 5)(random) % 5;
        // The index at the end tells equal random names apart, since a load drops repeated names.
        body += Contact(name + std::to_string(i), group, "mobile_number=\"" + number + "\"");
    }
    writeContacts(body);
    ASSERT_TRUE(model()->ReloadContactXml());

    int narrowings = 0;
    std::string key;
    int group = 0;
    for (int step = 0; step < 3000; ++step) {
        // Of ten values 0 deletes the last character, 1 clears the key, 2 picks a group and the
        // other seven append. A 0 on an empty key appends too.
        int what = std::uniform_int_distribution<int>(0, 9)(random);
        if (what == 0 && !key.empty()) {
            key.pop_back();
        } else if (what == 1) {
            key.clear();
        } else if (what == 2) {
            group = std::uniform_int_distribution<int>(0, 4)(random);
        } else {
            key += pick(std::uniform_int_distribution<int>(0, 1)(random) ? letters : digits);
        }
        const int begin = std::uniform_int_distribution<int>(0, 5)(random);
        const int count = std::uniform_int_distribution<int>(0, 20)(random);
        const int scans = helper()->GetScanCount();
        Answer incremental = run(group, key, begin, count);
        // Counts searches answered without a scan, which includes a repeated key when the group
        // drawn is the one already in use.
        if (helper()->GetScanCount() == scans && !key.empty()) ++narrowings;
        CContactGeneralSearchHelper fresh;
        Answer scanned = Run(&fresh, group, key, begin, count);
        ASSERT_EQ(incremental.ok, scanned.ok) << "key [" << key << "] group " << group;
        ASSERT_EQ(incremental.names, scanned.names) << "key [" << key << "] group " << group;
        ASSERT_EQ(incremental.total, scanned.total) << "key [" << key << "] group " << group;
        // With an empty key the page is left alone, so there is no total to compare with the
        // matcher.
        if (key.empty()) continue;
        // And what the matcher says of every contact.
        std::string lower = key;
        // The cast to unsigned char matters for the UTF-8 bytes: tolower is undefined for negative
        // values.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool keypad = CommonAPI_IsSearchByT9(key);
        int matching = 0;
        for (const CContactGeneralModel::ItemData& item : model()->GetContactList()) {
            // Group 0 stands for all contacts but those of the blacklist, group 1.
            const bool inGroup = item.m_iGroupId == group || (group == 0 && item.m_iGroupId != 1);
            if (!inGroup || model()->MyGId2Name(item.m_iGroupId).empty()) continue;
            const bool match =
                keypad ? CommonAPI_StringMatch(item.m_strNameKey, lower, false, 1) ||
                             CommonAPI_StringMatch(item.m_strOfficeNumber, lower, false, 1) ||
                             CommonAPI_StringMatch(item.m_strMobileNumber, lower, false, 1) ||
                             CommonAPI_StringMatch(item.m_strOtherNumber, lower, false, 1)
                       : CommonAPI_StringMatch(item.m_strDisplayName, lower, false, 1);
            if (match) ++matching;
        }
        // The total does not depend on the random window, so it can be compared with the full
        // count.
        ASSERT_EQ(incremental.total, matching) << "key [" << key << "] group " << group;
    }
    // Keeps the test meaningful: with few narrowings the loop would mostly compare one scan with
    // another.
    EXPECT_GT(narrowings, 500);
}

}  // namespace
