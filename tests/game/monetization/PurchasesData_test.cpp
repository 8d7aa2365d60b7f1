// The purchase record's operations on records as stored by older or damaged saves: arrays that
// grow, indices held to their array, lists of the wrong kind replaced, the starter memory and
// the granted web payments.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/JsonArchive.h"
#include "game/foundation/save/PurchasesData.h"

namespace {

using game::PurchasesData;
using game::SmartOfferType;
using game::SpecialOfferType;
using game::StarterOfferType;

// The text must be valid JSON, even in the rows about damaged records, as parse throws on anything
// else. Damage here means a value of the wrong kind, not broken syntax.
PurchasesData Loaded(const std::string& json) {
    PurchasesData data;
    engine::FromJson(engine::OrderedJson::parse(json), data);
    return data;
}

TEST(PurchasesData, AShortSpecialArrayGrowsOnFirstUseAndKeepsItsEntries) {
    PurchasesData buy = Loaded(R"({"SpecialOffers": [1, 0, 0, 0, 0, 0, 0, 7]})");
    // Money is entry 2. The 8 stored entries stay where they are and 24 zeros follow them, which
    // makes 32.
    buy.OnBuySpecialOffer(SpecialOfferType::Money);
    ASSERT_EQ(buy.SpecialOffers.size(), 32u);
    EXPECT_EQ(buy.SpecialOffers[0], 1);
    EXPECT_EQ(buy.SpecialOffers[7], 7);
    EXPECT_EQ(buy.SpecialOffers[2], 1);
    EXPECT_EQ(std::count(buy.SpecialOffers.begin() + 8, buy.SpecialOffers.end(), 0), 24);

    PurchasesData ask = Loaded(R"({"SpecialOffers": [0, 0, 0, 0, 0, 0, 0, 7]})");
    // Blood is entry 7, and its stored count of 7 reads as bought. The question itself changes the
    // record, so it cannot be asked of a const one.
    EXPECT_TRUE(ask.IsSpecialOfferBuyed(SpecialOfferType::Blood));
    EXPECT_EQ(ask.SpecialOffers.size(), 32u) << "asking grows it too";

    PurchasesData starter = Loaded(R"({"StarterOffers": [0, 1]})");
    // BloodAndArmor is entry 16, far past the two stored. The starter array has to reach its full
    // 48 before the write.
    starter.OnBuyStarterOffer(StarterOfferType::BloodAndArmor);
    ASSERT_EQ(starter.StarterOffers.size(), 48u);
    EXPECT_EQ(starter.StarterOffers[16], 1);
    EXPECT_EQ(starter.StarterOffers[1], 1);
}

TEST(PurchasesData, BuyingASpecialOfferTwiceCountsTwoAndAStarterOrSmartOfferStaysOne) {
    PurchasesData data;
    // Two rounds tell counting from marking: the special offer's entry is incremented, while the
    // starter and smart entries are set to 1 and stay there.
    for (int i = 0; i < 2; ++i) {
        data.OnBuySpecialOffer(SpecialOfferType::Armor);
        data.OnBuyStarterOffer(StarterOfferType::Money3);
        data.OnBuySmartOffer(SmartOfferType::Smart_Offer_Base_2);
    }
    EXPECT_EQ(data.SpecialOffers[5], 2);
    EXPECT_EQ(data.StarterOffers[2], 1);
    EXPECT_EQ(data.SmartOffers[4], 1);
    EXPECT_EQ(data.SmartOfferResult->Debug(), "Smart_Offer_Base_2: True");
    // There is one result for all smart offers, so closing Giga replaces the bought Base_2 and
    // does not sit beside it.
    data.OnCloseSmartOffer(SmartOfferType::Smart_Offer_Giga);
    EXPECT_EQ(data.SmartOfferResult->Debug(), "Smart_Offer_Giga: False");
}

// `after` is the whole array, so a row checks its size as well as the entry written.
struct ShortArrayRow {
    const char* name;
    const char* stored;
    std::vector<int> after;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its bytes.
void PrintTo(const ShortArrayRow& r, std::ostream* os) { *os << r.name; }

class ArraysThatDoNotGrow : public ::testing::TestWithParam<ShortArrayRow> {};

// The smart offers' array keeps its stored size: the entry is the last one it has.
TEST_P(ArraysThatDoNotGrow, AreWrittenAtTheirLastEntryAndNeverPastTheirEnd) {
    const ShortArrayRow& row = GetParam();
    PurchasesData data = Loaded(row.stored);
    // Giga is entry 14. On an array of three the index is held to 2, which gives {0, 0, 1}.
    data.OnBuySmartOffer(SmartOfferType::Smart_Offer_Giga);
    EXPECT_EQ(data.SmartOffers, row.after);
}

INSTANTIATE_TEST_SUITE_P(Table, ArraysThatDoNotGrow,
                         ::testing::Values(ShortArrayRow{"Short", R"({"SmartOffers": [0, 0, 0]})", {0, 0, 1}},
                                           ShortArrayRow{"Empty", R"({"SmartOffers": []})",
                                                         [] {
                                                             // An empty array has no last entry to fall back on,
                                                             // so this row expects it at the full 32 with Giga in
                                                             // its own place, 14.
                                                             std::vector<int> v(32, 0);
                                                             v[14] = 1;
                                                             return v;
                                                         }()}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WrongKindRow {
    const char* name;
    const char* stored;
};
void PrintTo(const WrongKindRow& r, std::ostream* os) { *os << r.name; }

class ListsOfTheWrongKind : public ::testing::TestWithParam<WrongKindRow> {};

// One bad entry costs the whole list: [1, "x"] loses its valid 1 too and becomes 32 zeros. One
// warning is logged for it.
TEST_P(ListsOfTheWrongKind, AreReplacedAndTheRestOfTheRecordIsRead) {
    engine::LogCapture log;
    const PurchasesData data = Loaded(GetParam().stored);
    EXPECT_EQ(data.SpecialOffers, std::vector<int>(32, 0));
    EXPECT_EQ(data.MoneyIAPAmount, 3) << "the members after it are still read";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// The first two rows are no arrays at all; the last two are arrays with an entry that is not a
// whole number. Cutting 0.5 down to 0 would leave a list of one entry and fail the size.
INSTANTIATE_TEST_SUITE_P(Table, ListsOfTheWrongKind,
                         ::testing::Values(WrongKindRow{"Text", R"({"SpecialOffers": "none", "MoneyIAPAmount": 3})"},
                                           WrongKindRow{"Object", R"({"SpecialOffers": {"a": 1}, "MoneyIAPAmount": 3})"},
                                           WrongKindRow{"TextEntry", R"({"SpecialOffers": [1, "x"], "MoneyIAPAmount": 3})"},
                                           WrongKindRow{"Fraction", R"({"SpecialOffers": [0.5], "MoneyIAPAmount": 3})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PurchasesData, TheLastTwoStarterOffersShownAreRemembered) {
    PurchasesData data = Loaded(R"({"LastShowedStarterOffers": ["Money1", "Money2", "Money3", "Money4"]})");
    // The stored list is already longer than two, so dropping a single entry per call would not be
    // enough. Five names have to come down to the last two.
    data.OnShowStarterOffer(StarterOfferType::Sprays);
    EXPECT_EQ(data.LastShowedStarterOffers, (std::vector<StarterOfferType>{StarterOfferType::Money4, StarterOfferType::Sprays}));
    PurchasesData fresh;
    for (StarterOfferType t : {StarterOfferType::Money1, StarterOfferType::Money2, StarterOfferType::Money3}) fresh.OnShowStarterOffer(t);
    EXPECT_EQ(fresh.LastShowedStarterOffers, (std::vector<StarterOfferType>{StarterOfferType::Money2, StarterOfferType::Money3}));
}

TEST(PurchasesData, GrantedPaymentsAreRememberedOnceAndTheOldestGoFirst) {
    PurchasesData data;
    data.RememberGrantedPayment("p-1");
    data.RememberGrantedPayment("p-1");
    EXPECT_EQ(data.GrantedPaymentIds.size(), 1u);
    // The loop adds one more than the memory holds, which pushes out p-1. With a memory of 32 it
    // ends at p-33 and leaves p-2 to p-33.
    for (int i = 2; i <= PurchasesData::GrantedPaymentsMemory + 1; ++i) data.RememberGrantedPayment("p-" + std::to_string(i));
    EXPECT_EQ(data.GrantedPaymentIds.size(), static_cast<size_t>(PurchasesData::GrantedPaymentsMemory));
    EXPECT_FALSE(data.IsPaymentGranted("p-1"));
    EXPECT_TRUE(data.IsPaymentGranted("p-33"));
    // Goes through the JSON text and back, so both the ids and their order have to survive a save.
    const PurchasesData back = Loaded(engine::ToJson(data).dump());
    EXPECT_EQ(back.GrantedPaymentIds, data.GrantedPaymentIds) << "kept with the save";
}

}  // namespace
