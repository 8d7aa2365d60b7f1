#pragma once
// Names of preference keys. The field name and the stored key differ for the two payment ids.
#include <string_view>

namespace game {

struct GlobalGamePrefs {
    static constexpr std::string_view AllTaskWindow = "AllTaskWindow";
    static constexpr std::string_view YookassaLastPaymentId = "YookassaPaymentId";
    static constexpr std::string_view YookassaProductName = "YookassaProductName";
    static constexpr std::string_view XsollaLastOrderId = "XsollaOrderId";
    static constexpr std::string_view XsollaProductName = "XsollaProductName";
    static constexpr std::string_view LastStarterOffer = "LastStarterOffer";
    static constexpr std::string_view CheatIAPCounter = "CheatIAPCounter";
    static constexpr std::string_view FirstLaunchIAP = "FirstLaunchIAP";
    static constexpr std::string_view FirstLaunchCountry = "FirstLaunchCountry";
};

}  // namespace game
