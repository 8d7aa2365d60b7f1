#pragma once
// The base of a mission's win and fail conditions. A condition settles once: it completes or
// fails, never both and never twice.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "game/battle/conditions/LoseReasonTypes.h"

namespace game {

class MissionCondition : public engine::Behaviour {
public:
    // Declared for listeners; nothing raises it.
    engine::Event<MissionCondition&> OnInitialized;
    engine::Event<MissionCondition&> OnCompleted;
    engine::Event<MissionCondition&, LoseReasonTypes> OnFailed;
    // After the progress event of a completion; no listener.
    engine::Event<MissionCondition&> OnMissionStatusChanged;
    // (current, total): progress may have changed.
    engine::Event<float, float> OnProgressChanged;

    virtual bool IsCompleted() const { return _isCompleted; }
    bool IsFailed() const { return _isFailed; }
    bool HasProgress() const { return _hasProgress; }
    // The localised display name.
    std::string Name() const;

    virtual float Progress() const;
    virtual float Current() const { return _isCompleted ? 1.0f : 0.0f; }
    virtual float Total() const { return 1.0f; }

    void Complete();
    void Fail(LoseReasonTypes reason);
    void RaiseProgressChanged() { OnProgressChanged.Invoke(Current(), Total()); }

    void Fields(engine::FieldVisitor& v) override {
        v("_localizationCode", _localizationCode);
        v("_hasProgress", _hasProgress);
    }

private:
    std::string _localizationCode;
    bool _hasProgress = false;
    bool _isCompleted = false;
    bool _isFailed = false;
};

}  // namespace game
