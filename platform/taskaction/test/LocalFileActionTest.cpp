// Local file actions: content to and from a phone path.
#include <memory>

#include "TaskActionTestEnv.h"

namespace tatest {
namespace {

class LocalFileActionTest : public TaskActionTest {
protected:
    int run(NS_TA::CLocalFileAction& action) {
        action.SetSync(false);
        action.SetCallback(&receiver);
        size_t before = receiver.calls.size();
        EXPECT_NE(0, TaskAction_ExecAction(&action));
        EXPECT_TRUE(waitForCalls(receiver, before + 1));
        return action.GetTaskActionErrorType();
    }
    Recorder receiver;
};

TEST_F(LocalFileActionTest, WriteThenReadBack) {
    const std::string content("<list>\n\0binary\xff</list>", 22);
    NS_TA::CLocalFileAction writer("/config/data/list.xml");
    writer.SetRead(false);
    writer.SetFileContent(content);
    EXPECT_EQ(NS_TA::TA_NO_ERROR, run(writer));
    EXPECT_EQ(content, readPhoneFile("/config/data/list.xml"));
    EXPECT_EQ(std::vector<std::string>{"list.xml"}, listPhoneDir("/config/data"));

    NS_TA::CLocalFileAction reader("/config/data/list.xml");
    reader.SetRead(true);
    EXPECT_EQ(NS_TA::TA_NO_ERROR, run(reader));
    EXPECT_EQ(content, reader.GetFileContent());
}

TEST_F(LocalFileActionTest, WriteReplacesTheOldFile) {
    writePhoneFile("/config/data/a.xml", "old content that is longer");
    NS_TA::CLocalFileAction writer("/config/data/a.xml");
    writer.SetRead(false);
    writer.SetFileContent("new");
    EXPECT_EQ(NS_TA::TA_NO_ERROR, run(writer));
    EXPECT_EQ("new", readPhoneFile("/config/data/a.xml"));
}

TEST_F(LocalFileActionTest, FailuresAre30) {
    NS_TA::CLocalFileAction missing("/config/data/none.xml");
    missing.SetRead(true);
    EXPECT_EQ(NS_TA::TA_FILE_OPERATE_FAILED, run(missing));
    EXPECT_TRUE(missing.GetFileContent().empty());

    NS_TA::CLocalFileAction noFolder("/config/none/x.xml");
    noFolder.SetRead(false);
    noFolder.SetFileContent("x");
    EXPECT_EQ(NS_TA::TA_FILE_OPERATE_FAILED, run(noFolder));

    NS_TA::CLocalFileAction folder("/config/data");
    folder.SetRead(true);
    EXPECT_EQ(NS_TA::TA_FILE_OPERATE_FAILED, run(folder));

    NS_TA::CLocalFileAction empty("");
    empty.SetRead(true);
    EXPECT_EQ(NS_TA::TA_FILE_OPERATE_FAILED, run(empty));
}

// An override of Read() that parses the content it was given, as the BLF
// list does: Exec() dispatches to it.
class ParsingAction : public NS_TA::CLocalFileAction {
public:
    bool Read() override {
        SetFileContent(GetFilePath());
        SetFilePath("");
        return GetFileContent().find("<list") != std::string::npos;
    }
};

TEST_F(LocalFileActionTest, ExecCallsTheOverride) {
    ParsingAction good;
    good.SetFilePath("<list/>");
    good.SetRead(true);
    EXPECT_EQ(NS_TA::TA_NO_ERROR, run(good));
    EXPECT_EQ("<list/>", good.GetFileContent());

    ParsingAction bad;
    bad.SetFilePath("garbage");
    bad.SetRead(true);
    EXPECT_EQ(NS_TA::TA_FILE_OPERATE_FAILED, run(bad));
}

}  // namespace
}  // namespace tatest
