#pragma once
// The skip-ad token counter: it fades in when the count changes, gives the new count a punch,
// stays a moment and fades out again. A change during the show starts the show over.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/foundation/save/SaveData.h"

namespace game {

class SkipAdsCounterPanel final : public engine::Behaviour {
public:
    static constexpr float PunchScale = 0.15f;
    static constexpr float PunchTime = 1.0f;

    int LastAmount() const { return _lastAmount; }

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_skipAdsCounter", _skipAdsCounter);
        v("_appearTime", _appearTime);
        v("_showTime", _showTime);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLoadSave(SaveData& data);
    void OnUpdateSkipAdsAmount(int amount);
    void ShowAmount(int amount);
    engine::Routine ShowRoutine(int amount);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _skipAdsCounter;
    float _appearTime = 0.3f;  // seconds of each fade
    float _showTime = 1.5f;    // seconds fully shown
    engine::RoutineHandle _showCoroutine;
    engine::RoutineHandle _fadeCoroutine;
    int _lastAmount = 0;
};

}  // namespace game
