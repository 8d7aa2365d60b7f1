/*
 * Checks what the physics components offer to editors and loaders: the field paths they list, and
 * how they cope with bad values written straight into their fields. FieldNames lists a freshly
 * built component, and BadValues plays the loader by overwriting fields by name. The objects are
 * built inside a construction scope and woken after it closes, so the bad values are in place
 * before the components start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FieldLister.h"
#include "engine/core/Registry.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

template <class T>
Strings FieldNames() {
    T component;
    Strings out;
    for (const auto& e : FieldLister::List(component)) out.push_back(e.path);
    return out;
}

TEST(PhysicsFields, ComponentsAreRegisteredWithTheirEditorFields) {
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody"})
        EXPECT_NE(TypeRegistry::FindComponent(name), nullptr) << name;
    // The vectors compare element by element, so a renamed, added or reordered field fails here,
    // not just a lost one.
    EXPECT_EQ(FieldNames<BoxCollider>(), (Strings{"isTrigger", "center", "size"}));
    EXPECT_EQ(FieldNames<SphereCollider>(), (Strings{"isTrigger", "center", "radius"}));
    EXPECT_EQ(FieldNames<CapsuleCollider>(), (Strings{"isTrigger", "center", "radius", "height", "direction"}));
    EXPECT_EQ(FieldNames<Rigidbody>(),
              (Strings{"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints"}));
}

class LoadedValues : public heli::test::PhysicsTest {};

// Values written by a loader skip the setters; the components check them when they start.
TEST_F(LoadedValues, OutOfRangeFileValuesAreTamed) {
    // One visitor serves both components, because a field it does not name keeps its value: mass
    // is found on the body, direction on the capsule.
    struct BadValues : FieldVisitor {
        void VisitFloat(const FieldKey& k, float& f) override {
            if (k.name == "mass") f = -3.0f;
        }
        void VisitInteger(const FieldKey& k, int64_t& v, const IntegerRange&) override {
            if (k.name == "direction") v = 7;
        }
    } bad;
    {
        Runtime::ConstructionScope scope;
        auto* g = GameObject::Create("Loaded");
        auto* rb = g->AddComponent<Rigidbody>();
        rb->Fields(bad);
        auto* cap = g->AddComponent<CapsuleCollider>();
        cap->Fields(bad);
    }
    rt().Awaken({GameObject::Find("Loaded")});
    auto* rb = GameObject::Find("Loaded")->GetComponent<Rigidbody>();
    EXPECT_GT(rb->mass(), 0.0f);
    // With gravity off, the velocity read below comes from the impulse alone, which puts the
    // corrected mass to use.
    rb->SetUseGravity(false);
    rb->AddForce({1, 0, 0}, ForceMode::Impulse);
    EXPECT_TRUE(std::isfinite(rb->velocity().x));
    EXPECT_EQ(world().BodyCount(), 1u);
    FixedStep();
    EXPECT_NEAR(GameObject::Find("Loaded")->GetComponent<CapsuleCollider>()->bounds().size().y, 2.0f, 1e-3f);
}

}  // namespace
