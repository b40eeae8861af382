// Loading a key file into a module: one row per repair rule, each checked
// the same way (the record loaded, the item as the file holds it afterwards,
// and whether the file was rewritten).
#include <sys/stat.h>
#include <unistd.h>

#include "ProkeyTestBase.h"
#include "pugixml.hpp"

namespace {

// Rows for expansion modules use this path too, because LoadFromFile takes its path from the
// caller and not from the module type.
const char* const kLineKeys = "/config/data/linekey.xml";

// Rows fill this as an aggregate, so the order of the members is the order of the values in a row.
// A new member in the middle shifts all the values after it.
struct LoadCase {
    const char* name;
    int module;        // module type
    // Zero-based, and it takes part in the repair: a type 15 item with value 2 keeps its lock at
    // place 3 and loses it at place 5.
    int position;      // the item's place in the file (earlier items are N/A)
    const char* item;  // the item element
    int bsft;          // "BSFTActive"
    // The record loaded.
    int type;
    int line;
    const char* value;
    // For type 15 the lock comes from the value: "1" gives 1, "2" gives 2 unless the key is
    // unlocked, and "0" gives 0. Other types load with 0 whatever their value says, as "2001"
    // does.
    int lock;
    // The item in the file afterwards; an empty attribute text means "absent".
    bool rewritten;
    // Kept as text and not as a number, so that a row can expect a type such as "SpeedDial" to
    // survive in the file.
    const char* fileType;
    const char* fileLine;
    const char* fileValue;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class ModuleLoadTable : public ProkeyTestBase, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ModuleLoadTable, LoadsRepairsAndRewrites) {
    const LoadCase& c = GetParam();
    ASSERT_TRUE(configParser_SetConfigInt("BSFTActive", c.bsft));
    // The fillers push the tested item to index c.position: position 5 gives five N/A items, then
    // the item, six records in all.
    std::vector<std::string> items(c.position, "<item type=\"0\"/>");
    items.push_back(c.item);
    WriteKeys(kLineKeys, items);
    // Read back from disk before the load, so the later comparison is between two states of the
    // same file and not with text built here.
    const std::string before = ReadFile(kLineKeys);

    CProkeyModule module(static_cast<PROKEY_MODULE_TYPE>(c.module),
                         PROKEYINFO::IsEXPModule(c.module) ? 0 : -1);
    // A repair counts as a successful load, so this holds for the rows that end as N/A too.
    EXPECT_TRUE(module.LoadFromFile(kLineKeys));
    ASSERT_EQ(module.GetAllProkeyNum(), c.position + 1);
    ProkeyLogicData record;
    ASSERT_TRUE(module.GetProkeyAttrib(c.position, record));
    EXPECT_EQ(record.eType, c.type);
    EXPECT_EQ(record.iLine, c.line);
    EXPECT_EQ(record.iParam, c.line);
    EXPECT_STREQ(static_cast<const char*>(record.strValue), c.value);
    EXPECT_EQ(record.iLockType, c.lock);
    EXPECT_EQ(record.iKeyIndex, c.position);
    EXPECT_EQ(record.eModuleType, c.module);

    const std::string after = ReadFile(kLineKeys);
    EXPECT_EQ(after != before, c.rewritten);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(after.c_str()));
    // The predicate matches nothing, so item starts as a null node. If the saved file has too few
    // items it stays null and the assertion after the loop stops the test.
    pugi::xml_node item = doc.child("prokey").find_child([&](pugi::xml_node) { return false; });
    int i = 0;
    for (pugi::xml_node n = doc.child("prokey").child("item"); n; n = n.next_sibling("item"), ++i)
        if (i == c.position) item = n;
    ASSERT_TRUE(item);
    // pugixml returns an empty string for a missing attribute, even on a missing node. That is why
    // "" can stand for "absent" and why an item without itemdata needs no check of its own.
    EXPECT_STREQ(item.attribute("type").value(), c.fileType);
    EXPECT_STREQ(item.child("itemdata").attribute("line").value(), c.fileLine);
    EXPECT_STREQ(item.child("itemdata").attribute("value").value(), c.fileValue);
    if (c.rewritten) {
        // Saved with a tab indent and a declaration, as the phone writes its files.
        EXPECT_EQ(after.rfind("<?xml", 0), 0u);
        EXPECT_NE(after.find("\n\t<item"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Repairs, ModuleLoadTable,
    ::testing::Values(
        LoadCase{"PlainBLF", 0, 0,
                 "<item type=\"16\"><itemdata value=\"2001\" line=\"1\" label=\"Bob\" "
                 "extension=\"*97\"/></item>",
                 1, 16, 1, "2001", 0, false, "16", "1", "2001"},
        LoadCase{"NameInsteadOfNumberIsNA", 0, 0,
                 "<item type=\"SpeedDial\"><itemdata value=\"2001\" line=\"1\"/></item>", 1, 0, -1,
                 "", 0, false, "SpeedDial", "1", "2001"},
        LoadCase{"SharedLineMovesToNextLine", 0, 0,
                 "<item type=\"21\"><itemdata value=\"0\" line=\"2\"/></item>", 1, 15, 3, "0", 0,
                 true, "15", "3", "0"},
        LoadCase{"SharedLineWithoutLineGoesToLine1", 0, 0,
                 "<item type=\"21\"><itemdata value=\"1\"/></item>", 1, 15, 1, "1", 1, true, "15",
                 "1", "1"},
        LoadCase{"LockedLineKey3Stays", 0, 3,
                 "<item type=\"15\"><itemdata value=\"2\" line=\"1\"/></item>", 1, 15, 1, "2", 2,
                 false, "15", "1", "2"},
        // The unlock keeps the key's line: writing line -1 here erased the
        // account of every unlocked line key (formerly "the file gets value 0
        // and line -1").
        LoadCase{"LockedLineKey5UnlockedKeepsItsLine", 0, 5,
                 "<item type=\"15\"><itemdata value=\"2\" line=\"3\"/></item>", 1, 15, 3, "0", 0,
                 true, "15", "3", "0"},
        LoadCase{"LockedExpansionKeyUnlockedKeepsItsLine", 38, 0,
                 "<item type=\"15\"><itemdata value=\"2\" line=\"2\"/></item>", 1, 15, 2, "0", 0,
                 true, "15", "2", "0"},
        LoadCase{"BroadSoftGroupWithoutBroadSoftIsNA", 0, 0,
                 "<item type=\"46\"><itemdata value=\"1\" line=\"0\"/></item>", 0, 0, -1, "", 0,
                 true, "0", "-1", "1"},
        LoadCase{"Type44WithoutBroadSoftIsNA", 0, 0,
                 "<item type=\"44\"><itemdata value=\"1\" line=\"0\"/></item>", 0, 0, -1, "", 0,
                 true, "0", "-1", "1"},
        LoadCase{"BroadSoftGroupWithBroadSoftStays", 0, 0,
                 "<item type=\"46\"><itemdata value=\"1\" line=\"0\"/></item>", 1, 46, 0, "1", 0,
                 false, "46", "0", "1"},
        LoadCase{"Type66IsNA", 0, 0, "<item type=\"66\"><itemdata value=\"x\" line=\"1\"/></item>",
                 1, 0, -1, "", 0, true, "0", "-1", "x"},
        LoadCase{"NegativeTypeIsNA", 0, 0,
                 "<item type=\"-3\"><itemdata value=\"x\" line=\"1\"/></item>", 1, 0, -1, "", 0,
                 true, "0", "-1", "x"},
        LoadCase{"RedialIsNA", 0, 0, "<item type=\"6\"><itemdata value=\"x\" line=\"1\"/></item>",
                 1, 0, -1, "", 0, true, "0", "-1", "x"},
        LoadCase{"Type65Stays", 0, 0, "<item type=\"65\"><itemdata value=\"x\" line=\"1\"/></item>",
                 1, 65, 1, "x", 0, false, "65", "1", "x"},
        LoadCase{"ItemdataWithoutLineReadsLine0", 0, 0,
                 "<item type=\"13\"><itemdata value=\"12\"/></item>", 1, 13, 0, "12", 0, false,
                 "13", "", "12"},
        LoadCase{"ItemWithoutItemdataReadsLine0", 0, 0, "<item type=\"13\"/>", 1, 13, 0, "", 0,
                 false, "13", "", ""}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// A hard link gives the old file a second name. Replacing the key file by a new one leaves the
// link on the old contents, while writing into the file would show through both names. Type 6 is
// used because its repair forces a rewrite.
TEST_F(ProkeyTestBase, RepairReplacesTheFileAtomically) {
    WriteKeys(kLineKeys, {"<item type=\"6\"><itemdata value=\"x\" line=\"1\"/></item>"});
    const std::string before = ReadFile(kLineKeys);
    // A second name of the old file: written in place, it would change too.
    const std::string link = m_root.real("/config/data/old-linekey.xml");
    // link() is a plain system call, so both names have to be translated to real paths under the
    // test root first.
    ASSERT_EQ(::link(m_root.real(kLineKeys).c_str(), link.c_str()), 0);
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kLineKeys);
    std::ifstream old(link, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()),
              before);
    // Without this the check above would also pass if the load had written nothing at all.
    EXPECT_NE(ReadFile(kLineKeys), before);
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_root.real("/config/data"))) {
        (void)entry;
        ++entries;
    }
    // The two entries are the key file and the link made above, so a leftover would make it three.
    EXPECT_EQ(entries, 2) << "no temporary file is left beside the key file";
}

// Four ways to fail, one after the other on the same module: no file, XML that is cut off,
// well-formed XML whose root is not "prokey", and a null path.
TEST_F(ProkeyTestBase, MissingOrBrokenFilesLeaveNoRecords) {
    CProkeyModule module(PMT_LINE_KEY, -1);
    EXPECT_FALSE(module.LoadFromFile(kLineKeys));
    EXPECT_TRUE(Logged("Load: 0 failed\n"));
    EXPECT_EQ(module.GetAllProkeyNum(), 0);
    // The path is remembered although the load failed.
    EXPECT_EQ(module.GetFullPath(), kLineKeys);
    ASSERT_TRUE(m_root.writeFile(kLineKeys, "<prokey><item type=\"16\">"));
    EXPECT_FALSE(module.LoadFromFile(kLineKeys));
    EXPECT_EQ(module.GetAllProkeyNum(), 0);
    ASSERT_TRUE(m_root.writeFile(kLineKeys, "<keys><item type=\"16\"/></keys>"));
    EXPECT_FALSE(module.LoadFromFile(kLineKeys));
    EXPECT_EQ(module.GetAllProkeyNum(), 0);
    EXPECT_EQ(module.GetProkey(0, true), nullptr);
    EXPECT_EQ(module.QueryProkeyLocalPage(0, nullptr), -1);
    // With no records at all the answer is 0. With records of which none is configured it is -1,
    // as the reload test below expects.
    EXPECT_EQ(module.GetMaxVaildProkeyIndex(), 0);
    EXPECT_FALSE(module.LoadFromFile(nullptr));
}

TEST_F(ProkeyTestBase, LoadingAgainStartsFromNothing) {
    WriteKeys(kLineKeys, {"<item type=\"13\"/>", "<item type=\"13\"/>", "<item type=\"13\"/>"});
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kLineKeys);
    EXPECT_EQ(module.GetAllProkeyNum(), 3);
    WriteKeys(kLineKeys, {"<item type=\"0\"/>"});
    module.LoadFromFile(kLineKeys);
    EXPECT_EQ(module.GetAllProkeyNum(), 1);
    // Index 2 existed after the first load, so a key left over from it would show up here.
    EXPECT_EQ(module.GetProkey(2, false), nullptr);
    EXPECT_EQ(module.GetMaxVaildProkeyIndex(), -1);
    module.Clear();
}

