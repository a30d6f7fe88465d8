#include <gtest/gtest.h>

#include <algorithm>

#include "render/FontAtlas.h"

namespace render {
namespace {

const FontAtlas& font() {
    static const FontAtlas f(FontAtlas::defaultFontPath());
    return f;
}

struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Extent extentOf(const std::vector<GlyphQuad>& quads) {
    Extent e;
    for (const auto& q : quads) {
        e.minX = std::min(e.minX, q.min.x);
        e.maxX = std::max(e.maxX, q.max.x);
        e.minY = std::min(e.minY, q.min.y);
        e.maxY = std::max(e.maxY, q.max.y);
    }
    return e;
}

TEST(TextLayout, AlignsLinesOnTheAnchorAndCentresTheBlock) {
    const float w = font().width("LEVEL 1");
    ASSERT_GT(w, 2.f);  // seven bold capitals are several line heights wide
    struct Case {
        TextAlign align;
        float left, right;
    };
    // Glyph boxes sit within a small side bearing of the pen's span.
    for (const Case& c : {Case{TextAlign::Left, 0, w}, Case{TextAlign::Center, -w / 2, w / 2},
                          Case{TextAlign::Right, -w, 0}}) {
        const Extent e = extentOf(font().layout("LEVEL 1", c.align));
        EXPECT_NEAR(e.minX, c.left, 0.15f);
        EXPECT_NEAR(e.maxX, c.right, 0.15f);
        // Capitals stand on the baseline, a little below the block's centre line.
        EXPECT_NEAR((e.minY + e.maxY) / 2, 0.f, 0.25f);
    }
    const Extent two = extentOf(font().layout("A\nA", TextAlign::Center));
    const Extent one = extentOf(font().layout("A", TextAlign::Center));
    EXPECT_NEAR(two.maxY - two.minY, (one.maxY - one.minY) + 1.f, 0.05f);
    // The second line sits one line height below the first, the pair centred where one was.
    EXPECT_NEAR(two.maxY + two.minY, one.maxY + one.minY, 1e-4f);
}

// A label with a width limit is drawn smaller only when its text would be wider.
TEST(TextLayout, ShrinkToFitBringsAWideTextDownToItsLimitAndLeavesTheRest) {
    const auto tip = font().layout("Hire unloader to deliver juice", TextAlign::Center);
    const Extent e = extentOf(tip);
    const float wide = e.maxX - e.minX;
    ASSERT_GT(wide, 10.f);
    EXPECT_NEAR(wide * shrinkToFit(tip, 10.f), 10.f, 1e-3f);
    EXPECT_EQ(shrinkToFit(tip, wide + 1.f), 1.f);
    EXPECT_EQ(shrinkToFit(tip, 0.f), 1.f);  // no limit
    EXPECT_EQ(shrinkToFit({}, 10.f), 1.f);
}

TEST(TextLayout, GlyphsOutsideTheAtlasDrawNothingAndTakeNoSpace) {
    EXPECT_FALSE(font().hasGlyph(U'升'));
    EXPECT_TRUE(font().hasGlyph(U'€'));
    EXPECT_TRUE(font().layout("升级", TextAlign::Center).empty());
    EXPECT_FLOAT_EQ(font().width("ok升级"), font().width("ok"));
    EXPECT_EQ(font().layout("o k", TextAlign::Left).size(), 2u);  // the space has no quad
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> codepoints;
    };
    const std::vector<Case> cases = {
        {"A\xC3\xA9", {U'A', U'é'}},  {"\xE2\x82\xAC!", {U'€', U'!'}},
        {"\xF0\x9F\x8D\x8A", {U'🍊'}}, {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short at the end
        {"\xC3(", {0xFFFD, U'('}},  // a lead byte without its continuation
        {"\x80x", {0xFFFD, U'x'}},  // a stray continuation byte
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        for (std::size_t at = 0; at < c.text.size();) got.push_back(nextCodepoint(c.text, at));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

TEST(TextLayout, AMissingFontIsAClearError) {
    try {
        FontAtlas f("/no/such/font.ttf");
        FAIL() << "a missing font loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos);
    }
}

}  // namespace
}  // namespace render
