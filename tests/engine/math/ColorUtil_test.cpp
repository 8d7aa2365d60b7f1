#include "engine/math/ColorUtil.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ColorUtil, ParsesHexColours) {
    struct Case {
        const char* text;
        std::optional<Color> want;
    };
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#336699", Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1)},
        {"#F80", Color(1, 0x88 / 255.0f, 0, 1)},
        {"#F808", Color(1, 0x88 / 255.0f, 0, 0x88 / 255.0f)},
        {"FF0000", std::nullopt},
        {"#FF00", Color(1, 1, 0, 0)},  // the 4-digit short form
        {"#FF000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF0000 ", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = ColorFromHex(c.text);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(got->r, c.want->r);
            EXPECT_FLOAT_EQ(got->g, c.want->g);
            EXPECT_FLOAT_EQ(got->b, c.want->b);
            EXPECT_FLOAT_EQ(got->a, c.want->a);
        }
    }
}

TEST(ColorUtil, HexRoundTripAndLerp) {
    EXPECT_EQ(ColorToHexRGBA(*ColorFromHex("#12AB7F40")), "12AB7F40");
    EXPECT_EQ(ColorToHexRGB(Color(2, -1, 0.5f)), "FF0080");
    EXPECT_EQ(Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    EXPECT_EQ(Lerp(Color::clear(), Color::red(), -1.0f), Color::clear());
    EXPECT_EQ(LerpUnclamped(Color::black(), Color(0.5f, 0, 0, 1), 2.0f), Color(1, 0, 0, 1));
}

}  // namespace
