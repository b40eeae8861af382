/*
 * Checks that app_format returns the complete printf-style text as a std::string, whatever its
 * length.
 */
#include "app_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AppFormat, FormatsTextsOfAnyLength) {
    EXPECT_EQ(app_format("%d-%s-%.2f", 7, "x", 1.5), "7-x-1.50");
    EXPECT_EQ(app_format("%s", ""), "");
    const std::string big(5000, 'b');
    EXPECT_EQ(app_format("<%s>", big.c_str()), "<" + big + ">");
    EXPECT_EQ(app_format("%255s", "a").size(), 255u);  // just fits the first try
    EXPECT_EQ(app_format("%256s", "a").size(), 256u);  // one more: the second
    // A null format gives an empty string instead of reaching the formatter.
    const char* none = nullptr;
    EXPECT_EQ(app_format(none, 0), "");
}

}  // namespace