// Type 6 is repaired to N/A, which forces the file to be saved. What the repair does not touch has
// to come through that save: unknown attributes, a second itemdata and foreign elements.
TEST_F(ProkeyTestBase, OnlyTheFirstItemdataIsReadAndOtherContentIsKept) {
    WriteKeys(kLineKeys,
              {"<item type=\"6\" note=\"keep\"><itemdata value=\"a\" line=\"1\" extra=\"e\"/>"
               "<itemdata value=\"b\" line=\"2\"/><other/></item>"});
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kLineKeys);
    const std::string after = ReadFile(kLineKeys);
    EXPECT_NE(after.find("note=\"keep\""), std::string::npos);
    EXPECT_NE(after.find("extra=\"e\""), std::string::npos);
    EXPECT_NE(after.find("value=\"b\" line=\"2\""), std::string::npos);
    EXPECT_NE(after.find("<other"), std::string::npos);
    module.Clear();
}

TEST_F(ProkeyTestBase, ValidCountsTypes1To65) {
    WriteKeys(kLineKeys, {"<item type=\"65\"/>", "<item type=\"0\"/>", "<item type=\"16\"/>",
                          "<item type=\"0\"/>"});
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kLineKeys);
    // Indexes 0 and 2 hold types 65 and 16, which makes two valid keys with 2 as the highest
    // index. The N/A item at index 3 does not raise it.
    EXPECT_EQ(module.GetValidProkeyNum(), 2);
    EXPECT_EQ(module.GetMaxVaildProkeyIndex(), 2);
    // The factory builds nothing for 65: the place has no key object.
    EXPECT_EQ(module.GetProkey(0, true), nullptr);
    EXPECT_TRUE(Logged("[PROKEY][***Warning:CreateProkey()***] Invalid Prokey Type [65]\n"));
    module.Clear();
}

}  // namespace
