// The password pass: enciphering and deciphering the password items.
#include <cstdio>

#include "CfgmorphFixture.h"
#include "orl_registry.h"
#include "pwCipher.h"

namespace {

// The tests set the EnLock state in use (user.ini) and the factory's, store passwords in the
// account files and the autoprovision code file, then run the password pass. The factory state is
// the target: 0 in use against 1 enciphers, 1 against 0 deciphers, and equal states change
// nothing. Only a pass in which every item succeeds moves the state in use to the factory's; after
// a failure it stays, so the next run tries again and must cope with items already converted.
const char kUserIni[] = "/config/user/user.ini";
const char kFactoryIni[] = "/phone/factory/user/user.ini";
const char kCodes[] = "/config/system/autop_code.cfg";

std::string account(int n) { return "/config/user/voip/sipAccount" + std::to_string(n) + ".cfg"; }
// Returns the stored text as it is, enciphered or not, and an empty string when there is none.
std::string xsiSecret(int n) {
    return orlGetRegistryString(account(n).c_str(), "account", "AccountBroadsoftXSIPassword", "");
}
std::string codeSecret(int section) {
    return orlGetRegistryString(kCodes, ("autoprovision" + std::to_string(section)).c_str(),
                                "password", "");
}
// pw_data_decrypt returns 0 on success. On failure the marker text is returned, which equals none
// of the expected passwords, so the comparison fails readably.
std::string plain(const std::string& sealed) {
    char out[PW_DATA_BUF_SIZE];
    return pw_data_decrypt(sealed.c_str(), out) == 0 ? out : "<not enciphered>";
}

class PasswordPassTest : public CfgmorphTest {
protected:
    void locks(int inUse, int factory) {
        write(kUserIni, "[PhoneSetting]\nEnLock = " + std::to_string(inUse) + "\n");
        write(kFactoryIni, "[PhoneSetting]\nEnLock = " + std::to_string(factory) + "\n");
    }
    // The line number is part of each password, so a value written to the wrong file would show.
    // The user key is there to prove that neighbouring keys are left alone.
    void accounts(const std::vector<int>& numbers) {
        for (int n : numbers) {
            write(account(n), "[account]\nAccountBroadsoftXSIPassword = xsi-" + std::to_string(n) +
                                  "\nuser = u" + std::to_string(n) + "\n");
        }
    }
    // The default -1 keeps a missing entry apart from the real states 0 and 1.
    int lockInUse() { return orlGetRegistryInt(kUserIni, "PhoneSetting", "EnLock", -1); }
};

TEST_F(PasswordPassTest, EnciphersEveryItemOfEverySixLinesThenDeciphersBack) {
    locks(0, 1);
    accounts({0, 2, 5});
    // The second section has an empty password, which must stay empty instead of becoming
    // enciphered text.
    write(kCodes,
          "[autoprovision1]\ncode = 1\npassword = code-secret\n"
          "[autoprovision2]\ncode = 2\npassword = \n");
    EXPECT_EQ(run("pwd"), 0);
    for (int n : {0, 2, 5}) {
        // Both checks are needed: the stored text must have changed, and it must decipher to the
        // original.
        EXPECT_NE(xsiSecret(n), "xsi-" + std::to_string(n));
        EXPECT_EQ(plain(xsiSecret(n)), "xsi-" + std::to_string(n));
        EXPECT_EQ(orlGetRegistryString(account(n).c_str(), "account", "user", ""),
                  "u" + std::to_string(n));
    }
    // The lines without a file log the load failure and get no file.
    EXPECT_TRUE(logged("Fail to load file [/config/user/voip/sipAccount1.cfg] !!"));
    EXPECT_FALSE(exists(account(1)));
    EXPECT_EQ(plain(codeSecret(1)), "code-secret");
    EXPECT_EQ(codeSecret(2), "");
    EXPECT_EQ(lockInUse(), 1);

    // The state in use is now 1, so a factory state of 0 turns the same pass round.
    write(kFactoryIni, "[PhoneSetting]\nEnLock = 0\n");
    EXPECT_EQ(run("pwd"), 0);
    EXPECT_EQ(xsiSecret(5), "xsi-5");
    EXPECT_EQ(codeSecret(1), "code-secret");
    EXPECT_EQ(lockInUse(), 0);
}

TEST_F(PasswordPassTest, ASecondRunNeverEnciphersTwice) {
    locks(0, 1);
    accounts({0});
    EXPECT_EQ(run("all"), 0);
    const auto once = snapshot();
    EXPECT_EQ(run("pwd"), 0);
    EXPECT_EQ(run("all"), 0);
    EXPECT_EQ(snapshot(), once);
    EXPECT_TRUE(
        applog::capturedContains(60, "No need trans password file !! Current status [encrypt]\n"));
}

TEST_F(PasswordPassTest, EqualLockStatesChangeNothing) {
    locks(0, 0);
    accounts({0});
    const auto before = snapshot();
    EXPECT_EQ(run("pwd"), 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(
        applog::capturedContains(60, "No need trans password file !! Current status [decrypt]\n"));
}

TEST_F(PasswordPassTest, MissingUserFilesSkipThePass) {
    // With neither file present the user's file is reported first; once it exists, the factory
    // file is the one missing.
    EXPECT_EQ(TransPasswordFiles(), CFGMORPH_NOTHING);
    EXPECT_TRUE(applog::capturedContains(60, "Can's load user's inifile!\n"));
    write(kUserIni, "[PhoneSetting]\nEnLock = 0\n");
    EXPECT_EQ(TransPasswordFiles(), CFGMORPH_NOTHING);
    EXPECT_TRUE(applog::capturedContains(60, "Can's load factory user's inifile!\n"));
}

// A value the cipher's output cannot hold is left as it was, never cut; the
// pass then did not finish, and the lock state in use stays.
TEST_F(PasswordPassTest, AValueTooLongForTheCipherIsLeftUnchanged) {
    locks(0, 1);
    const std::string longValue(PW_DATA_MAX_PLAIN + 10, 'k');
    write(account(0), "[account]\nAccountBroadsoftXSIPassword = " + longValue + "\n");
    // The second account shows that the pass goes on after an item it cannot convert.
    accounts({1});
    EXPECT_EQ(run("pwd"), 1);
    EXPECT_EQ(xsiSecret(0), longValue);
    EXPECT_EQ(plain(xsiSecret(1)), "xsi-1");
    EXPECT_EQ(lockInUse(), 0);
    // The next run leaves the converted line alone: no double encipherment.
    const std::string sealed = xsiSecret(1);
    // The state is still 0 against 1, so the pass runs in full again: the long value fails once
    // more, hence status 1, while the sealed one must be recognised.
    EXPECT_EQ(run("pwd"), 1);
    EXPECT_EQ(xsiSecret(1), sealed);
}

// Deciphering text that was never enciphered fails and keeps the text.
TEST_F(PasswordPassTest, PlainTextIsNeverDeciphered) {
    // State 1 claims that the items are enciphered, but accounts() writes plain text.
    locks(1, 0);
    accounts({0});
    EXPECT_EQ(run("pwd"), 1);
    EXPECT_EQ(xsiSecret(0), "xsi-0");
    EXPECT_EQ(lockInUse(), 1);
}

TEST_F(PasswordPassTest, NoPasswordReachesTheLog) {
    locks(0, 1);
    accounts({0, 1});
    write(kCodes, "[autoprovision1]\ncode = 1\npassword = code-secret\n");
    EXPECT_EQ(run("pwd"), 0);
    // Read after the run, so the last three are the enciphered forms; neither form may be logged.
    // None may be empty, because find("") matches every line.
    const std::vector<std::string> secrets = {"xsi-0",      "xsi-1",      "code-secret",
                                              xsiSecret(0), xsiSecret(1), codeSecret(1)};
    for (const applog::Line& line : applog::captured()) {
        for (const std::string& secret : secrets) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << "a password was logged";
        }
    }
}

}  // namespace
