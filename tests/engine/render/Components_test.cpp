/*
 * Checks what the render components remember and report: animator states and parameters, line
 * points, blend shape weights, clip playback and a few plain properties. The tests observe them
 * through getters and counters, and misuse shows up as a count of logged errors. Those counts run
 * on through a whole test, so a new misuse added in the middle shifts the numbers expected after
 * it. The last test ties the components to the type registry and to their listed fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FieldLister.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/NavMeshAgent.h"
#include "engine/render/NavMeshObstacle.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class RenderComponents : public heli::test::EngineTest {
protected:
    // Each call makes a new object, so components added within one test do not share a GameObject.
    template <class T>
    T* Add(const char* name = "Go") { return GameObject::Create(name)->AddComponent<T>(); }
};

TEST_F(RenderComponents, AnimatorKeepsWhatItWasAskedToDo) {
    auto* a = Add<Animator>();
    a->SetEntryState("Idle");
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->Play("Fly");
    // The second argument is the layer and the third the normalized start time, so this leaves
    // "Fly" running on layer 0.
    a->Play("Wave", 1, 0.5f);
    EXPECT_EQ(a->currentStateName(), "Fly");
    EXPECT_EQ(a->currentStateName(1), "Wave");
    EXPECT_FLOAT_EQ(a->currentNormalizedTime(1), 0.5f);
    // The list covers Play calls on both layers, in call order. The entry state "Idle" was never
    // played, so it is absent.
    EXPECT_EQ(a->playedStates(), (std::vector<std::string>{"Fly", "Wave"}));

    a->SetTrigger("Shoot");
    a->SetBool("Landed", true);
    a->SetFloat("Speed", 2.5f);
    a->SetInteger("Gear", 3);
    EXPECT_TRUE(a->IsTriggerSet("Shoot"));
    EXPECT_TRUE(a->GetBool("Landed"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(a->GetInteger("Gear"), 3);
    EXPECT_FALSE(a->GetBool("Never"));  // unset parameters read their default
    a->ResetTrigger("Shoot");
    EXPECT_FALSE(a->IsTriggerSet("Shoot"));

    // A step of zero seconds still counts as a manual update.
    a->Update(0.0f);
    EXPECT_EQ(a->manualUpdateCount(), 1);
    EXPECT_EQ(a->lastManualUpdateDelta(), 0.0f);

    // This flag decides whether going inactive wipes the animator. While it is on, a disable and
    // enable leave the state and parameters as they were.
    a->SetKeepAnimatorStateOnDisable(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(a->currentStateName(), "Fly");
    EXPECT_TRUE(a->GetBool("Landed"));
    a->SetKeepAnimatorStateOnDisable(false);
    // The state is read while the object is still inactive, so the wipe comes with the
    // deactivation and not with the next activation. The current state returns to the entry state,
    // and the parameters are removed rather than set to their defaults.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FALSE(a->HasParameter("Landed"));

    a->Play("Fly");
    a->Rebind();
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->rebindCount(), 1);
}

TEST_F(RenderComponents, LineRendererPositionsAndBounds) {
    auto* line = Add<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    line->SetPositionCount(3);
    line->SetPosition(2, {1, 2, 3});
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 3));
    const std::vector<Vector3> pts{{9, 9, 9}, {8, 8, 8}, {7, 7, 7}, {6, 6, 6}};
    // Four points are passed to a line of three: the first three are stored and the last is
    // dropped, without an error.
    line->SetPositions(pts);
    EXPECT_EQ(line->positionCount(), 3);  // the count stays
    EXPECT_EQ(line->GetPosition(2), Vector3(7, 7, 7));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);

    // Valid indices are 0 to 2. The write at 3, the read at -1 and the negative count each log one
    // error and change nothing, and the failed read returns the zero vector.
    line->SetPosition(3, {0, 0, 0});
    EXPECT_EQ(line->GetPosition(-1), Vector3(0.0f));
    line->SetPositionCount(-2);
    EXPECT_EQ(log().Count(LogLevel::Error), 3);
    EXPECT_EQ(line->positionCount(), 3);
}

TEST_F(RenderComponents, BlendShapesMeshClipsAndPlainProperties) {
    auto* skin = Add<SkinnedMeshRenderer>();
    // Writing index 2 grows the list to three weights, with the skipped ones at 0. Reading beyond
    // the end also gives 0 and logs nothing, while a negative index logs an error.
    skin->SetBlendShapeWeight(2, 75.0f);
    EXPECT_EQ(skin->blendShapeCount(), 3);
    EXPECT_EQ(skin->GetBlendShapeWeight(2), 75.0f);
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(skin->GetBlendShapeWeight(10), 0.0f);
    skin->SetBlendShapeWeight(-1, 1.0f);
    EXPECT_EQ(log().Count(LogLevel::Error), 1);

    auto* player = Add<MeshAnimationPlayer>();
    player->SetClips({{"Walk", 1.0f, true}, {"Die", 0.5f, false}});
    player->Play("Die");
    EXPECT_EQ(player->currentClipIndex(), 1);
    // "Die" lasts 0.5 seconds without looping: it still plays at 0.3 and has ended by 0.6, with
    // its time held at the end.
    rt().StepSeconds(0.3);
    EXPECT_TRUE(player->isPlaying());
    rt().StepSeconds(0.3);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->normalizedTime(), 1.0f);
    player->SetSpeed(2.0f);
    player->Play(0);
    // At speed 2, 0.75 seconds advance the clip by 1.5. "Walk" loops after 1 second, which leaves
    // 0.5.
    rt().StepSeconds(0.75);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5f, 0.05f);
    // An index out of range and an unknown name log one error each, on top of the one from the
    // blend shape, and the current clip stays "Walk".
    player->Play(5);
    player->Play("Nope");
    EXPECT_EQ(log().Count(LogLevel::Error), 3);
    EXPECT_EQ(player->currentClipName(), "Walk");

    auto* decal = Add<DecalProjector>();
    // The fade factor is clamped, so 3 is stored as 1.
    decal->SetFadeFactor(3.0f);
    EXPECT_EQ(decal->fadeFactor(), 1.0f);
    auto* trail = Add<TrailRenderer>();
    trail->Clear();
    EXPECT_EQ(trail->clearCount(), 1);
    auto* agent = Add<NavMeshAgent>();
    EXPECT_TRUE(agent->SetDestination({1, 0, 1}));
    EXPECT_EQ(agent->destination(), Vector3(1, 0, 1));
    auto* sprite = Add<SpriteRenderer>();
    sprite->SetColor(Color::red());
    EXPECT_EQ(sprite->color(), Color::red());
}

TEST_F(RenderComponents, ComponentsAreRegisteredWithTheirFields) {
    for (const char* type : {"Camera", "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer", "LineRenderer",
                             "TrailRenderer", "Light", "TextMesh", "ParticleSystem", "Animator", "MeshAnimationPlayer",
                             "DecalProjector", "NavMeshAgent", "NavMeshObstacle", "VirtualCamera"})
        EXPECT_NE(TypeRegistry::FindComponent(type), nullptr) << type;
    // The light stands alone without a GameObject, as listing its fields needs just the component.
    Light light;
    std::vector<std::string> paths;
    for (const auto& e : FieldLister::List(light)) paths.push_back(e.path);
    // Names and order are compared exactly, so renaming, reordering or adding a listed field of
    // Light means changing this list too.
    EXPECT_EQ(paths, (std::vector<std::string>{"type", "intensity", "color", "range", "spotAngle"}));
    EXPECT_TRUE(TypeRegistry::Conflicts().empty());
}

}  // namespace
