#pragma once
// One line of a result screen: the reward kind's icon and name, and its amount.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/RewardTypes.h"
#include "game/interface/result/RewardLineConfig.h"

namespace game {

class RewardLineUI final : public engine::Behaviour {
public:
    // "mm:ss" below an hour and "hh:mm:ss" from an hour on for the mission's time, else
    // "<amount>$".
    static std::string AmountText(RewardTypes type, int amount);

    void Initialize(RewardTypes type, int amount);
    RewardTypes Type() const { return _type; }
    int Amount() const { return _value; }

    void Fields(engine::FieldVisitor& v) override {
        v("_config", _config);
        v("_icon", _icon);
        v("_name", _name);
        v("_amount", _amount);
    }

private:
    engine::AssetRef<RewardLineConfig> _config;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _amount;
    RewardTypes _type = RewardTypes::Currency;
    int _value = 0;
};

}  // namespace game
