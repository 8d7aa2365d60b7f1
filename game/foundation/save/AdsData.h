#pragma once
// The ad switch of the save: false once ad removal was bought or restored.
namespace game {

struct AdsData {
    bool IsAdsEnabled = true;

    friend bool operator==(const AdsData&, const AdsData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("IsAdsEnabled", IsAdsEnabled);
    }
};

}  // namespace game
