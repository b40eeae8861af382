// The translation-table pass over /phone/resource/cfgmorph.xml.
#include "CfgmorphFixture.h"
#include "orl_registry.h"

namespace {

// Each record of the table names a source and a destination by file, section and key, and
// SyncConfigByTable copies the value across. The tests write the table and the ini files, run the
// pass and read the destination back. They hold it to two rules: a source that cannot supply a
// value leaves the current setting alone, and a repeated run does not overwrite a setting changed
// since the first.
const char kTable[] = "/phone/resource/cfgmorph.xml";

std::string record(const std::string& attributes) { return "<record " + attributes + "/>"; }
// The trailing space lets destination attributes be appended directly.
const char kFullSource[] = "srcFile=\"/config/old.ini\" srcSec=\"Old\" srcKey=\"Volume\" ";
const char kFullDest[] = "dstFile=\"/config/user/user.ini\" dstSec=\"Sound\" dstKey=\"nVolume\" ";

// The "<absent>" default tells a missing key from one that was wiped to an empty value.
std::string dest() {
    return orlGetRegistryString("/config/user/user.ini", "Sound", "nVolume", "<absent>");
}

TEST_F(CfgmorphTest, MissingOrEmptyTableIsNothingToDo) {
    EXPECT_EQ(SyncConfigByTable(), CFGMORPH_NOTHING);
    EXPECT_TRUE(
        applog::capturedContains(60, "The file [/phone/resource/cfgmorph.xml] not exist !\n"));
    write(kTable, "<table/>");
    EXPECT_EQ(SyncConfigByTable(), CFGMORPH_NOTHING);
    EXPECT_TRUE(applog::capturedContains(60, "No config translate record!\n"));
    // Cut-off XML is a failure, while a readable table without records is merely nothing to do.
    write(kTable, "<table><record");
    EXPECT_EQ(SyncConfigByTable(), CFGMORPH_FAILED);
}

TEST_F(CfgmorphTest, RecordsCopyTheirValuesInOrder) {
    write("/config/old.ini", "[Old]\nVolume = 7\nName = desk phone\n");
    write("/config/user/user.ini", "[Sound]\nnVolume = 3\nnOther = 1\n");
    // The second record's destination file does not exist yet and its value contains a space.
    write(kTable, "<t>" + record(std::string(kFullSource) + kFullDest) +
                      record("srcFile=\"/config/old.ini\" srcSec=\"Old\" srcKey=\"Name\" "
                             "dstFile=\"/config/user/new.ini\" dstSec=\"Phone\" dstKey=\"Label\"") +
                      "</t>");
    EXPECT_EQ(SyncConfigByTable(), CFGMORPH_DONE);
    EXPECT_EQ(dest(), "7");
    EXPECT_EQ(orlGetRegistryInt("/config/user/user.ini", "Sound", "nOther", 0), 1);
    EXPECT_EQ(orlGetRegistryString("/config/user/new.ini", "Phone", "Label", ""), "desk phone");
}

// Where the old program stored an empty value, the current setting is kept.
TEST_F(CfgmorphTest, IncompleteOrAbsentSourcesNeverWipeTheDestination) {
    write("/config/old.ini", "[Old]\nOther = 1\n");
    write("/config/user/user.ini", "[Sound]\nnVolume = 3\n");
    // Only the source varies. The last two name a key that does exist with value 1, so accepting
    // either path would turn the destination from 3 into 1.
    const char* records[] = {
        "srcFile=\"/config/old.ini\" srcSec=\"Old\" ",                             // no srcKey
        kFullSource,                                                               // key absent
        "srcFile=\"/config/none.ini\" srcSec=\"Old\" srcKey=\"Volume\" ",          // file absent
        "srcFile=\"/config/../config/old.ini\" srcSec=\"Old\" srcKey=\"Other\" ",  // outside path
        "srcFile=\"config/old.ini\" srcSec=\"Old\" srcKey=\"Other\" ",  // not a phone path
    };
    for (const char* source : records) {
        write(kTable, "<t>" + record(std::string(source) + kFullDest) + "</t>");
        // Either of the other results will do; what matters is that the 3 survives.
        EXPECT_NE(SyncConfigByTable(), CFGMORPH_FAILED) << source;
        EXPECT_EQ(dest(), "3") << source;
    }
    EXPECT_TRUE(applog::capturedContains(60, "Sync config fail!\n"));
}

TEST_F(CfgmorphTest, RecordWithoutDestinationSectionChangesNothing) {
    write("/config/old.ini", "[Old]\nVolume = 7\n");
    write(kTable, "<t>" +
                      record(std::string(kFullSource) +
                             "dstFile=\"/config/user/user.ini\" dstKey=\"nVolume\"") +
                      "</t>");
    const auto before = snapshot();
    SyncConfigByTable();
    EXPECT_TRUE(applog::capturedContains(60, "Sync config fail!\n"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CfgmorphTest, ADestinationIsWrittenOnceSoALaterChangeStays) {
    write("/config/old.ini", "[Old]\nVolume = 7\n");
    write(kTable, "<t>" + record(std::string(kFullSource) + kFullDest) + "</t>");
    EXPECT_EQ(SyncConfigByTable(), CFGMORPH_DONE);
    // Stands for a change made after the conversion: copying again would put the 7 back over the
    // 9.
    ASSERT_TRUE(orlSetRegistryString("/config/user/user.ini", "Sound", "nVolume", "9"));
    const auto before = snapshot();
    EXPECT_EQ(SyncConfigByTable(), CFGMORPH_NOTHING);
    EXPECT_EQ(dest(), "9");
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
