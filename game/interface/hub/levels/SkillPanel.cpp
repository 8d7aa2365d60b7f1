/*
 * Shows one skill and turns its button clicks into static events that carry the skill type. It
 * keeps no point counts: SkillsWindow hears the events, does the counting and answers through
 * ShowUsed and SetFill. Init has to come first, since the type it stores is what the events send.
 */
#include "game/interface/hub/levels/SkillPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/interface/PressFeedback.h"
#include "game/interface/hub/levels/LevelWidgets.h"

namespace game {

ENGINE_COMPONENT(SkillPanel);

void SkillPanel::OnEnable() {
    if (engine::Button* b = _plusButton.TryGet()) b->onClick().AddListener(this, &SkillPanel::OnPlus);
    if (engine::Button* b = _minusButton.TryGet()) b->onClick().AddListener(this, &SkillPanel::OnMinus);
}

void SkillPanel::OnDisable() {
    if (engine::Button* b = _plusButton.TryGet()) b->onClick().RemoveListener(this, &SkillPanel::OnPlus);
    if (engine::Button* b = _minusButton.TryGet()) b->onClick().RemoveListener(this, &SkillPanel::OnMinus);
}

void SkillPanel::Init(PlayerSkillTypes type) {
    _type = type;
    // The enumerator's name is part of the text keys: Strength reads Skill_Name_Strength and
    // Skill_Desc_Strength, so renaming an enumerator means renaming its keys.
    const std::string name(engine::EnumName(type));
    if (engine::Text* t = _name.TryGet()) t->SetText(engine::Localization::Get("Skill_Name_" + name));
    if (engine::Text* t = _description.TryGet()) {
        t->SetText(engine::Localization::Get("Skill_Desc_" + name));
        engine::Color c = t->color();
        c.a = 0.0f;
        t->SetColor(c);
    }
    levels::SetShown(_plusButton, false);
    levels::SetShown(_minusButton, false);
}

void SkillPanel::ShowUsed(bool used) {
    levels::SetShown(_minusButton, used);
    if (engine::Text* t = _description.TryGet()) {
        // Ends a fade still running, so quick plus and minus presses don't leave two tweens
        // pulling the alpha in opposite directions.
        engine::Tweens::KillTarget(t);
        engine::DOFade(t, used ? 1.0f : 0.0f, FadeDuration).SetUpdate(true);
    }
}

void SkillPanel::SetFill(float normalized) {
    engine::Image* filler = _filler.TryGet();
    if (!filler) return;
    // std::clamp would let a NaN through, hence the separate test. A value of 1.3 fills to 1, and
    // NaN or infinity to 0.
    const float to = std::isfinite(normalized) ? std::clamp(normalized, 0.0f, 1.0f) : 0.0f;
    engine::Tweens::KillTarget(filler);
    engine::DOFillAmount(filler, to, FadeDuration).SetUpdate(true);
}

void SkillPanel::Press(engine::Button* button) {
    if (button) levels::Punch(button->transform());
    PressFeedback();
}

void SkillPanel::OnPlus() {
    Press(_plusButton.TryGet());
    OnPlusButton.Invoke(_type);
}

void SkillPanel::OnMinus() {
    Press(_minusButton.TryGet());
    OnMinusButton.Invoke(_type);
}

}  // namespace game
