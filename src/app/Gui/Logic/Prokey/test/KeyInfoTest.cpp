// The packed key id, the phone-wide numbering, the key record and the type
// tables.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "ProkeyFactory.h"
#include "ProkeyInfo.h"
#include "ProkeyNA.h"
#include "ProkeyTypes.h"

namespace {

// Checks the packed key id, the key record, the type name table and the factory directly, without
// loading a key file. The id cases run as one parameterised test, where a row holds an id, its raw
// word and the fields read back from it. The factory is one shared instance, so a test that
// changes a registration keeps the creator it displaced and registers it again.
struct IdCase {
    const char* name;
    PROKEYINFO id;
    uint32_t raw;
    int module;
    int key;
    int exp;
    bool valid;
    int absolute;
};
// GoogleTest finds this by argument lookup and prints the case name on a failure instead of the
// bytes of the struct.
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

class KeyIdTable : public ::testing::TestWithParam<IdCase> {};

TEST_P(KeyIdTable, PacksAndUnpacks) {
    const IdCase& c = GetParam();
    EXPECT_EQ(c.id.m_uValue, c.raw);
    // The conversion gives a signed int, negative for a word such as 0xFF000000; casting back to
    // unsigned must restore the same bits.
    EXPECT_EQ(static_cast<uint32_t>(static_cast<int>(c.id)), c.raw);
    EXPECT_EQ(c.id.ModuleType(), c.module);
    EXPECT_EQ(c.id.KeyIndex(), c.key);
    EXPECT_EQ(c.id.ExpIndex(), c.exp);
    EXPECT_EQ(c.id.valid(), c.valid);
    EXPECT_EQ(c.id.GetAbsoluteIndex(), c.absolute);
}

// The module type fills the top byte, the expansion index starts at bit 6 and the key index takes
// bits 5-0. Module 39, key 7, expansion 2 gives 0x27, then 2 << 6 = 0x80 plus 7, so 0x27000087. An
// expansion index of -1 sets bits 23-6, which makes line key 5 0x00FFFFC5. Absolute numbers of
// expansion keys start at 30, with 40 for each module: 30 + 2 * 40 + 7 = 117. An expansion index
// of 0x13 is stored whole but read back as 3, hence 30 + 120 + 1 = 151.
INSTANTIATE_TEST_SUITE_P(
    Ids, KeyIdTable,
    ::testing::Values(
        IdCase{"Default", PROKEYINFO(), 0xFF000000u, 255, 0, -1, false, 0},
        IdCase{"LineKey5", PROKEYINFO(0, 5, -1), 0x00FFFFC5u, 0, 5, -1, true, 5},
        IdCase{"LineKey0", PROKEYINFO(0, 0, -1), 0x00FFFFC0u, 0, 0, -1, true, 0},
        IdCase{"LineKey29", PROKEYINFO(0, 29, -1), 0x00FFFFDDu, 0, 29, -1, true, 29},
        IdCase{"MemoryKey3", PROKEYINFO(1, 3, -1), 0x01FFFFC3u, 1, 3, -1, true, 3},
        IdCase{"Exp39Module2Key7", PROKEYINFO(39, 7, 2), 0x27000087u, 39, 7, 2, true, 117},
        IdCase{"Exp38Module0Key0", PROKEYINFO(38, 0, 0), 0x26000000u, 38, 0, 0, true, 30},
        IdCase{"Exp40Module5Key39", PROKEYINFO(40, 39, 5), 0x28000167u, 40, 39, 5, true, 269},
        IdCase{"Exp40Module1Key5", PROKEYINFO(40, 5, 1), 0x28000045u, 40, 5, 1, true, 75},
        IdCase{"HeadsetAdapter", PROKEYINFO(41, 2, 1), 0x29000042u, 41, 2, 1, true, 0},
        IdCase{"RawWord", PROKEYINFO(0x27000087), 0x27000087u, 39, 7, 2, true, 117},
        // Only bits 9-6 of the expansion field are read back.
        IdCase{"ExpIndexHighBitsIgnored", PROKEYINFO(38, 1, 0x13), 0x260004C1u, 38, 1, 3, true,
               151}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return std::string(info.param.name); });

TEST(KeyId, AssignmentCopiesTheWord) {
    PROKEYINFO a(39, 7, 2);
    PROKEYINFO b;
    b = a;
    EXPECT_EQ(static_cast<int>(b), static_cast<int>(a));
    PROKEYINFO& self = b;
    b = self;
    EXPECT_EQ(b.m_uValue, 0x27000087u);
    // A plain integer is taken as a raw word: the low six bits of 0xC5 are 5.
    b = 0x00FFFFC5;
    EXPECT_EQ(b.KeyIndex(), 5);
    EXPECT_TRUE(PROKEYINFO::IsEXPModule(38));
    EXPECT_TRUE(PROKEYINFO::IsEXPModule(40));
    // 37 and 41 lie just outside the expansion range 38 to 40.
    EXPECT_FALSE(PROKEYINFO::IsEXPModule(37));
    EXPECT_FALSE(PROKEYINFO::IsEXPModule(41));
}

TEST(KeyRecord, ClearedRecord) {
    ProkeyLogicData record;
    record.eType = PT_BLF;
    record.strLabel = "Bob";
    record.listStatus.push_back(40);
    record.keyInfo = PROKEYINFO(0, 1, -1);
    record.iLockType = 2;
    record.clear();
    EXPECT_EQ(record.eType, PT_NONE);
    EXPECT_EQ(record.eModuleType, PMT_NONE);
    EXPECT_STREQ(static_cast<const char*>(record.strLabel), "");
    EXPECT_STREQ(static_cast<const char*>(record.strValue), "");
    EXPECT_STREQ(static_cast<const char*>(record.strExtension), "");
    EXPECT_EQ(record.listStatus.size(), 0u);
    // The lock type clears to 0, while the numbers below clear to -1.
    EXPECT_EQ(record.iLockType, 0);
    EXPECT_EQ(record.iLabelType, -1);
    EXPECT_EQ(record.iStatus, -1);
    EXPECT_EQ(record.iExpIndex, -1);
    EXPECT_EQ(record.iKeyIndex, -1);
    EXPECT_EQ(record.iLine, -1);
    EXPECT_EQ(record.iParam, -1);
    EXPECT_FALSE(record.keyInfo.valid());
}

TEST(KeyRecord, CopiesOwnTheirTextsAndList) {
    ProkeyLogicData a;
    a.strValue = "2001";
    a.listStatus.push_back(39);
    a.listStatus.push_back(41);
    ProkeyLogicData b(a);
    ProkeyLogicData c;
    c = a;
    // The source changes only after both copies exist, so a text buffer or list node shared with
    // it would show in the checks below.
    a.strValue = "9";
    a.listStatus.clear();
    EXPECT_STREQ(static_cast<const char*>(b.strValue), "2001");
    EXPECT_STREQ(static_cast<const char*>(c.strValue), "2001");
    ASSERT_EQ(b.listStatus.size(), 2u);
    EXPECT_EQ(b.listStatus.begin()->value, 39);
    EXPECT_EQ(b.listStatus.begin()->next->value, 41);
    ASSERT_EQ(c.listStatus.size(), 2u);
    // Self-assignment through a reference: an assignment that emptied its own list before copying
    // would lose both entries.
    ProkeyLogicData& self = c;
    c = self;
    EXPECT_EQ(c.listStatus.size(), 2u);
}

TEST(KeyTypes, NameTableInOrderWithSentinel) {
    // The table's order is fixed, not only its content: entry i must have type order[i].
    const int order[] = {0,  15, 13, 16, 39, 12, 9,  23, 10, 14, 11, 40, 45, 22,
                         27, 38, 46, 1,  2,  3,  4,  5,  6,  7,  8,  25, 35, 24,
                         18, 19, 20, 21, 42, 41, 17, 34, 61, 55, 57, 58, 59, 60};
    static_assert(sizeof(order) / sizeof(order[0]) == PROKEY_NAMED_TYPE_COUNT, "42");
    for (int i = 0; i < PROKEY_NAMED_TYPE_COUNT; ++i) {
        EXPECT_EQ(g_arrProkeyTypeNames[i].type, order[i]) << i;
        EXPECT_TRUE(Prokey_IsValidType(order[i]));
        // Looking up each name must lead back to its own type, so two entries cannot share a name.
        EXPECT_EQ(Prokey_GetTypeByName(g_arrProkeyTypeNames[i].name), order[i]);
    }
    // The end marker sits one past the named types, with an empty name and type 66.
    EXPECT_STREQ(g_arrProkeyTypeNames[PROKEY_NAMED_TYPE_COUNT].name, "");
    EXPECT_EQ(g_arrProkeyTypeNames[PROKEY_NAMED_TYPE_COUNT].type, 66);
    EXPECT_EQ(Prokey_GetTypeByName("BLFList"), 39);
    EXPECT_EQ(Prokey_GetTypeByName("Zero-SP-Touch"), 41);
    EXPECT_EQ(Prokey_GetTypeByName("blflist"), 0);  // case-sensitive
    // An unknown name gives 0, which is also the type of the first entry, so a caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(Prokey_GetTypeByName("Speed Dial"), 0);
    EXPECT_EQ(Prokey_GetTypeByName(""), 0);
    EXPECT_EQ(Prokey_GetTypeByName(nullptr), 0);
    EXPECT_FALSE(Prokey_IsValidType(50));  // built, but neither named nor valid
    EXPECT_FALSE(Prokey_IsValidType(56));
    EXPECT_FALSE(Prokey_IsValidType(66));
    EXPECT_STREQ(Prokey_GetTypeName(61), "Directories");
    EXPECT_STREQ(Prokey_GetTypeName(50), "");
}

TEST(KeyTypes, WhatTheFactoryBuildsForEachType) {
    const std::set<int> classes = {1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                   16, 17, 18, 20, 22, 23, 24, 25, 27, 34, 35, 38, 39, 40,
                                   41, 42, 45, 46, 50, 55, 56, 57, 58, 59, 60, 61};
    // The range runs past both ends of the known types, so -2 and 70 must come out as building
    // nothing.
    for (int type = -2; type <= 70; ++type) {
        ProkeyBuild expected = PROKEY_BUILD_NOTHING;
        if (type == 0 || type == 19)
            expected = PROKEY_BUILD_NA;
        else if (classes.count(type))
            expected = PROKEY_BUILD_CLASS;
        EXPECT_EQ(Prokey_GetBuild(type), expected) << type;
    }
    // 41 classes are built: 40 by their types plus the N/A key.
    EXPECT_EQ(classes.size(), 40u);
}

TEST(KeyTypes, UnregisteredClassesAndPublicHoldBuildTheNotAvailableKey) {
    CProkeyFactory& factory = CProkeyFactory::GetInstance();
    for (int type : {0, 13, 15, 19, 39}) {
        // Whatever class files registered, a type without a class is N/A.
        const ProkeyCreateFunc registered = factory.Register(type, nullptr);
        CProkey* key = factory.Create(type);
        // The creator goes back right after the build and before the assertions. A failing ASSERT
        // leaves the test at once and would otherwise leave the shared factory without it.
        factory.Register(type, registered);
        ASSERT_NE(key, nullptr) << type;
        EXPECT_NE(dynamic_cast<CProkeyNA*>(key), nullptr) << type;
        EXPECT_EQ(key->GetProkeyType(), PT_NA);
        // The caller owns what Create returns.
        delete key;
    }
    // These types give no key at all, not the N/A key, although 6 and 21 are in the name table.
    for (int type : {6, 21, 26, 62, -1, 66}) EXPECT_EQ(factory.Create(type), nullptr) << type;
}

}  // namespace

