/*
 * Turns each revenue report into a small integer through a table per revenue kind, and passes it
 * on when it beats the last one stored. A Send call adds the amount to the saved total of its
 * kind, looks up a row, then meets the time gate in TrySendConversionValue and the rising-only
 * gate in SendConversionValue. The tables have separate, ascending index ranges (ads 1 to 50,
 * purchases 51 to 55, subscriptions 56 to 63) over one shared stored value, so once a purchase
 * value is stored no ad value goes out.
 */
#include "kit/ConversionValues.h"

#include <charconv>
#include <limits>

#include "engine/core/DateTime.h"
#include "kit/Save.h"

namespace quorvel {
namespace {

constexpr float Max = std::numeric_limits<float>::max();

std::vector<ConversionValues::ConversationValuePair> AdImpressionRows() {
    // Bounds rise by 1 cent up to 0.30, by 2 cents from 0.32 to 0.50 and by 5 cents from 0.55 to
    // 0.85; larger totals get index 50. A total of 0.33 misses row 31 (0.32) and takes row 32
    // (0.34).
    std::vector<ConversionValues::ConversationValuePair> rows;
    for (int i = 1; i <= 30; ++i) rows.push_back({i, static_cast<float>(i) / 100.0f});
    for (int i = 31; i <= 40; ++i) rows.push_back({i, static_cast<float>(32 + 2 * (i - 31)) / 100.0f});
    for (int i = 41; i <= 47; ++i) rows.push_back({i, static_cast<float>(55 + 5 * (i - 41)) / 100.0f});
    rows.push_back({50, Max});
    return rows;
}

}  // namespace

const std::vector<ConversionValues::ConversationValuePair> ConversionValues::ADImpression = AdImpressionRows();
const std::vector<ConversionValues::ConversationValuePair> ConversionValues::IapRevenue = {
    {51, 2.0f}, {52, 3.0f}, {53, 6.0f}, {54, 15.0f}, {55, Max}};
const std::vector<ConversionValues::ConversationValuePair> ConversionValues::Subscription = {
    {56, 6.0f}, {57, 12.0f}, {58, 18.0f}, {59, 24.0f}, {60, 30.0f}, {61, 36.0f}, {62, 42.0f}, {63, Max}};

ConversionValues::ConversationValuePair ConversionValues::Lookup(const std::vector<ConversationValuePair>& table,
                                                                 float amount) {
    // Rows have to stay in ascending order, since the first bound that fits wins.
    for (const ConversationValuePair& row : table) {
        if (row.UsdRange >= amount) return row;
    }
    // Reached when no bound compares as large enough, as with NaN or infinity.
    return table.front();
}

float ConversionValues::GetAndSaveTotalRevenue(float revenue, const std::string& key) {
    const float total = Save::GetFloat(key, 0.0f) + revenue;
    Save::SetFloat(key, total);
    return total;
}

std::string ConversionValues::GetCoarseValue(float amount) {
    if (amount > 0.5f) return "high";
    if (amount <= 0.2f) return "low";
    return "medium";
}

void ConversionValues::SendAdConversionValue(float revenue) {
    const float total = GetAndSaveTotalRevenue(revenue, TOTAL_ADS_REVENUE);
    TrySendConversionValue(GetAdImpressionByCurrencyValue(total).Index, GetCoarseValue(total));
}

void ConversionValues::SendIapConversionValue(float revenue) {
    const float total = GetAndSaveTotalRevenue(revenue, TOTAL_IAP_REVENUE);
    TrySendConversionValue(GetIapRevenueByPrice(total).Index, {});
}

void ConversionValues::SendSubscriptionConversionValue(float revenue) {
    GetAndSaveTotalRevenue(revenue, TOTAL_SUB_REVENUE);
    TrySendConversionValue(GetSubscription(revenue).Index, {});
}

void ConversionValues::TrySendConversionValue(int value, const std::string& coarse) {
    const std::int64_t now = engine::DateTime::UtcNow().ToUnixSeconds();
    if (!Save::HasKey(INSTALL_TIME)) Save::SetString(INSTALL_TIME, std::to_string(now));
    const std::string stored = Save::GetString(INSTALL_TIME, {});
    std::int64_t installed = 0;
    auto [at, error] = std::from_chars(stored.data(), stored.data() + stored.size(), installed);
    if (error != std::errc() || at != stored.data() + stored.size() || stored.empty()) {
        // Unreadable text restarts the clock from now and drops this attempt.
        Save::SetString(INSTALL_TIME, std::to_string(now));
        return;
    }
    constexpr std::int64_t window = static_cast<std::int64_t>(SEND_INTERVAL_HOURS) * 3600;
    // Counted from the stored time, sends pass before 86400 seconds and after 172800; both edges
    // are held back.
    if (now < installed + window || now > installed + 2 * window) SendConversionValue(value, coarse);
}

void ConversionValues::SendConversionValue(int value, const std::string& coarse) {
    if (LoadConversionValue() >= value) return;
    if (tenjinInstance) {
        if (!coarse.empty()) tenjinInstance->UpdatePostbackConversionValue(value, coarse);
        else tenjinInstance->UpdatePostbackConversionValue(value);
    }
    SaveConversationValue(value);
}

// The default of -1 lets the first table value through.
int ConversionValues::LoadConversionValue() { return Save::GetInt(CONVERSATION_VALUE_SAVE_KEY, -1); }
void ConversionValues::SaveConversationValue(int value) { Save::SetInt(CONVERSATION_VALUE_SAVE_KEY, value); }

}  // namespace quorvel
