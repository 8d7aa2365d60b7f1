/*
 * Displays a balance and animates it when the resource event reports a change for the panel's
 * currency. The first amount is read from the save a frame after Start; later ones arrive through
 * OnResourceChanged and UpdateValue, and all of them are drawn by ShowAmount. The class also
 * offers derived panels a repeating button check and a fade in and out.
 */
#include "game/interface/hub/ResourcePanel.h"

#include "engine/core/Registry.h"
#include "engine/device/Device.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/save/PlayerResourcesData.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(ResourcePanel);

void ResourcePanel::Fields(engine::FieldVisitor& v) {
    v("_canvasGroup", _canvasGroup);
    v("_type", _type);
    v("_icon", _icon);
    v("_amountText", _amountText);
    v("_positiveColor", _positiveColor);
    v("_negativeColor", _negativeColor);
}

void ResourcePanel::Awake() { ListenWhileEnabled(PlayerResourcesData::OnChangeResource, &ResourcePanel::OnResourceChanged); }

void ResourcePanel::Start() { StartRoutine(StartPanel()); }

void ResourcePanel::OnEnable() {}
void ResourcePanel::OnDisable() {}

engine::Routine ResourcePanel::StartPanel() {
    co_await engine::NextFrame();
    // Panels of other currency types read nothing here, so their text and the -1 stay until a
    // change arrives.
    if (_type != CurrencyType::Soft && _type != CurrencyType::Hard) co_return;
    SaveSystem* save = SaveSystem::Instance();
    if (!save) co_return;
    _lastValue = save->Resources().Get(_type);
    ShowAmount(static_cast<float>(_lastValue));
}

void ResourcePanel::OnResourceChanged(CurrencyType type, int value) {
    // The comparison is with the last committed balance, so a repeated report of that amount plays
    // no animation.
    if (type == _type && value != _lastValue) UpdateValue(value);
}

void ResourcePanel::UpdateValue(int value) {
    if (engine::Text* text = _amountText.TryGet()) {
        // Finishing the earlier punch returns the text to its normal scale; a new punch would
        // otherwise start from an enlarged one.
        engine::Tweens::CompleteTarget(text->transform());
        engine::DOPunchScale(text->transform(), engine::Vector3(0.1f, 0.1f, 0.1f), AnimationTime, 0, 1.0f);
    }
    // For 100 to 150 the text counts up for 0.3 s, and LastValue still says 100 until the commit
    // at 0.4 s.
    StartRoutine(ZeltLibrary::Float(static_cast<float>(_lastValue), static_cast<float>(value), AnimationTime,
                                               [this](float shown) { ShowAmount(shown); }));
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action([this, value] {
                                                          // Drawing the exact integer again ends the count on
                                                          // the true balance, whatever its last step showed.
                                                          ShowAmount(static_cast<float>(value));
                                                          _lastValue = value;
                                                      }),
                                                      CommitDelay));
}

void ResourcePanel::ShowAmount(float value) {
    engine::Text* text = _amountText.TryGet();
    if (!text) return;
    // The count passes through fractions, which F0 rounds away. Zero takes the positive colour.
    text->SetText(engine::FormatNumber(value, "F0", engine::Culture::ByName(engine::Device::CultureName())));
    text->SetColor(value >= 0.0f ? _positiveColor : _negativeColor);
}

void ResourcePanel::StartButtonChecks(float period) {
    // The flag is never cleared, so enabling the panel again cannot start a second chain. The
    // first check comes one full period after the first call.
    if (_isCheckScheduled) return;
    _isCheckScheduled = true;
    // Invokes, unlike routines, keep running while the panel is disabled.
    Invoke([this, period] { RunButtonCheck(period); }, period);
}

void ResourcePanel::RunButtonCheck(float period) {
    CheckButton();
    // Each run schedules just the next one, so checks never pile up.
    Invoke([this, period] { RunButtonCheck(period); }, period);
}

void ResourcePanel::Show() {
    engine::CanvasGroup* group = _canvasGroup.TryGet();
    if (!group) return;
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    engine::DOFade(group, 1.0f, 0.2f);
}

void ResourcePanel::Hide() {
    engine::CanvasGroup* group = _canvasGroup.TryGet();
    if (!group) return;
    // The fade may outlast the group, so the callback holds a handle and looks it up again.
    const engine::Ref<engine::CanvasGroup> handle(group);
    engine::DOFade(group, 0.0f, 0.2f).OnComplete([handle] {
        if (engine::CanvasGroup* g = handle.TryGet()) {
            g->SetInteractable(false);
            g->SetBlocksRaycasts(false);
        }
    });
}

}  // namespace game