namespace {

// A class registered in place of the library's own for its type.
class CKeyGuardStandIn : public CProkeyNA {
public:
    // Sets its own type, so that GetProkeyType tells this class from the N/A key it derives from.
    CKeyGuardStandIn() { m_eType = PT_KEY_GUARD; }
};

TEST(KeyTypes, AClassRegisteredForATypeIsBuiltForIt) {
    CProkeyFactory& factory = CProkeyFactory::GetInstance();
    const ProkeyCreateFunc library =
        factory.Register(PT_KEY_GUARD, &CProkeyRegistrar<CKeyGuardStandIn>::Make);
    EXPECT_NE(library, nullptr);  // the library's class was registered at load
    CProkey* key = factory.Create(PT_KEY_GUARD);
    ASSERT_NE(key, nullptr);
    EXPECT_NE(dynamic_cast<CKeyGuardStandIn*>(key), nullptr);
    EXPECT_EQ(key->GetProkeyType(), PT_KEY_GUARD);
    delete key;
    // Register returns the creator it replaces, and a null creator empties the entry, so the next
    // build falls back to the N/A key.
    ProkeyCreateFunc mine = factory.Register(PT_KEY_GUARD, nullptr);
    EXPECT_EQ(mine, &CProkeyRegistrar<CKeyGuardStandIn>::Make);
    key = factory.Create(PT_KEY_GUARD);
    EXPECT_NE(dynamic_cast<CProkeyNA*>(key), nullptr);
    EXPECT_EQ(dynamic_cast<CKeyGuardStandIn*>(key), nullptr);
    delete key;
    EXPECT_EQ(factory.Register(-1, mine), nullptr);
    EXPECT_EQ(factory.Register(64, mine), nullptr);
    // Puts the library's creator back for the tests that use the shared factory afterwards.
    factory.Register(PT_KEY_GUARD, library);
}

}  // namespace
