/*
 * Checks both attribute readers on one small parsed element, covering attributes that are present
 * or missing and null arguments.
 */
#include <gtest/gtest.h>

#include "TinyXmlHelper.h"

namespace {

TEST(TinyXmlHelperTest, ReadsPresentAttributesAndFallsBackOtherwise) {
    TiXmlDocument doc;
    doc.Parse("<item Type=\"Line\" Line=\"3\" Bad=\"x7\"/>");
    const TiXmlElement* item = doc.RootElement();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(TinyXml_GetStringAttr(item, "Type"), "Line");
    EXPECT_EQ(TinyXml_GetStringAttr(item, "Missing"), "");
    EXPECT_EQ(TinyXml_GetStringAttr(item, "Missing", "dflt"), "dflt");
    EXPECT_EQ(TinyXml_GetStringAttr(nullptr, "Type", "dflt"), "dflt");
    EXPECT_EQ(TinyXml_GetStringAttr(item, nullptr, "dflt"), "dflt");
    EXPECT_EQ(TinyXml_GetIntAttr(item, "Line", -1), 3);
    // An attribute that is present does not fall back: "x7" starts with no digit, so atoi gives 0
    // and not the default -1.
    EXPECT_EQ(TinyXml_GetIntAttr(item, "Bad", -1), 0);
    EXPECT_EQ(TinyXml_GetIntAttr(item, "Missing", -1), -1);
    EXPECT_EQ(TinyXml_GetIntAttr(nullptr, "Line", -1), -1);
}

}  // namespace
