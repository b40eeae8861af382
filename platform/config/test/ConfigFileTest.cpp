/*
 * Checks the text form of the configuration in memory, without a file: what EncodeConfig writes
 * must decode to the same map, and DecodeConfig must skip malformed lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "../src/ConfigFile.h"

namespace {

using configparser::ConfigValues;

TEST(ConfigFile, AwkwardKeysAndValuesSurviveTheTextForm) {
    ConfigValues values;
    values["plain"] = "value";
    values["with=sign"] = "a=b=c";
    values["#hash"] = "#not a comment";
    values["lines"] = "one\ntwo\r\nthree";
    values["back\\slash"] = "c:\\path\\";
    values["empty"] = "";
    values["bytes"] = std::string("\xff\xfe\x01 \xc3\xa9", 6);
    ConfigValues back;
    configparser::DecodeConfig(configparser::EncodeConfig(values), back);
    EXPECT_EQ(values, back);
}

TEST(ConfigFile, SkipsWhatIsNotAKeyValueLine) {
    ConfigValues values;
    // The backslash ending "trailing" does not join the next line to it, and the escaped sign in
    // "x\=y=z" belongs to the key, giving "x=y".
    configparser::DecodeConfig(
        "# comment\n\nno sign here\n=no key\ngood=1\ntrailing\\\nx\\=y=z\nlast=2", values);
    EXPECT_EQ((ConfigValues{{"good", "1"}, {"x=y", "z"}, {"last", "2"}}), values);
}

TEST(ConfigFile, LaterLineOfAKeyWins) {
    ConfigValues values;
    configparser::DecodeConfig("k=1\nk=2\n", values);
    EXPECT_EQ("2", values["k"]);
}

}  // namespace
