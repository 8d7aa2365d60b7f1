#include "services/SimulatedInternet.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "engine/net/HttpClient.h"

namespace {

using engine::HttpError;
using engine::HttpRequest;
using services::SimulatedInternet;

// Builds the table shared by several tests: one entry for HEAD, one for GET with a body, and one
// without a method, which serves requests of other kinds too. Each call gives a fresh copy, so a
// test may switch its own offline without affecting the rest.
SimulatedInternet Table() {
    std::vector<std::string> problems;
    auto net = SimulatedInternet::FromJson(nlohmann::ordered_json::parse(R"({
        "online": true,
        "answers": [
          {"method": "HEAD", "url": "https://probe.test/generate_204", "status": 204},
          {"method": "GET", "url": "https://rates.test/daily.json", "status": 200, "body": "{\"USD\":1}", "contentType": "application/json"},
          {"url": "https://any.test/x", "status": 503}
        ]})"),
                                           problems);
    // Expected rather than asserted, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(problems.empty());
    return net;
}

// One request and its expected answer. A status of 0 stands for no answer at all, as real answers
// carry an HTTP status.
struct ExchangeRow {
    const char* name;
    engine::HttpMethod method;
    const char* url;
    int status;  // 0: transport error
    const char* body;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ExchangeRow& c, std::ostream* os) { *os << c.name; }

class InternetAnswers : public ::testing::TestWithParam<ExchangeRow> {};

TEST_P(InternetAnswers, FromTheTableOrNotAtAll) {
    const ExchangeRow& row = GetParam();
    SimulatedInternet net = Table();
    // Other methods have no branch of their own here: the request is built as a GET and its method
    // is then overwritten, which is how the POST row gets its request.
    HttpRequest request = row.method == engine::HttpMethod::Head ? HttpRequest::Head(row.url) : HttpRequest::Get(row.url);
    request.method = row.method;
    const engine::HttpResponse r = net.Exchange(request);
    EXPECT_EQ(r.status, row.status);
    // Compares two truths, so it fails both when an error is missing and when a served answer
    // carries one.
    EXPECT_EQ(r.error == HttpError::Transport, row.status == 0);
    EXPECT_EQ(r.body, row.body);
}

