/*
 * Writes lines through the events log into a temporary directory and reads the file back, parsed
 * line by line or as raw text. A line starts from Begin, gains its own keys and reaches the file
 * with Write. The checks cover key order, names, and that a secret leaves only a flag behind.
 */
#include "services/EventsLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    // The parse throws on a line that is not whole JSON, so a broken line fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(EventsLog, OneObjectPerLineStampedAndNamed) {
    heli::test::TempDir dir("events");
    // Nothing here makes "sub", so the log has to create missing parent directories itself.
    services::EventsLog events(dir / "sub" / "events.jsonl");
    auto line = services::EventsLog::Begin("ad_mediation");
    line["call"] = "load";
    line["revenue"] = 0.0025;
    events.Write(line);
    events.Write(services::EventsLog::Begin("other"));
    const auto lines = ReadLines(dir / "sub" / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // ordered_json keeps insertion order, so begin() is the first key written.
    EXPECT_EQ(lines[0].begin().key(), "t");
    EXPECT_EQ(lines[0]["sdk"], "ad_mediation");
    EXPECT_EQ(lines[0]["revenue"].get<double>(), 0.0025);
    EXPECT_EQ(lines[1]["sdk"], "other");
}

TEST(EventsLog, SecretsAppearOnlyAsWhetherTheyWereGiven) {
    heli::test::TempDir dir("events");
    services::EventsLog events(dir / "events.jsonl");
    auto line = services::EventsLog::Begin("ad_mediation");
    services::EventsLog::Secret(line, "sdk_key", "very-secret-key");
    services::EventsLog::Secret(line, "unit_id", "");
    events.Write(line);
    std::ifstream in(dir / "events.jsonl");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("very-secret-key"), std::string::npos);
    const auto lines = ReadLines(dir / "events.jsonl");
    EXPECT_EQ(lines[0]["sdk_key_set"], true);
    EXPECT_EQ(lines[0]["unit_id_set"], false);
    EXPECT_FALSE(lines[0].contains("sdk_key"));
}

}  // namespace
