/*
 * Keeps an animator's layers and parameters as plain data and evaluates nothing. Play and
 * CrossFade overwrite one layer's current state and append to a history; each parameter type has
 * its own map, which setters fill and getters read without adding entries. ResetState is the
 * shared way back to the entry states, reached from Rebind and, unless state is kept, from
 * OnDisable; the history and the counters survive it.
 */
#include "engine/render/Animator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(Animator);
ENGINE_METHOD(Animator, SetTrigger);
ENGINE_METHOD(Animator, ResetTrigger);
ENGINE_METHOD(Animator, Rebind);

void Animator::Fields(FieldVisitor& v) {
    v("controller", _controller);
    v("speed", _speed);
    v("updateMode", _updateMode);
    v("applyRootMotion", _applyRootMotion);
    v("keepAnimatorStateOnDisable", _keepStateOnDisable);
    // The visitor works on a copy, so a changed entry goes through SetEntryState, which can move
    // the current state along with it.
    std::string entry = Layer(0).entry;
    v("entryState", entry);
    if (entry != Layer(0).entry) SetEntryState(entry, 0);
}
namespace {
template <class M, class V>
void Put(M& map, std::string_view name, V value) {
    // The maps compare with std::less<>, so a string_view is looked up directly and a std::string
    // is built just for a new name.
    auto it = map.find(name);
    if (it == map.end()) map.emplace(std::string(name), value);
    else it->second = value;
}
template <class M>
typename M::mapped_type Read(const M& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? typename M::mapped_type{} : it->second;
}
}  // namespace

// Creates the layer with empty states when it is missing, which is why the const readers use find
// instead.
Animator::LayerState& Animator::Layer(int layer) { return _layers[layer < 0 ? 0 : layer]; }

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (stateName.empty()) {
        Log::Warningf("Animator on '{}': Play with an empty state name", name());
        return;
    }
    LayerState& l = Layer(layer);
    l.current = std::string(stateName);
    l.normalizedTime = normalizedTime;
    _played.emplace_back(stateName);
}

void Animator::CrossFade(std::string_view stateName, float /*transitionDuration*/, int layer, float normalizedTime) {
    Play(stateName, layer, normalizedTime);
}

const std::string& Animator::currentStateName(int layer) const {
    // The caller gets a reference, so a missing layer needs an empty string that outlives the
    // call.
    static const std::string none;
    auto it = _layers.find(layer < 0 ? 0 : layer);
    return it == _layers.end() ? none : it->second.current;
}

float Animator::currentNormalizedTime(int layer) const {
    auto it = _layers.find(layer < 0 ? 0 : layer);
    return it == _layers.end() ? 0.0f : it->second.normalizedTime;
}

void Animator::SetEntryState(std::string stateName, int layer) {
    LayerState& l = Layer(layer);
    // Must run before entry is overwritten, as it compares with the old one. With entry and
    // current both "Idle", setting "Run" changes both; with current "Jump", only the entry
    // changes.
    if (l.current.empty() || l.current == l.entry) l.current = stateName;
    l.entry = std::move(stateName);
}

void Animator::SetTrigger(std::string_view name) { Put(_triggers, name, true); }
// Stores false instead of erasing, so HasParameter still finds the trigger.
void Animator::ResetTrigger(std::string_view name) { Put(_triggers, name, false); }
bool Animator::IsTriggerSet(std::string_view name) const { return Read(_triggers, name); }
void Animator::SetBool(std::string_view name, bool value) { Put(_bools, name, value); }
bool Animator::GetBool(std::string_view name) const { return Read(_bools, name); }
void Animator::SetFloat(std::string_view name, float value) { Put(_floats, name, value); }
float Animator::GetFloat(std::string_view name) const { return Read(_floats, name); }
void Animator::SetInteger(std::string_view name, int value) { Put(_ints, name, value); }
int Animator::GetInteger(std::string_view name) const { return Read(_ints, name); }

bool Animator::HasParameter(std::string_view name) const {
    return _triggers.contains(name) || _bools.contains(name) || _floats.contains(name) || _ints.contains(name);
}

void Animator::ResetState() {
    for (auto& [index, l] : _layers) {
        // A layer that never had an entry state goes back to an empty name.
        l.current = l.entry;
        l.normalizedTime = 0.0f;
    }
    _triggers.clear();
    _bools.clear();
    _floats.clear();
    _ints.clear();
}

void Animator::Rebind() {
    ResetState();
    ++_rebinds;
}

void Animator::Update(float deltaTime) {
    ++_manualUpdates;
    _lastManualDelta = deltaTime;
}

void Animator::OnDisable() {
    if (!_keepStateOnDisable) ResetState();
}

}  // namespace engine
