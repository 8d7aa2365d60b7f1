/*
 * Moves two colliders in and out of each other and compares the exact text of the enter and exit
 * events that follow. The fixture sets up a trigger and a solid box, each with a probe that writes
 * what it hears to one shared journal. A test changes the scene, runs a fixed step and then takes
 * the journal, so each expectation covers only what happened since the previous take. The expected
 * lists fix the order of delivery as well as its content. Some tests take the journal before
 * stepping, to tell events sent at once from those that wait for the step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using heli::test::TriggerJournal;
using heli::test::TriggerProbe;
using Strings = std::vector<std::string>;

namespace {

// Empties the journal as it copies it, so a bare call throws away the events of the setup before
// the part under test.
Strings Take() {
    Strings out = TriggerJournal();
    TriggerJournal().clear();
    return out;
}

// Zone: a static 2 m trigger box at the origin. Mover: a solid 1 m box parked away from it.
class Triggers : public heli::test::PhysicsTest {
protected:
    // The zone is created before the mover, and the expected lists depend on that: the older
    // collider's side comes first. The zone spans x -1 to 1 and the mover starts at 9.5 to 10.5;
    // MoveIn puts it at 0 to 1, wholly inside.
    Triggers() {
        zone = Box("Zone", {0, 0, 0}, Vector3(2.0f), true);
        zoneProbe = zone->gameObject()->AddComponent<TriggerProbe>();
        mover = Box("Mover", {10, 0, 0});
        moverProbe = mover->gameObject()->AddComponent<TriggerProbe>();
    }
    void MoveIn() { mover->transform()->SetPosition({0.5f, 0, 0}); }
    void MoveOut() { mover->transform()->SetPosition({10, 0, 0}); }

    BoxCollider* zone;
    BoxCollider* mover;
    TriggerProbe* zoneProbe;
    TriggerProbe* moverProbe;
};

TEST_F(Triggers, EnterOnceWhileInsideThenExitWhenLeaving) {
    FixedStep();
    EXPECT_EQ(Take(), Strings{});
    MoveIn();
    EXPECT_EQ(Take(), Strings{});  // delivered by the fixed step, not by the move
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Enter", "Mover>Zone:Enter"}));
    // Staying inside adds no events over five more steps, though the pair is still counted as
    // open.
    FixedStep(5);
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(world().TriggerPairCount(), 1u);
    MoveOut();
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Exit", "Mover>Zone:Exit"}));
    MoveIn();
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Enter", "Mover>Zone:Enter"}));
}

TEST_F(Triggers, PairsNeedATriggerAndComeInCreationOrder) {
    auto* wall = Box("Wall", {0, 5, 0});
    wall->gameObject()->AddComponent<TriggerProbe>();
    auto* other = Box("Other", {0, 5.5f, 0});  // solid on solid: no events
    other->gameObject()->AddComponent<TriggerProbe>();
    auto* second = Sphere("Second", {20, 0, 0}, 0.5f, true);  // trigger on trigger counts
    second->gameObject()->AddComponent<TriggerProbe>();
    FixedStep();
    EXPECT_EQ(Take(), Strings{});

    // The sphere now spans x -0.8 to 0.2 and the mover 0 to 1, so they overlap each other as well
    // as the zone, which gives three pairs in one step.
    second->transform()->SetPosition({-0.3f, 0, 0});
    MoveIn();
    FixedStep();
    // (Zone, Mover) then (Zone, Second) then (Mover, Second): the older collider's side first.
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Enter", "Mover>Zone:Enter", "Zone>Second:Enter", "Second>Zone:Enter",
                               "Mover>Second:Enter", "Second>Mover:Enter"}));
    // Exits come before the enters of the same step.
    MoveOut();
    // The wall lands on both the zone and the sphere while the mover leaves both. Zone and Second
    // go on overlapping, so their pair adds nothing to the list.
    wall->transform()->SetPosition({0, 0.5f, 0});
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Exit", "Mover>Zone:Exit", "Mover>Second:Exit", "Second>Mover:Exit",
                               "Zone>Wall:Enter", "Wall>Zone:Enter", "Wall>Second:Enter", "Second>Wall:Enter"}));
}

TEST_F(Triggers, StaticTriggerMovedOntoStaticColliderReportsBothWithoutARigidbody) {
    auto* rock = Box("Rock", {0, 10, 0});
    rock->gameObject()->AddComponent<TriggerProbe>();
    // The zone now spans y 8 to 10 and the rock starts at 9.5, so they overlap by half a metre.
    zone->transform()->SetPosition({0, 9, 0});
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Zone>Rock:Enter", "Rock>Zone:Enter"}));
}

TEST_F(Triggers, DisablingAColliderExitsAtOnceOnBothSides) {
    MoveIn();
    FixedStep();
    Take();
    // The journal is taken with no step in between, which shows that disabling sends the exits
    // itself. The step after it must not send them again.
    mover->SetEnabled(false);
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Exit", "Mover>Zone:Exit"}));
    FixedStep();
    EXPECT_EQ(Take(), Strings{});
    mover->SetEnabled(true);
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Enter", "Mover>Zone:Enter"}));
    // Turning the trigger itself off: the other side hears first.
    zone->SetEnabled(false);
    EXPECT_EQ(Take(), (Strings{"Mover>Zone:Exit", "Zone>Mover:Exit"}));
    EXPECT_EQ(world().TriggerPairCount(), 0u);
}

TEST_F(Triggers, DeactivatingAnObjectExitsAtOnceForTheOtherSide) {
    MoveIn();
    FixedStep();
    Take();
    mover->gameObject()->SetActive(false);
    EXPECT_EQ(Take(), Strings{"Zone>Mover:Exit"});  // an inactive object hears nothing
    FixedStep();
    EXPECT_EQ(Take(), Strings{});
    mover->gameObject()->SetActive(true);
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Enter", "Mover>Zone:Enter"}));
}

TEST_F(Triggers, DestroyingAnObjectExitsWhileItIsStillValid) {
    MoveIn();
    FixedStep();
    Take();
    bool sawLiveCollider = false;
    // Runs in the middle of the destruction: the collider passed in must still be alive and have
    // its transform, while its object is already marked as being destroyed.
    zoneProbe->onExit = [&](Collider& other) {
        sawLiveCollider = other.IsAlive() && other.gameObject()->IsBeingDestroyed() && other.transform() != nullptr;
    };
    Object::Destroy(mover->gameObject());
    EXPECT_EQ(Take(), Strings{});  // deferred to the end of the frame
    FixedStep();
    EXPECT_EQ(Take(), Strings{"Zone>Mover:Exit"});
    EXPECT_TRUE(sawLiveCollider);
    EXPECT_EQ(world().TriggerPairCount(), 0u);
    EXPECT_EQ(world().ColliderCount(), 1u);
}

TEST_F(Triggers, DestroyingTheColliderAloneExitsOnBothSides) {
    MoveIn();
    FixedStep();
    Take();
    // Only the collider goes; the mover's object and probe live on, so that side hears its exit
    // too, unlike when the whole object is destroyed.
    Object::DestroyImmediate(mover);
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Exit", "Mover>Zone:Exit"}));
    // The trigger's own object going away.
    auto* crate = Box("Crate", {0.5f, 0, 0});
    crate->gameObject()->AddComponent<TriggerProbe>();
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Zone>Crate:Enter", "Crate>Zone:Enter"}));
    Object::Destroy(zone->gameObject());
    Step();
    EXPECT_EQ(Take(), Strings{"Crate>Zone:Exit"});
}

TEST_F(Triggers, ACallbackThatDisablesTheOtherSideClosesThePairOnce) {
    // Disabling the mover from inside the zone's enter closes the pair before the mover's turn, so
    // the exit reaches the zone within the same step.
    zoneProbe->onEnter = [&](Collider& other) { other.SetEnabled(false); };
    MoveIn();
    FixedStep();
    // The mover never got its enter, so it gets no exit either.
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Enter", "Zone>Mover:Exit"}));
    FixedStep();
    EXPECT_EQ(Take(), Strings{});
}

// Two pairs end in one step; the first exit's handler takes the second pair's zone away.
TEST_F(Triggers, AnExitHandlerThatRemovesALaterEndingPairsColliderLosesNoExit) {
    // The removal runs inside the first exit's handler, so the far pair's exits land between the
    // two sides of the Zone and Mover pair. A destroyed far zone hears nothing itself; a disabled
    // one still does, after the other side.
    struct Case {
        const char* name;
        void (*remove)(BoxCollider& farZone);
        Strings expected;
    };
    const Case cases[] = {
        {"destroyed at once", [](BoxCollider& z) { Object::DestroyImmediate(z.gameObject()); },
         {"Zone>Mover:Exit", "Far>FarZone:Exit", "Mover>Zone:Exit"}},
        {"disabled", [](BoxCollider& z) { z.SetEnabled(false); },
         {"Zone>Mover:Exit", "Far>FarZone:Exit", "FarZone>Far:Exit", "Mover>Zone:Exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* farZone = Box("FarZone", {20, 0, 0}, Vector3(2.0f), true);
        farZone->gameObject()->AddComponent<TriggerProbe>();
        // Tells at the end of the pass whether the far zone's object still exists, since the raw
        // pointer can't be used once the first case has destroyed it.
        const Ref<GameObject> farZoneObject(farZone->gameObject());
        BoxCollider* far = Box("Far", {20.5f, 0, 0});
        far->gameObject()->AddComponent<TriggerProbe>();
        MoveIn();
        FixedStep();
        Take();
        // Holds references to this pass's case and pointer, so it is cleared before the pass ends.
        zoneProbe->onExit = [&](Collider&) { c.remove(*farZone); };
        MoveOut();
        far->transform()->SetPosition({40, 0, 0});
        FixedStep();
        EXPECT_EQ(Take(), c.expected);
        zoneProbe->onExit = nullptr;
        FixedStep();
        EXPECT_EQ(Take(), Strings{});
        Object::DestroyImmediate(far->gameObject());
        if (farZoneObject) Object::DestroyImmediate(farZoneObject.Get());
    }
}

TEST_F(Triggers, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    // The zone's object carries two probes, so its enter is listed twice. The throwing probe's
    // entry is there as well, because a probe writes to the journal before it calls its handler.
    zoneProbe->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
    auto* second = zone->gameObject()->AddComponent<TriggerProbe>();
    (void)second;
    MoveIn();
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Zone>Mover:Enter", "Zone>Mover:Enter", "Mover>Zone:Enter"}));
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "boom"));
    EXPECT_TRUE(log().Contains("OnTriggerEnter"));
}

TEST_F(Triggers, DisabledBehavioursHearNothing) {
    zoneProbe->SetEnabled(false);
    MoveIn();
    FixedStep();
    EXPECT_EQ(Take(), Strings{"Mover>Zone:Enter"});
}

TEST_F(Triggers, ABodysColliderReportsToItsObjectAndTheBodysObject) {
    auto* heli = Object("Heli", {30, 0, 0});
    auto* rb = heli->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // The box reaches down to y -0.5 and the hook's sphere up to -0.25. They overlap, but both
    // belong to the same body.
    heli->AddComponent<BoxCollider>()->SetSize({2, 1, 2});  // overlaps its own hook: no event
    heli->AddComponent<TriggerProbe>();
    auto* hook = Object("Hook", {30, -1, 0}, heli->transform());
    auto* hookCollider = hook->AddComponent<SphereCollider>();
    hookCollider->SetRadius(0.75f);
    hookCollider->SetIsTrigger(true);
    hook->AddComponent<TriggerProbe>();
    EXPECT_EQ(hookCollider->attachedRigidbody(), rb);
    FixedStep();
    EXPECT_EQ(Take(), Strings{});

    auto* crate = Box("Crate", {0, -10, 0});
    crate->gameObject()->AddComponent<TriggerProbe>();
    // The hook's centre is now at y -9.5 and its sphere reaches -10.25, below the crate's top at
    // -9.5, while the body's box stops at -9. The hook's event goes to its own object and then to
    // the body's; the crate hears of the hook once.
    heli->transform()->SetPosition({0, -8.5f, 0});  // the hook reaches the crate, the body does not
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Hook>Crate:Enter", "Heli>Crate:Enter", "Crate>Hook:Enter"}));
    heli->transform()->SetPosition({0, 0, 30});
    FixedStep();
    EXPECT_EQ(Take(), (Strings{"Hook>Crate:Exit", "Heli>Crate:Exit", "Crate>Hook:Exit"}));
}

TEST_F(Triggers, AFallingBodyPassesThroughATriggerVolume) {
    zone->transform()->SetPosition({0, 2, 0});
    auto* ball = Sphere("Ball", {0, 6, 0}, 0.25f);
    ball->gameObject()->AddComponent<Rigidbody>();
    Strings seen;
    // Events are gathered over the whole fall, so a repeated enter or exit would show up in the
    // list. The final height shows that the trigger did not hold the ball up.
    for (int i = 0; i < 100; ++i) {
        FixedStep();
        for (auto& e : Take())
            if (e.rfind("Zone>", 0) == 0) seen.push_back(e);
    }
    EXPECT_EQ(seen, (Strings{"Zone>Ball:Enter", "Zone>Ball:Exit"}));
    EXPECT_LT(ball->transform()->position().y, -5.0f);
}

}  // namespace
