// Paid purchases from `heli play`: `--autoplay --buy 1` buys the cheapest currency pack
// through the store and credits it once, or through the web payment API with `--region RU`;
// the shop's credentials never show in what a run leaves behind; owned products are restored
// at start.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/net/Base64.h"
#include "tests/autoplay/HeliRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using heli::test::MatchingLines;
using heli::test::ReadFile;
using heli::test::RunHeli;

// Shared by the store, web and credentials tests, which append their own region and data folder.
// The fixed seed and start time give those runs the same starting inputs.
constexpr const char* BuyRun = "play --autoplay --missions 5 --buy 1 --seed 3 --start-time 2026-03-01T09:30:00Z";
// Must equal the amount in that config, because both balance checks add it as a plain number.
constexpr int PackAmount = 2000;  // configs/shop/CurrencyOffer_1.json

// Falls back to the working directory when HELI_SOURCE_DIR is unset, as RunHeli does, so the test
// and the program use the same tree.
fs::path Assets() {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    return fs::path(src ? src : ".") / "assets";
}

// The mission rewards minus the hub's prices, as printed.
long EarnedMinusSpent(const std::string& out) {
    long total = 0;
    // Both patterns must match a whole line, so the reward has to be the last thing printed on it.
    // A reward may be negative, while a price is digits only and is subtracted below. Rewards of
    // 500 and 400 with one purchase for 290 give 610.
    const std::regex reward(R"(mission \S+ cycle \d+: .* reward (-?\d+))"), bought(R"(hub: bought .* for (\d+), balance \d+)");
    for (const std::string& line : MatchingLines(out, ".*")) {
        std::smatch m;
        if (std::regex_match(line, m, reward)) total += std::stol(m[1].str());
        if (std::regex_match(line, m, bought)) total -= std::stol(m[1].str());
    }
    return total;
}

