#pragma once
// Shows one of the player's balances and counts to each new value: 0.3 s of counting, then
// the new value is committed 0.4 s after the change.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/CurrencyType.h"

namespace game {

class ResourcePanel : public engine::Behaviour {
public:
    static constexpr float AnimationTime = 0.3f;
    // The commit comes a little after the count ends.
    static constexpr float CommitDelay = 0.4f;

    // The balance last committed; -1 before the first one.
    int LastValue() const { return _lastValue; }

    // Input on, fade in; fade out, then input off.
    void Show();
    void Hide();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual engine::Routine StartPanel();
    virtual void OnResourceChanged(CurrencyType type, int value);
    virtual void UpdateValue(int value);

    CurrencyType Type() const { return _type; }

    // Starts, once per panel however often it is enabled, a check of the extra button every
    // `period` seconds of game time; the checks run until the panel is destroyed.
    void StartButtonChecks(float period);
    // One check of the extra button (the chain schedules the next).
    virtual void CheckButton() {}

private:
    void RunButtonCheck(float period);

    void ShowAmount(float value);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    CurrencyType _type = CurrencyType::Soft;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _amountText;
    engine::Color _positiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _negativeColor{1.0f, 0.0f, 0.0f, 1.0f};
    int _lastValue = -1;
    bool _isCheckScheduled = false;
};

}  // namespace game
