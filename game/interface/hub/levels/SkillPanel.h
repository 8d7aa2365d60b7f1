#pragma once
// One skill of the skills window: its name, a description that shows once points are placed
// on it, a fill of its level with those points, and plus and minus buttons.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/save/PlayerLevelSaveData.h"

namespace game {

class SkillPanel : public engine::Behaviour {
public:
    static inline engine::Event<PlayerSkillTypes> OnPlusButton;
    static inline engine::Event<PlayerSkillTypes> OnMinusButton;
    static constexpr float FadeDuration = 0.2f;

    // Names the panel after its skill; the description is transparent and both buttons hide.
    void Init(PlayerSkillTypes type);
    // Points placed on the skill show the minus button and the description.
    void ShowUsed(bool used);
    // The skill's share of its last level, 0..1.
    void SetFill(float normalized);
    PlayerSkillTypes Type() const { return _type; }

    void Fields(engine::FieldVisitor& v) override {
        v("_filler", _filler);
        v("_name", _name);
        v("_description", _description);
        v("_plusButton", _plusButton);
        v("_minusButton", _minusButton);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlus();
    void OnMinus();
    static void Press(engine::Button* button);

    engine::Ref<engine::Image> _filler;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Button> _plusButton;
    engine::Ref<engine::Button> _minusButton;
    PlayerSkillTypes _type = PlayerSkillTypes::Strength;
};

}  // namespace game
