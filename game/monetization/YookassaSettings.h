#pragma once
// The web payment settings: the shop's identifiers and secret keys, and the price list in
// whole roubles with the text shown on the payment and its receipt.
//
// The shipped asset carries placeholders only. The build's real values come from the
// environment (HELI_YOOKASSA_SHOP_ID, HELI_YOOKASSA_SECRET_KEY, and HELI_YOOKASSA_TEST_SHOP_ID,
// HELI_YOOKASSA_TEST_SECRET_KEY for the test shop), else from payment-credentials.json in the
// data folder (the same four names as the fields; the game only reads it). They are sent only
// in the Authorization header of the payment API's requests and never logged or stored.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/ShopProductNames.h"

namespace game {

struct IAPPriceList {
    ShopProductNames Product = ShopProductNames::Money_1;
    int Price = 0;            // whole roubles
    std::string Description;  // on the payment and its receipt

    void Fields(engine::FieldVisitor& v) {
        v("Product", Product);
        v("Price", Price);
        v("Description", Description);
    }
};

class YookassaSettings : public engine::DataAsset {
public:
    static constexpr int DefaultPrice = 99;
    static constexpr std::string_view CredentialsFileName = "payment-credentials.json";

    std::string MerchantID;
    std::string Key;
    std::string TEST_MerchantID;
    std::string TEST_Key;
    std::vector<IAPPriceList> PriceList;

    // The build's shop identifier and secret key, of the test shop or the live one.
    std::string GetMerchantID(bool isTest) const;
    std::string GetKey(bool isTest) const;
    // The first matching row's price, or DefaultPrice; its description, or "".
    int GetPrice(ShopProductNames product) const;
    std::string GetDescription(ShopProductNames product) const;

    void Fields(engine::FieldVisitor& v) override {
        v("MerchantID", MerchantID);
        v("Key", Key);
        v("TEST_MerchantID", TEST_MerchantID);
        v("TEST_Key", TEST_Key);
        v("PriceList", PriceList);
    }

protected:
    void OnEnable() override;

private:
    // The environment's value, else the credentials file's, else the asset's.
    std::string Credential(std::string_view field, const char* environment, const std::string& shipped) const;
    const IAPPriceList* Row(ShopProductNames product) const;
};

}  // namespace game
