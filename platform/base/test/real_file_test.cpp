// The platform's one whole-file reader and atomic writer on real paths.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "orl_file.h"
#include "test_root.h"

namespace {

// Works on real paths below a temporary root. slurp and entries inspect the folder without the
// code under test.
class RealFileTest : public ::testing::Test {
protected:
    std::string at(const std::string& name) { return root.path() + "/" + name; }
    std::string slurp(const std::string& name) {
        std::ifstream in(at(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Finds the number of entries, hidden ones included, by trying 0 to 9 in a shell test; -1
    // means that none of them fitted.
    int entries() {
        std::string cmd = "test $(ls -A '" + root.path() + "' | wc -l) -eq ";
        for (int n = 0; n < 10; ++n)
            if (system((cmd + std::to_string(n)).c_str()) == 0) return n;
        return -1;
    }
    TempRoot root;
};

TEST_F(RealFileTest, ReadsAWholeFileWithinItsBoundAndSaysWhyNot) {
    std::ofstream(at("a"), std::ios::binary) << std::string(70000, 'x') << "end";
    std::string out = "old";
    struct stat info;
    // The bound equals the size, 70000 + 3, and is still accepted; one byte less fails with EFBIG.
    ASSERT_TRUE(ORL_FileHelper::orlReadRealFile(at("a"), out, 70003, 0, &info));
    EXPECT_EQ(out.size(), 70003u);
    // From offset 69998 there are two of the x's left and then "end", so the tail arrived in the
    // right place.
    EXPECT_EQ(out.substr(69998), "xxend");
    EXPECT_EQ(info.st_size, 70003);
    EXPECT_FALSE(ORL_FileHelper::orlReadRealFile(at("a"), out, 70002));
    EXPECT_EQ(errno, EFBIG);
    // A failed read clears the output, so content from the earlier success cannot be mistaken for
    // a result.
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(ORL_FileHelper::orlReadRealFile(at("none"), out));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(ORL_FileHelper::orlReadRealFile(root.path(), out));  // a folder
    ASSERT_EQ(symlink(at("a").c_str(), at("link").c_str()), 0);
    EXPECT_TRUE(ORL_FileHelper::orlReadRealFile(at("link"), out));
    // SIZE_MAX lifts the size bound so that the open flag can be given; with O_NOFOLLOW the link
    // that was just read is refused.
    EXPECT_FALSE(ORL_FileHelper::orlReadRealFile(at("link"), out, SIZE_MAX, O_NOFOLLOW));
    EXPECT_TRUE(out.empty());
}

TEST_F(RealFileTest, WrittenInPiecesTheFileChangesOnlyAtCommit) {
    std::ofstream(at("f"), std::ios::binary) << "old";
    // A mode other than the 0644 of a new file, to show that the commit keeps the permissions of
    // the file it replaces.
    ASSERT_EQ(chmod(at("f").c_str(), 0600), 0);
    {
        ORL_FileHelper::orlAtomicFile file(at("f"));
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write("ne", 2));
        EXPECT_TRUE(file.Write("w", 1));
        // Both pieces are written, yet a reader still sees the old content until Commit.
        EXPECT_EQ(slurp("f"), "old");
        struct stat written;
        ASSERT_TRUE(file.Commit(&written));
        EXPECT_EQ(written.st_size, 3);
        // After the commit the object takes no more data.
        EXPECT_FALSE(file.Write("x", 1));
    }
    EXPECT_EQ(slurp("f"), "new");
    struct stat st;
    ASSERT_EQ(stat(at("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(entries(), 1);
}

TEST_F(RealFileTest, WhatIsNotCommittedLeavesNoTrace) {
    std::ofstream(at("f"), std::ios::binary) << "old";
    {
        ORL_FileHelper::orlAtomicFile file(at("f"));
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write("new", 3));
        // While the write is open there is a second entry beside "f"; leaving the block without
        // Commit removes it.
        EXPECT_EQ(entries(), 2);
    }
    EXPECT_EQ(slurp("f"), "old");
    EXPECT_EQ(entries(), 1);
    // A length of 0 is a valid write and creates an empty file, here with mode 0644.
    ASSERT_TRUE(ORL_FileHelper::orlWriteRealFile(at("g"), "", 0));
    struct stat st;
    ASSERT_EQ(stat(at("g").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_FALSE(ORL_FileHelper::orlWriteRealFile(at("missing/g"), "x", 1));
    EXPECT_FALSE(ORL_FileHelper::orlWriteRealFile(at("h"), nullptr, 1));
    // The path ends in a slash, so it names the folder and there is no file to open.
    EXPECT_FALSE(ORL_FileHelper::orlAtomicFile(at("")).IsOpen());
    // Only "f" and "g" remain: the failed attempts left nothing behind.
    EXPECT_EQ(entries(), 2);
}

}  // namespace