// Counts overlapping hits too, since each search resumes one character after the last hit: "aa"
// occurs twice in "aaa".
int CountOf(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

TEST(Purchases, TheBotBuysTheCheapestPackThroughTheStoreAndItIsCreditedOnce) {
    heli::test::TempDir data("heli-buy-store");
    const auto r = RunHeli(std::string(BuyRun) + " --region US --data-dir '" + data.path().string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Comparing the whole list also fails the test on a second purchase line or another outcome.
    EXPECT_EQ(MatchingLines(r.out, "purchase .*"), std::vector<std::string>{"purchase Money_1 via store: granted"}) << r.out;
    EXPECT_TRUE(MatchingLines(r.out, "restored .*").empty()) << "nothing is owned on a fresh folder";
    const std::string events = ReadFile(data / "events.jsonl");
    // These fragments are matched as raw text, so they rely on events being written without spaces
    // and with these keys side by side in this order.
    EXPECT_EQ(CountOf(events, R"("call":"buy")"), 1);
    EXPECT_EQ(CountOf(events, R"("callback":"purchase","status":"Success")"), 1);
    const nlohmann::json save = nlohmann::json::parse(ReadFile(data / "saves" / "Helicopter.tarnwick.json"));
    // With 610 earned after spending, the save must hold 2610; a pack credited twice would give
    // 4610.
    EXPECT_EQ(save["Resources"]["Resources"]["Soft"], EarnedMinusSpent(r.out) + PackAmount);
    EXPECT_EQ(save["Analytics"]["Purchases"]["Money_1"], 1);
}

TEST(Purchases, InRussiaTheSamePurchaseGoesThroughTheWebPaymentApi) {
    heli::test::TempDir data("heli-buy-web");
    const auto r = RunHeli(std::string(BuyRun) + " --region RU --data-dir '" + data.path().string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(MatchingLines(r.out, "purchase .*"), std::vector<std::string>{"purchase Money_1 via web: granted"}) << r.out;
    const std::string events = ReadFile(data / "events.jsonl");
    EXPECT_EQ(CountOf(events, R"("request":"create","authorized":true)"), 1) << events;
    EXPECT_EQ(CountOf(events, R"("sdk":"browser","call":"open_url")"), 1);
    EXPECT_EQ(CountOf(events, R"("call":"buy")"), 0) << "the store is not asked";
    EXPECT_EQ(ReadFile(data / "prefs.json").find("Yookassa"), std::string::npos) << "no payment key left behind";
    const nlohmann::json save = nlohmann::json::parse(ReadFile(data / "saves" / "Helicopter.tarnwick.json"));
    EXPECT_EQ(save["Resources"]["Resources"]["Soft"], EarnedMinusSpent(r.out) + PackAmount);
}

TEST(Purchases, TheShopsCredentialsNeverShowInWhatARunLeavesBehind) {
    const std::string shop = "shop-531977", key = "live_Zr8k2QpX7mVb4";
    heli::test::TempDir assets("heli-buy-assets"), data("heli-buy-secrets");
    // The run gets its own copy of the assets, so the shipped settings are never edited.
    fs::copy(Assets(), assets.path(), fs::copy_options::recursive);
    // ordered_json keeps the file's key order when it is written back; plain json would sort the
    // keys.
    nlohmann::ordered_json services = nlohmann::ordered_json::parse(ReadFile(assets / "settings/services.json"));
    services["paymentApi"]["shopId"] = shop;
    services["paymentApi"]["secretKey"] = key;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(assets / "settings/services.json") << services.dump(2);

    const auto r = RunHeli(std::string(BuyRun) + " --region RU --assets '" + assets.path().string() + "' --data-dir '" +
                               data.path().string() + "'",
                           "HELI_YOOKASSA_SHOP_ID='" + shop + "' HELI_YOOKASSA_SECRET_KEY='" + key + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Stops here unless the web purchase went through, since a run that never used the credentials
    // would prove nothing by not showing them.
    ASSERT_EQ(MatchingLines(r.out, "purchase .*"), std::vector<std::string>{"purchase Money_1 via web: granted"})
        << "the configured credentials were sent and accepted\n" << r.out;

    std::vector<std::pair<std::string, std::string>> outputs;
    outputs.emplace_back("stdout", r.out);
    outputs.emplace_back("stderr", r.err);
    for (const auto& entry : fs::recursive_directory_iterator(data.path()))
        if (entry.is_regular_file()) outputs.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
    // The two streams count towards the five, so at least three files must come from the data
    // folder.
    ASSERT_GE(outputs.size(), 5u) << "the log, events, preferences and the save were written";
    // HTTP Basic authentication sends the pair in this encoded form, which a search for the plain
    // values would miss.
    const std::string basic = engine::Base64::Encode(shop + ":" + key);
    for (const auto& [name, text] : outputs) {
        SCOPED_TRACE(name);
        for (const std::string& secret : {shop, key, basic}) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
}

TEST(Purchases, OwnedOneTimeProductsAreRestoredAtStartAndSaved) {
    heli::test::TempDir data("heli-restore");
    std::ofstream(data / "store-account.json")
        << R"({"owned": ["com.tarnwick.heli.helicopter_1", "com.tarnwick.heli.remove_ads"], "transactions": 2})";
    // Without --autoplay or --buy, ownership can come only from the account file written above.
    const auto r = RunHeli("play --seconds 3 --data-dir '" + data.path().string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The parentheses around the vector keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(MatchingLines(r.out, "restored .*"), (std::vector<std::string>{"restored Helicopter_1", "restored RemoveAds"}));
    const nlohmann::json save = nlohmann::json::parse(ReadFile(data / "saves" / "Helicopter.tarnwick.json"));
    EXPECT_EQ(save["Helicopters"]["Helicopters"]["AH_64D_Apache"]["IsOpen"], true);
    EXPECT_EQ(save["Ads"]["IsAdsEnabled"], false);
}

}  // namespace
