#include "engine/net/Base64.h"

#include <gtest/gtest.h>

namespace {

using engine::Base64;

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Row {
        std::string bytes;
        const char* text;
    };
    const Row rows[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xFF\xFE\x80", 4), "AP/+gA=="},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Base64::Encode(row.bytes), row.text);
        EXPECT_EQ(Base64::Decode(row.text), row.bytes);
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar");  // wrapped lines
}

TEST(Base64, RejectsMalformedInput) {
    for (const char* text : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm9v!", "Zm-_", "Zh==", "Zm9=", "Zg=a"}) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}

}  // namespace
