#pragma once
// The level-up window: the level reached, the reward with its icon, a claim button and, for
// rewards with an amount, an offer to double it for a rewarded ad. Each opening is claimed
// once: by the claim button or by the doubled reward, whichever comes first.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/hub/levels/PlayerLevelReward.h"
#include "game/interface/hub/levels/PlayerLevelRewardIconsSO.h"
#include "game/monetization/RewardedButtonPanel.h"

namespace game {

class LevelUpWindow : public engine::Behaviour {
public:
    // The reward claimed (doubled when the ad was watched).
    static inline engine::Event<const PlayerLevelReward&> OnClaimButtonClick;
    static constexpr float FadeDuration = 0.2f;

    const PlayerLevelReward& Reward() const { return _reward; }
    int Level() const { return _level; }
    bool IsOpen() const { return _isOpen; }

    void Fields(engine::FieldVisitor& v) override {
        v("_rewardIcons", _rewardIcons);
        v("_canvasGroup", _canvasGroup);
        v("_levelUpText", _levelUpText);
        v("_rewardHeaderText", _rewardHeaderText);
        v("_skillPointText", _skillPointText);
        v("_rewardText", _rewardText);
        v("_claimButtonText", _claimButtonText);
        v("_rewardIcon", _rewardIcon);
        v("_claimButton", _claimButton);
        v("_x2Reward", _x2Reward);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open(const PlayerLevelReward& reward, int level);
    void OfferDoubling();
    void OnDoubled(int offer);
    void OnClaimClick();
    void Claim();
    void UpdateRewardText();
    void ShowWindow(bool shown);

    engine::AssetRef<PlayerLevelRewardIconsSO> _rewardIcons;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _levelUpText;
    engine::Ref<engine::Text> _rewardHeaderText;
    engine::Ref<engine::Text> _skillPointText;
    engine::Ref<engine::Text> _rewardText;
    engine::Ref<engine::Text> _claimButtonText;
    engine::Ref<engine::Image> _rewardIcon;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<RewardedButtonPanel> _x2Reward;
    PlayerLevelReward _reward;
    int _level = 0;
    bool _isOpen = false;
    // Counts the openings, so a doubled reward pays only the opening that offered it.
    int _offer = 0;
};

}  // namespace game
