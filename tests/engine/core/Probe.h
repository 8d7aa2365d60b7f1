/*
 * Records hooks as "id:hook" strings for tests to compare, with optional callbacks that let a test
 * act from inside a hook. Each entry is written before its callback runs, so it survives a
 * throwing callback.
 */
#pragma once
// A behaviour that writes each hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace heli::test {

// One vector shared by all test sources, returned by reference so that callers can clear it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public engine::Behaviour {
public:
    explicit Probe(std::string label = {}) : label(std::move(label)) {}
    std::string label;
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDisable;

    // Unlabelled probes on the same object share its name and cannot be told apart.
    std::string Id() const { return label.empty() ? gameObject()->name() : label; }
    void Note(const char* hook) { Journal().push_back(Id() + ":" + hook); }

protected:
    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); if (onEnable) onEnable(*this); }
    void Start() override { Note("Start"); if (onStart) onStart(*this); }
    void Update() override { Note("Update"); if (onUpdate) onUpdate(*this); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); if (onDisable) onDisable(*this); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
};

// Journal entries of one hook only, in order.
inline std::vector<std::string> Only(const std::string& hook) {
    std::vector<std::string> out;
    // The size check keeps the index of the colon in range. Requiring the colon stops "Update"
    // from also matching "P:LateUpdate".
    for (auto& e : Journal())
        if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
            e[e.size() - hook.size() - 1] == ':')
            out.push_back(e);
    return out;
}

}  // namespace heli::test
