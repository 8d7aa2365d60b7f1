#include "engine/net/Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::JsonArrayBuilder;
using engine::JsonObjectBuilder;
using engine::JsonReader;

TEST(JsonBuilder, KeepsInsertionOrderAndEscapes) {
    const std::string text = JsonObjectBuilder()
                                 .Set("zeta", 1)
                                 .Set("alpha", "quote \" backslash \\ newline \n tab \t bell \x07 euro \xE2\x82\xAC")
                                 .Set("price", 0.1f)
                                 .Set("ratio", 0.30000000000000004)
                                 .Set("none", std::numeric_limits<double>::quiet_NaN())
                                 .Set("flag", false)
                                 .Set("list", JsonArrayBuilder().Add(3).Add("x").Add(JsonObjectBuilder().Set("k", nullptr)))
                                 .Set("zeta", 2)  // replaced in place
                                 .SetRaw("raw", R"({"b":1,"a":2})")
                                 .ToString();
    EXPECT_EQ(text,
              R"({"zeta":2,"alpha":"quote \" backslash \\ newline \n tab \t bell \u0007 euro €",)"
              R"("price":0.1,"ratio":0.30000000000000004,"none":null,"flag":false,)"
              R"("list":[3,"x",{"k":null}],"raw":{"b":1,"a":2}})");
}

TEST(JsonBuilder, InvalidUtf8IsReplacedNotThrown) {
    EXPECT_EQ(JsonObjectBuilder().Set("s", std::string("a\xFF" "b")).ToString(), "{\"s\":\"a\xEF\xBF\xBD" "b\"}");
}

TEST(JsonReader, MalformedTextIsRejected) {
    for (const char* text : {"", "{", "<html>Bad gateway</html>", "{\"a\":1} trailing", "[1,]", "nul"}) {
        EXPECT_FALSE(JsonReader::Parse(text).has_value()) << text;
    }
}

TEST(JsonReader, LookupsGiveDefaultsInsteadOfThrowing) {
    const auto doc = JsonReader::Parse(
        R"({"s":"text","i":42,"neg":-7,"whole":5.0,"f":1.5,"b":true,"n":null,"huge":1e300,)"
        R"("big":18446744073709551615,"obj":{"inner":"deep"},"arr":[10,"x",{"k":3}]})");
    ASSERT_TRUE(doc.has_value());

    struct Row {
        const char* key;
        std::string asString;
        std::int64_t asInt;
        float asFloat;
        bool asBool;
    };
    const Row rows[] = {
        {"s", "text", -1, -1.0f, false},   {"i", "def", 42, 42.0f, false},  {"neg", "def", -7, -7.0f, false},
        {"whole", "def", 5, 5.0f, false},  {"f", "def", -1, 1.5f, false},   {"b", "def", -1, -1.0f, true},
        {"n", "def", -1, -1.0f, false},    {"huge", "def", -1, -1.0f, false}, {"big", "def", -1, 1.8446744e19f, false},
        {"obj", "def", -1, -1.0f, false},  {"missing", "def", -1, -1.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(doc->GetString(row.key, "def"), row.asString);
        EXPECT_EQ(doc->GetInt(row.key, -1), row.asInt);
        EXPECT_EQ(doc->GetFloat(row.key, -1.0f), row.asFloat);
        EXPECT_EQ(doc->GetBool(row.key, false), row.asBool);
    }
    EXPECT_TRUE(doc->Has("n"));
    EXPECT_FALSE(doc->Has("missing"));
    EXPECT_EQ(doc->GetDouble("huge"), 1e300);
    EXPECT_EQ(doc->Get("obj").GetString("inner"), "deep");
    EXPECT_TRUE(doc->Get("missing").Get("deeper").Empty());
    EXPECT_EQ(doc->Get("s").GetString("inner", "def"), "def");  // lookups into a non-object

    const JsonReader arr = doc->Get("arr");
    EXPECT_TRUE(arr.IsArray());
    EXPECT_EQ(arr.Size(), 3u);
    EXPECT_EQ(arr.At(0).AsInt(), 10);
    EXPECT_EQ(arr.At(1).AsString(), "x");
    EXPECT_EQ(arr.At(2).GetInt("k"), 3);
    EXPECT_TRUE(arr.At(3).Empty());
    EXPECT_EQ(doc->Size(), 11u);
    EXPECT_EQ(doc->Keys().front(), "s");
}

TEST(JsonReader, ViewsOutliveTheirParent) {
    JsonReader inner;
    {
        auto doc = JsonReader::Parse(R"({"a":{"b":[1,2]}})");
        inner = doc->Get("a").Get("b");
    }
    EXPECT_EQ(inner.At(1).AsInt(), 2);
    EXPECT_EQ(inner.ToString(), "[1,2]");
}

}  // namespace