// The matching is not symmetric. A HEAD is served by the GET entry with its body dropped, but a
// GET is not served by the HEAD entry. A query is cut off before comparing, so daily.json?x=1
// finds daily.json.
INSTANTIATE_TEST_SUITE_P(
    Table, InternetAnswers,
    ::testing::Values(ExchangeRow{"ProbeHead", engine::HttpMethod::Head, "https://probe.test/generate_204", 204, ""},
                      ExchangeRow{"ProbeGetIsNotScripted", engine::HttpMethod::Get, "https://probe.test/generate_204", 0, ""},
                      ExchangeRow{"GetWithBody", engine::HttpMethod::Get, "https://rates.test/daily.json", 200, "{\"USD\":1}"},
                      ExchangeRow{"HeadOfAGetHasNoBody", engine::HttpMethod::Head, "https://rates.test/daily.json", 200, ""},
                      ExchangeRow{"QueryIgnored", engine::HttpMethod::Get, "https://rates.test/daily.json?x=1", 200, "{\"USD\":1}"},
                      ExchangeRow{"AnyMethod", engine::HttpMethod::Post, "https://any.test/x", 503, ""},
                      ExchangeRow{"UnknownHost", engine::HttpMethod::Get, "https://example.com/", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the request that gets 204 from the same table while online, so the failure comes from the
// switch alone.
TEST(SimulatedInternet, OfflineEverythingFails) {
    SimulatedInternet net = Table();
    net.SetOnline(false);
    const auto r = net.Exchange(HttpRequest::Head("https://probe.test/generate_204"));
    EXPECT_EQ(r.error, HttpError::Transport);
    EXPECT_EQ(r.status, 0);
}

// Three faults are counted: online is not a boolean, one entry has no url, and one has the status
// 99. The last entry names no status and is still accepted. The rejected online value falls back
// to true.
TEST(SimulatedInternet, BadEntriesAreReportedAndLeftOut) {
    std::vector<std::string> problems;
    auto net = SimulatedInternet::FromJson(nlohmann::ordered_json::parse(R"({
        "online": "yes",
        "answers": [{"status": 200}, {"url": "https://a.test/", "status": 99}, {"url": "https://b.test/"}]})"),
                                           problems);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(net.Online());
    ASSERT_EQ(net.Answers().size(), 1u);
    EXPECT_EQ(net.Answers()[0].url, "https://b.test/");
}

// The client must not finish an operation inside Send, even though the transport could answer at
// once. The request stays pending until the pump, as callers of a real network would see it.
TEST(SimulatedInternet, AClientWithTheTransportAnswersOnTheNextPumpWithoutCurl) {
    engine::HttpClient client;
    client.SetTransport(std::make_shared<SimulatedInternet>(Table()));
    auto op = client.Send(HttpRequest::Head("https://probe.test/generate_204"));
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(client.Pending(), 1u);
    client.Pump();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(op->Result().status, 204);
    EXPECT_EQ(client.Pending(), 0u);
}

// The geo-IP service answers its address with the configured code, else the phone's region
// when it is asked; offline it fails like everything else.
TEST(SimulatedInternet, TheGeoIpServiceAnswersTheCountry) {
    // Installed as the current device because the geo-IP answer takes its region from there. It is
    // a local object, so it has to be uninstalled before the test returns.
    engine::FakeDevice device;
    engine::Device::Use(&device);
    struct Row {
        const char* block;
        const char* region;
        bool online;
        engine::HttpMethod method;
        const char* url;
        int status;  // 0: transport error
        const char* body;
    };
    const char* deviceRegion = R"({"geoIp": {"url": "https://geo.test/json/"}})";
    const char* configured = R"({"geoIp": {"url": "https://geo.test/json/", "countryCode": "de"}})";
    // The configured code wins over the region and is put in capitals, so "de" with region RU
    // gives DE. A query does not matter for the match, while a POST, another path or being offline
    // each end in a transport error.
    const Row rows[] = {
        {deviceRegion, "RU", true, engine::HttpMethod::Get, "https://geo.test/json/", 200, R"({"country_code":"RU"})"},
        {deviceRegion, "BR", true, engine::HttpMethod::Get, "https://geo.test/json/?fields=all", 200, R"({"country_code":"BR"})"},
        {configured, "RU", true, engine::HttpMethod::Get, "https://geo.test/json/", 200, R"({"country_code":"DE"})"},
        {configured, "RU", false, engine::HttpMethod::Get, "https://geo.test/json/", 0, ""},
        {configured, "RU", true, engine::HttpMethod::Post, "https://geo.test/json/", 0, ""},
        {configured, "RU", true, engine::HttpMethod::Get, "https://geo.test/other/", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.block) + " " + row.region + " " + row.url);
        std::vector<std::string> problems;
        auto net = SimulatedInternet::FromJson(nlohmann::ordered_json::parse(row.block), problems);
        EXPECT_TRUE(problems.empty());
        net.SetOnline(row.online);
        // Set after the block was read, so a correct answer shows that the region is looked up at
        // the request and not stored while parsing.
        device.region = row.region;
        HttpRequest request = HttpRequest::Get(row.url);
        request.method = row.method;
        const auto r = net.Exchange(request);
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.error == HttpError::Transport, row.status == 0);
        EXPECT_EQ(r.body, row.body);
    }
    // Without this the current device would keep pointing at a local object that is gone, and
    // later tests would use it.
    engine::Device::Use(nullptr);
}

// The blocks are wrong in turn by being text, lacking the url, having a code that is too long, and
// having a number for the code.
TEST(SimulatedInternet, ABadGeoIpBlockIsReportedAndLeftOut) {
    const char* blocks[] = {
        R"({"geoIp": "https://geo.test/json/"})",
        R"({"geoIp": {"countryCode": "DE"}})",
        R"({"geoIp": {"url": "https://geo.test/json/", "countryCode": "Deutschland"}})",
        R"({"geoIp": {"url": "https://geo.test/json/", "countryCode": 49}})",
    };
    for (const char* block : blocks) {
        SCOPED_TRACE(block);
        std::vector<std::string> problems;
        auto net = SimulatedInternet::FromJson(nlohmann::ordered_json::parse(block), problems);
        ASSERT_EQ(problems.size(), 1u);
        // The problem must name the place in the settings, so that whoever edits the file can find
        // it.
        EXPECT_NE(problems[0].find("internet.geoIp"), std::string::npos) << problems[0];
        // A bad country code drops the whole service, even though the url beside it is good. The
        // address then fails like an unknown one, and does not fall back to the region of the
        // device.
        EXPECT_TRUE(net.GeoIpService().url.empty());
        EXPECT_EQ(net.Exchange(HttpRequest::Get("https://geo.test/json/")).error, HttpError::Transport);
    }
}

}  // namespace
