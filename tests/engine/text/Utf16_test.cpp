#include "engine/text/Utf16.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(Utf16, CountsCodeUnits) {
    struct Case {
        std::string text;
        size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"привет", 6},              // two bytes each, one unit each
        {"\u20AC", 1},              // three bytes
        {"\U0001F600", 2},          // four bytes: a surrogate pair
        {"a\U0001F600b", 4},
        {"\xFF", 1},                // not UTF-8 at all
        {"\xE2\x82", 1},            // cut short: one replacement
        {"\xE2\x82" "a", 2},
        {"\xC0\xAF", 2},            // overlong: each byte is malformed
        {"\xED\xA0\x80", 3},        // an encoded surrogate
        {"\xF4\x90\x80\x80", 4},    // past U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16Length(c.text), c.units);
    }
}

}  // namespace
