/*
 * Checks text lookup by key and language, formatted texts, and the CSV parser. The fixture loads
 * the sheets of the good tree into Localization, which is static state: a test picks a language
 * and then reads texts through Get or Format. The Csv test stands apart, feeding raw strings to
 * ParseCsv without loading a sheet.
 */
#include <gtest/gtest.h>

#include "engine/data/Csv.h"
#include "engine/data/Localization.h"
#include "tests/engine/data/DataTestTypes.h"

using namespace engine;

namespace {

class Localisation : public ::testing::Test {
protected:
    Localisation() {
        Log::SetStderr(false);
        Localization::Load(datatest::Fixtures() / "good" / "localization");
    }
    ~Localisation() override {
        // The chosen language is kept outside the test object, so a test that ends on another one
        // would pass it on to the next.
        Localization::SetLanguage(Localization::FallbackLanguage);
        Localization::Clear();
    }
    LogCapture log;
};

TEST_F(Localisation, TextsComeFromTheCurrentLanguageColumn) {
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"English", "menu.play", "Play"},
        {"German", "menu.play", "Spielen"},
        {"Russian", "menu.play", "Играть"},
        {"German", "only.english", "Only English"},  // empty cell: English
        {"Russian", "multi.line", "Строка 1\nСтрока 2"},
        {"German", "multi.line", "Zeile, mit \"Komma\""},
        {"French", "extra.hello", "Bonjour"},        // from the second sheet
        {"German", "extra.hello", "Hello"},          // that sheet has no German column
        {"Klingon", "menu.play", "Play"},            // unknown language: English
    };
    for (const Case& c : cases) {
        Localization::SetLanguage(c.language);
        // The name is kept as given, even for Klingon, though its texts fall back to English.
        EXPECT_EQ(Localization::CurrentLanguage(), c.language);
        EXPECT_EQ(Localization::Get(c.key), c.text) << c.language << " " << c.key;
    }
    // Languages come from the sheet columns, so choosing Klingon did not add it.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "French", "Russian", "German"}));
}

TEST_F(Localisation, AMissingKeyReadsAsItselfWithOneWarningPerKey) {
    EXPECT_FALSE(Localization::Has("no.such.key"));
    EXPECT_EQ(Localization::Get("no.such.key"), "no.such.key");
    EXPECT_EQ(Localization::Get("no.such.key"), "no.such.key");
    EXPECT_EQ(Localization::Get("other.key"), "other.key");
    // Three failed lookups give two warnings: the repeat of no.such.key is silent, and so is Has.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no.such.key"));
    EXPECT_TRUE(Localization::Has("menu.play"));
}

TEST_F(Localisation, CompositeFormatsFillTheirArguments) {
    Localization::SetLanguage("German");
    EXPECT_EQ(Localization::Format(Culture::Invariant(), "hud.ammo", 3, 10), "Munition: 3/10");
    Localization::SetLanguage("English");
    // Arguments of different types can mix; the invariant culture writes 2.5 with a point.
    EXPECT_EQ(Localization::Format(Culture::Invariant(), "hud.ammo", "x", 2.5f), "Ammo: x/2.5");
    // Too few arguments: the text is shown as it is and the fault is logged.
    EXPECT_EQ(Localization::Format(Culture::Invariant(), "hud.ammo", 1), "Ammo: {0}/{1}");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hud.ammo"));
}

TEST(Csv, ParsesQuotedCellsAndReportsWhereItBreaks) {
    struct Case {
        const char* text;
        std::vector<std::vector<std::string>> rows;
        const char* error;
        int line;
    };
    const Case cases[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, "", 0},
        {"\xEF\xBB\xBFKey,English\r\nk,\"x, \"\"y\"\"\"\r\n", {{"Key", "English"}, {"k", "x, \"y\""}}, "", 0},
        {"k,\"two\nlines\",z", {{"k", "two\nlines", "z"}}, "", 0},
        {"a,,\n\n,b", {{"a", "", ""}, {"", "b"}}, "", 0},
        {"a\nb,\"open\n\nstill", {}, "a quoted cell is never closed", 2},
        {"a,\"q\"x", {}, "text after a closing quote", 1},
    };
    for (const Case& c : cases) {
        CsvResult r = ParseCsv(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        // Failing cases list no rows, so only their message and line are compared.
        if (!r.error.empty()) continue;
        ASSERT_EQ(r.rows.size(), c.rows.size()) << c.text;
        for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(r.rows[i].cells, c.rows[i]) << c.text;
    }
}

}  // namespace
