#pragma once
// An animation state machine's visible state. Headless nothing is evaluated: the animator
// keeps the state each layer was told to play, its parameters, and what was asked of it.
// Parameters come into being when first set; reading one never set gives 0 / false.
// When disabled without keepAnimatorStateOnDisable, its layers go back to their entry
// state and its parameters are forgotten, as a real state machine resets.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"

namespace engine {

ENGINE_ENUM(AnimatorUpdateMode, int, Normal, AnimatePhysics, UnscaledTime);

class Animator : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    float speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode m) { _updateMode = m; }
    bool applyRootMotion() const { return _applyRootMotion; }
    void SetApplyRootMotion(bool on) { _applyRootMotion = on; }
    bool keepAnimatorStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool on) { _keepStateOnDisable = on; }
    // Name of the controller asset.
    const std::string& controller() const { return _controller; }
    void SetController(std::string name) { _controller = std::move(name); }

    // Layer -1 means the base layer (0).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Headless cross-fades are instant: the same as Play.
    void CrossFade(std::string_view stateName, float transitionDuration, int layer = -1, float normalizedTime = 0.0f);
    // "" until something played (or the entry state if one is set).
    const std::string& currentStateName(int layer = 0) const;
    float currentNormalizedTime(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const { return currentStateName(layer) == stateName; }
    // The state a layer starts in (and returns to on Rebind).
    void SetEntryState(std::string stateName, int layer = 0);
    // Every state played, in order (Play and CrossFade).
    const std::vector<std::string>& playedStates() const { return _played; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Back to the entry states with parameters forgotten.
    void Rebind();
    int rebindCount() const { return _rebinds; }
    // Evaluates now by `deltaTime` (Update(0) evaluates the current pose); recorded only.
    void Update(float deltaTime);
    int manualUpdateCount() const { return _manualUpdates; }
    float lastManualUpdateDelta() const { return _lastManualDelta; }

protected:
    using Behaviour::Update;
    void OnDisable() override;

private:
    struct LayerState {
        std::string entry;
        std::string current;
        float normalizedTime = 0.0f;
    };
    LayerState& Layer(int layer);
    void ResetState();

    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    bool _applyRootMotion = false;
    bool _keepStateOnDisable = false;
    std::string _controller;
    std::map<int, LayerState> _layers;
    std::vector<std::string> _played;
    std::map<std::string, bool, std::less<>> _triggers;
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    int _rebinds = 0;
    int _manualUpdates = 0;
    float _lastManualDelta = 0.0f;
};

}  // namespace engine
