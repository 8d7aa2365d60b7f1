#pragma once
// A button that pays its action after a rewarded ad. It is shown only while an ad is ready
// when it is offered, and once per offer: a press hides it. Its icon says whether a skip-ad
// token will be spent instead of an ad, and a shine runs over it while it is shown.
#include <memory>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/RewardedPlacementTypes.h"
#include "game/monetization/RewardedAdIcons.h"

namespace engine {
class Material;
}

namespace game {

class RewardedButtonPanel final : public engine::Behaviour {
public:
    static constexpr std::string_view ShineLocation = "_ShineLocation";

    // Offers the action when a rewarded ad is ready; false (and hidden) otherwise, and false
    // without a change while an offer stands.
    bool TryToActivate(engine::Action actionOnSuccess, const std::string& prefix, const std::string& postfix);
    void Activate(engine::Action actionOnSuccess, const std::string& prefix, const std::string& postfix);
    void Deactivate();
    // Whether a rewarded ad could be shown now.
    static bool IsReadyToShow();

    bool IsActive() const { return _isActive; }
    float ShineEffect() const { return _shineEffect; }
    // "<prefix> " + the placement's text + " <postfix>", each part only when not empty.
    static std::string ButtonText(RewardedPlacementTypes placement, const std::string& prefix, const std::string& postfix);

    void Fields(engine::FieldVisitor& v) override {
        v("_placementType", _placementType);
        v("_rewardedButton", _rewardedButton);
        v("_rewardedButtonImage", _rewardedButtonImage);
        v("_rewardedIcon", _rewardedIcon);
        v("_adIconsConfig", _adIconsConfig);
        v("_rewardedButtonText", _rewardedButtonText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClick();
    void OnUpdateSkipAdsAmount(int amount);
    void UpdateIcon();
    void SetButtonShown(bool shown);
    engine::Routine Shine();

    RewardedPlacementTypes _placementType = RewardedPlacementTypes::X2;
    engine::Ref<engine::Button> _rewardedButton;
    engine::Ref<engine::Image> _rewardedButtonImage;
    engine::Ref<engine::Image> _rewardedIcon;
    engine::AssetRef<RewardedAdIcons> _adIconsConfig;
    engine::Ref<engine::Text> _rewardedButtonText;
    std::shared_ptr<engine::Material> _shineMaterial;

    engine::RoutineHandle _shine;
    float _shineEffect = -0.25f;
    bool _isActive = false;
    engine::Action _actionOnSuccess;
};

}  // namespace game
