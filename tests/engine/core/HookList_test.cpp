// The per-frame hook passes: only behaviours that override a hook and are enabled and started are
// called, always in creation order, however often they are disabled and enabled again.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using heli::test::Journal;
using heli::test::Only;
using heli::test::Probe;
using Strings = std::vector<std::string>;

namespace {

class HookPasses : public heli::test::EngineTest {
protected:
    HookPasses() {
        Journal().clear();
        Time::SetFixedDeltaTime(100.0f);
    }
    Probe* Make(const std::string& label) { return GameObject::Create(label)->AddComponent<Probe>(label); }
};

// Overrides LateUpdate only, through a class in between.
class LateOnlyBase : public Behaviour {
protected:
    void LateUpdate() override { Journal().push_back(gameObject()->name() + ":LateUpdate"); }
};
class LateOnly final : public LateOnlyBase {};

TEST_F(HookPasses, OrderStaysCreationOrderThroughDisableEnableAndDeactivation) {
    Probe* a = Make("A");
    Probe* b = Make("B");
    Probe* c = Make("C");
    Step();
    b->SetEnabled(false);
    a->gameObject()->SetActive(false);
    Step();
    c->SetEnabled(false);
    c->SetEnabled(true);
    b->SetEnabled(true);
    a->gameObject()->SetActive(true);
    Journal().clear();
    Step();
    EXPECT_EQ(Only("Update"), (Strings{"A:Update", "B:Update", "C:Update"}));
    EXPECT_EQ(Only("LateUpdate"), (Strings{"A:LateUpdate", "B:LateUpdate", "C:LateUpdate"}));
}

TEST_F(HookPasses, AHookOverriddenInABaseClassIsCalledAndOthersAreNot) {
    GameObject::Create("L")->AddComponent<LateOnly>();
    Make("P");
    Step();
    Journal().clear();
    Step();
    EXPECT_EQ(Only("LateUpdate"), (Strings{"L:LateUpdate", "P:LateUpdate"}));
    EXPECT_EQ(Only("Update"), (Strings{"P:Update"}));
}

// Re-enabled during the pass: one later in creation order runs in that pass, one earlier waits
// for the next frame, as a walk over all behaviours in order would do.
TEST_F(HookPasses, ABehaviourEnabledDuringAPassRunsInItOnlyWhenItComesLater) {
    Probe* early = Make("Early");
    Probe* middle = Make("Middle");
    Probe* late = Make("Late");
    Step();
    early->SetEnabled(false);
    late->SetEnabled(false);
    middle->onUpdate = [&](Probe&) {
        early->SetEnabled(true);
        late->SetEnabled(true);
    };
    Journal().clear();
    Step();
    EXPECT_EQ(Only("Update"), (Strings{"Middle:Update", "Late:Update"}));
    middle->onUpdate = nullptr;
    Journal().clear();
    Step();
    EXPECT_EQ(Only("Update"), (Strings{"Early:Update", "Middle:Update", "Late:Update"}));
}

TEST_F(HookPasses, ABehaviourDestroyedDuringAPassByAnEarlierOneIsNotCalled) {
    Probe* a = Make("A");
    Probe* b = Make("B");
    Make("C");
    Step();
    a->onUpdate = [&](Probe&) { Object::DestroyImmediate(b->gameObject()); };
    Journal().clear();
    Step();
    EXPECT_EQ(Only("Update"), (Strings{"A:Update", "C:Update"}));
}

TEST_F(HookPasses, DisablingDuringThePassSkipsTheRestOfThatFrame) {
    Probe* a = Make("A");
    Probe* b = Make("B");
    Step();
    a->onUpdate = [&](Probe&) { b->SetEnabled(false); };
    Journal().clear();
    Step();
    EXPECT_EQ(Only("Update"), (Strings{"A:Update"}));
    EXPECT_EQ(Only("LateUpdate"), (Strings{"A:LateUpdate"}));
}

}  // namespace
