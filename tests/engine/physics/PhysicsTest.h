/*
 * Gives the physics tests a common fixture: static helpers create an object, place it and attach a
 * configured collider, and the stepping helpers drive the runtime by whole fixed steps. Trigger
 * events end up in one journal shared by the probes, which the fixture empties before each test.
 */
#pragma once
// A runtime per test with helpers that build colliders and bodies, and a behaviour that
// writes the trigger events it receives into a journal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Vector.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace heli::test {

// A static inside an inline function is one object for the whole program, so probes and tests in
// different source files see the same list.
inline std::vector<std::string>& TriggerJournal() {
    static std::vector<std::string> j;
    return j;
}

// Notes "Self>Other:Enter" / "Self>Other:Exit", Self and Other being object names.
class TriggerProbe : public engine::Behaviour {
public:
    // Optional hooks, run after the journal entry is written, so events that a hook causes are
    // listed behind the one that caused it.
    std::function<void(engine::Collider&)> onEnter, onExit;

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        TriggerJournal().push_back(gameObject()->name() + ">" + other.gameObject()->name() + ":Enter");
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        TriggerJournal().push_back(gameObject()->name() + ">" + other.gameObject()->name() + ":Exit");
        if (onExit) onExit(other);
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { TriggerJournal().clear(); }
    // Layer names outlive a single test; without the reset, a name set by one would still be there
    // for the next.
    ~PhysicsTest() override { engine::Layers::ResetToDefaults(); }

    engine::PhysicsWorld& world() { return engine::PhysicsWorld::Current(); }

    // One frame that runs exactly one fixed step.
    void FixedStep(int steps = 1) {
        for (int i = 0; i < steps; ++i) rt().Step(engine::Time::fixedDeltaTime());
    }
    // Adding 0.5 rounds to the nearest step count. A quotient such as 299.99 would otherwise be
    // cut to 299 instead of 300.
    void Seconds(double s) { FixedStep(static_cast<int>(s / engine::Time::fixedDeltaTime() + 0.5)); }

    // The position is set after parenting and is in world space, so a child lands at pos wherever
    // its parent is. In the tests, Object::Destroy still names the engine's class, because lookup
    // before :: ignores functions.
    static engine::GameObject* Object(const std::string& name, const engine::Vector3& pos,
                                      engine::Transform* parent = nullptr) {
        auto* g = engine::GameObject::Create(name, parent);
        g->transform()->SetPosition(pos);
        return g;
    }
    static engine::BoxCollider* Box(const std::string& name, const engine::Vector3& pos,
                                    const engine::Vector3& size = engine::Vector3(1.0f), bool trigger = false) {
        auto* g = Object(name, pos);
        auto* c = g->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    static engine::SphereCollider* Sphere(const std::string& name, const engine::Vector3& pos, float radius,
                                          bool trigger = false) {
        auto* g = Object(name, pos);
        auto* c = g->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    static engine::CapsuleCollider* Capsule(const std::string& name, const engine::Vector3& pos, float radius,
                                            float height, int direction = 1) {
        auto* g = Object(name, pos);
        auto* c = g->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetDirection(direction);
        return c;
    }
    // A 40 x 1 x 40 box whose top face is y = 0.
    static engine::BoxCollider* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
};

}  // namespace heli::test
