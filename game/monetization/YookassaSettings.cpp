/*
 * Supplies the payment shop's credentials and the price list. Each credential is looked up anew on
 * every call, through Credential, in the order environment, file, asset. Prices and descriptions
 * come from the first row for a product, with fallbacks when there is none.
 */
#include "game/monetization/YookassaSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(YookassaSettings);

namespace {

constexpr std::streamsize MaxCredentialsBytes = 64 * 1024;

// The credentials file's object; none when it is absent. A file that cannot be used is
// reported once per run (by what is wrong with it, never its values) and left as it is.
nlohmann::json CredentialsFile() {
    const std::filesystem::path file = engine::Application::DataPath() / YookassaSettings::CredentialsFileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text(static_cast<size_t>(MaxCredentialsBytes) + 1, '\0');
    // One byte more than the limit is requested, so that an oversized file shows itself: 65536
    // bytes are accepted, while reading 65537 means too large. A shorter file ends the read early,
    // and gcount gives the true length.
    in.read(text.data(), MaxCredentialsBytes + 1);
    text.resize(static_cast<size_t>(in.gcount()));
    // With exceptions switched off, malformed text yields a discarded value, which fails the
    // object check below just like an oversized file.
    nlohmann::json doc = text.size() > static_cast<size_t>(MaxCredentialsBytes) ? nlohmann::json()
                                                                                 : nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object()) return doc;
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::Warningf("YookassaSettings: {} is not a JSON object of texts and is not used", file.string());
    }
    return {};
}

}  // namespace

void YookassaSettings::OnEnable() {
    for (size_t i = 0; i < PriceList.size(); ++i) {
        // A row left at the struct's default price of 0 is caught here.
        if (PriceList[i].Price < 1)
            Reject("PriceList[" + std::to_string(i) + "].Price", "a price in whole roubles, at least 1");
    }
}

std::string YookassaSettings::Credential(std::string_view field, const char* environment, const std::string& shipped) const {
    // A variable that is set but empty counts as unset, and a value found here spares reading the
    // file.
    if (const char* value = std::getenv(environment); value && *value) return value;
    const nlohmann::json file = CredentialsFile();
    // An absent or unusable file gives a null document, where find returns end. A field that is
    // empty or not a string also falls through to the asset's value.
    if (const auto it = file.find(field); it != file.end() && it->is_string() && !it->get<std::string>().empty())
        return it->get<std::string>();
    return shipped;
}

std::string YookassaSettings::GetMerchantID(bool isTest) const {
    return isTest ? Credential("TEST_MerchantID", "HELI_YOOKASSA_TEST_SHOP_ID", TEST_MerchantID)
                  : Credential("MerchantID", "HELI_YOOKASSA_SHOP_ID", MerchantID);
}

std::string YookassaSettings::GetKey(bool isTest) const {
    return isTest ? Credential("TEST_Key", "HELI_YOOKASSA_TEST_SECRET_KEY", TEST_Key)
                  : Credential("Key", "HELI_YOOKASSA_SECRET_KEY", Key);
}

// With duplicate rows for a product the first wins, for price and description alike. The pointer
// leads into PriceList.
const IAPPriceList* YookassaSettings::Row(ShopProductNames product) const {
    for (const IAPPriceList& row : PriceList)
        if (row.Product == product) return &row;
    return nullptr;
}

int YookassaSettings::GetPrice(ShopProductNames product) const {
    const IAPPriceList* row = Row(product);
    // A product without a row costs DefaultPrice, 99, and does not fail.
    return row ? row->Price : DefaultPrice;
}

std::string YookassaSettings::GetDescription(ShopProductNames product) const {
    const IAPPriceList* row = Row(product);
    return row ? row->Description : std::string();
}

}  // namespace game
