/*
 * Tests AttributedString's run model. Text is measured in UTF-16 units and runs cover it with one
 * attribute set each. addAttributes merges into existing attributes while setAttributes replaces
 * them, an edit inside a run splits it, and equal neighbours merge back. Ranges past the end are
 * rejected without any change.
 */
#include "foundation/AttributedString.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using foundation::AttributedString;
using foundation::TextAttributes;
using foundation::TextRange;

// Sets only the font name and size, so two calls with equal arguments give equal attributes.
TextAttributes font(const char* name, double size) {
    TextAttributes attributes;
    attributes.fontName = name;
    attributes.fontSize = size;
    return attributes;
}

TEST(AttributedString, RunsCoverTheTextInUtf16Units) {
    ui::testing::TestEnvironment env;
    TextAttributes link;
    link.link = "https://example.com/terms";
    AttributedString text("I accept the ");
    text.append("Terms \xF0\x9F\x93\x84", link); // the emoji counts two units
    text.append(" and more");
    EXPECT_EQ(text.length(), 13u + 8u + 9u);
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].range, (TextRange{13, 8}));
    EXPECT_EQ(runs[1].attributes, link);
    // Index 20 is the last unit of the linked run 13..20; 21 starts the plain tail, and 99, past
    // the end, gives empty attributes rather than failing.
    EXPECT_EQ(text.attributes(20), link);
    EXPECT_EQ(text.attributes(21), TextAttributes{});
    EXPECT_EQ(text.attributes(99), TextAttributes{});
}

TEST(AttributedString, AddingAFontOverTheWholeTextKeepsLinks) {
    ui::testing::TestEnvironment env;
    TextAttributes link;
    link.link = "https://example.com/privacy";
    AttributedString text("Read the ", font("Times", 12));
    text.append("Privacy Policy", link);

    ASSERT_TRUE(text.addAttributes(font("System", 14), {0, text.length()}));
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].attributes, font("System", 14));
    TextAttributes linkedSystem = font("System", 14);
    linkedSystem.link = link.link;
    EXPECT_EQ(runs[1].attributes, linkedSystem);

    // Setting replaces, and equal neighbours merge into one run.
    ASSERT_TRUE(text.setAttributes(font("System", 14), {9, 14}));
    // Setting the plain font over units 9..22 drops the link, so both runs now hold equal
    // attributes and collapse into one run covering all 23 units (9 plus 14).
    EXPECT_EQ(text.runs(), (std::vector<AttributedString::Run>{{{0, 23}, font("System", 14)}}));
}

TEST(AttributedString, RangesInsideARunSplitIt) {
    ui::testing::TestEnvironment env;
    AttributedString text("abcdef");
    TextAttributes bold;
    bold.bold = true;
    ASSERT_TRUE(text.addAttributes(bold, {2, 2}));
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].range, (TextRange{0, 2}));
    EXPECT_EQ(runs[1], (AttributedString::Run{{2, 2}, bold}));
    EXPECT_EQ(runs[2].range, (TextRange{4, 2}));

    // 5 plus 2 passes the length of 6, so the call fails; notFound as a location fails too, and
    // neither call leaves a partial change.
    EXPECT_FALSE(text.addAttributes(bold, {5, 2}));
    EXPECT_FALSE(text.addAttributes(bold, {TextRange::notFound, 0}));
    EXPECT_EQ(text.runs(), runs);
}

} // namespace

namespace {

TEST(AttributedString, AParagraphStyleIsAnAttributeLikeTheOthers) {
    ui::testing::TestEnvironment env;
    AttributedString text("Total €12.80");
    TextAttributes right;
    right.paragraphStyle = foundation::ParagraphStyle{foundation::TextAlignment::right};
    TextAttributes bold;
    bold.bold = true;
    ASSERT_TRUE(text.addAttributes(right, {0, 12}));
    ASSERT_TRUE(text.addAttributes(bold, {6, 6}));
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].attributes.paragraphStyle, right.paragraphStyle);
    EXPECT_EQ(runs[1].attributes.paragraphStyle, right.paragraphStyle) << "merging keeps the style";
    // The style was built with only its alignment, and its line break mode reads back as word
    // wrapping.
    EXPECT_EQ(runs[1].attributes.paragraphStyle->lineBreakMode, foundation::LineBreakMode::byWordWrapping);
    EXPECT_EQ(runs[1].attributes.bold, true);
}

} // namespace
