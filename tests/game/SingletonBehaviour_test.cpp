/*
 * Checks how a single-instance component registers, refuses duplicates and forgets its
 * registration. Keeper and Note write every hook they get into one shared list, so a test can
 * compare the exact order of calls after stepping frames. Registrations are held per type and
 * outlive the objects, which is why the fixture clears them before and after each test. Keeper
 * covers the variant that survives scene loads, Local the scene-bound one, and SaveSystem a real
 * component with data.
 */
#include "game/foundation/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The list is shared by all tests in the process, so entries from one test stay until the
// fixture's constructor or a test empties it.
std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

// A manager that survives scene loads and notes every hook it gets.
class Keeper final : public game::SingletonBehaviourDontDestroy<Keeper> {
public:
    explicit Keeper(std::string label = "Keeper") : label(std::move(label)) {}
    std::string label;
    bool hadParentAtAfterInit = false;

protected:
    void AfterInit() override {
        // Must be read before the base AfterInit, which moves the object to the top level;
        // afterwards the parent would be null in every case.
        hadParentAtAfterInit = transform()->parent() != nullptr;
        SingletonBehaviourDontDestroy::AfterInit();
        Hooks().push_back(label + ":AfterInit");
    }
    void OnEnable() override { Hooks().push_back(label + ":OnEnable"); }
    void Start() override { Hooks().push_back(label + ":Start"); }
    void OnDisable() override { Hooks().push_back(label + ":OnDisable"); }
    void OnDestroy() override { Hooks().push_back(label + ":OnDestroy"); }
};

// A scene-local single instance with the inherited AfterInit.
class Local final : public game::SingletonBehaviour<Local> {};

class Note final : public Behaviour {
public:
    explicit Note(std::string label) : label(std::move(label)) {}
    std::string label;

protected:
    void Awake() override { Hooks().push_back(label + ":Awake"); }
    void OnEnable() override { Hooks().push_back(label + ":OnEnable"); }
    void OnDisable() override { Hooks().push_back(label + ":OnDisable"); }
    void OnDestroy() override { Hooks().push_back(label + ":OnDestroy"); }
};

class SingletonTest : public heli::test::EngineTest {
protected:
    // A registration left by an earlier test would make the first instance of this one a duplicate
    // and destroy it, so all three types start cleared.
    SingletonTest() {
        Hooks().clear();
        Keeper::ClearInstance();
        Local::ClearInstance();
        game::SaveSystem::ClearInstance();
    }
    ~SingletonTest() override {
        Keeper::ClearInstance();
        Local::ClearInstance();
        game::SaveSystem::ClearInstance();
        SceneManager::Unregister("Next");
    }

    // The label names both the object and the component, so log entries such as "First:Start" tell
    // instances apart.
    static Keeper* MakeKeeper(const std::string& label, Transform* parent = nullptr) {
        return GameObject::Create(label, parent)->AddComponent<Keeper>(label);
    }
};

TEST_F(SingletonTest, FirstInstanceRegistersInItsCreationHookAndRunsAfterInitOnce) {
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_FALSE(Keeper::HasInstance());
    Keeper* first = MakeKeeper("First");
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_TRUE(Keeper::HasInstance());
    // The second frame would expose a repeated AfterInit or Start, since the whole list is
    // compared.
    Step(2);
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"First:AfterInit", "First:OnEnable", "First:Start"}));
}

TEST_F(SingletonTest, RegistrationWaitsUntilTheObjectIsFirstActive) {
    GameObject* g = GameObject::Create("Dormant");
    // Switched off before the component is added, so adding it cannot run the creation hook yet.
    g->SetActive(false);
    g->AddComponent<Keeper>("Dormant");
    EXPECT_FALSE(Keeper::HasInstance());
    EXPECT_TRUE(Hooks().empty());
    g->SetActive(true);
    EXPECT_TRUE(Keeper::HasInstance());
    EXPECT_EQ(Hooks().front(), "Dormant:AfterInit");
}

TEST_F(SingletonTest, AfterInitDetachesToTheTopLevelAndSurvivesSceneLoads) {
    GameObject* parent = GameObject::Create("Boot");
    Keeper* keeper = MakeKeeper("Child", parent->transform());
    EXPECT_TRUE(keeper->hadParentAtAfterInit);
    EXPECT_EQ(keeper->transform()->parent(), nullptr);

    // The next scene creates nothing, so a Keeper found after the load can only be the old one.
    SceneManager::Register("Next", [] {});
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    Step();
    EXPECT_EQ(Keeper::Instance(), keeper);
}

// The Note placed before the duplicate is already awake and enabled when the duplicate is found,
// so it gets its closing pair of hooks. The refused Keeper and the Note after it log nothing at
// all.
TEST_F(SingletonTest, ADuplicateDestroysItsWholeObjectAndGetsNoFurtherHooks) {
    Keeper* first = MakeKeeper("First");
    Step();
    Hooks().clear();

    Prefab duplicate("Duplicate", [] {
        GameObject* g = GameObject::Create("Second");
        g->AddComponent<Note>("Before");
        g->AddComponent<Keeper>("Second");
        g->AddComponent<Note>("After");
        return g;
    });
    // Held as a Ref because the object is destroyed during the test; the Ref then reads as false,
    // where a raw pointer would dangle.
    Ref<GameObject> second(Instantiate(duplicate));
    Step();
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"Before:Awake", "Before:OnEnable", "Before:OnDisable",
                                                 "Before:OnDestroy"}));
    EXPECT_FALSE(second);
    EXPECT_EQ(Keeper::Instance(), first);
}

// HasInstance and Instance answer different questions: the first whether a registration was made,
// the second whether a live object stands behind it. Refusal follows the first.
TEST_F(SingletonTest, ADestroyedRegisteredInstanceStillBlocksNewOnes) {
    Keeper* first = MakeKeeper("First");
    Object::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(Keeper::Instance(), nullptr);  // reads as none...
    EXPECT_TRUE(Keeper::HasInstance());      // ...yet still counts as registered
    EXPECT_TRUE(Keeper::InstanceRef().Assigned());

    Hooks().clear();
    Ref<Keeper> second(MakeKeeper("Second"));
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Hooks(), std::vector<std::string>{});
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST_F(SingletonTest, ClearInstanceForgetsTheRegistrationUntilTheNextInstance) {
    Keeper* first = MakeKeeper("First");
    Keeper::ClearInstance();
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_FALSE(Keeper::HasInstance());
    EXPECT_TRUE(Ref<Keeper>(first));  // its object is not touched

    Keeper* second = MakeKeeper("Second");
    Step();
    EXPECT_EQ(Keeper::Instance(), second);
}

TEST_F(SingletonTest, ASceneLocalInstanceBlocksTheNextScenesUntilCleared) {
    GameObject* boot = GameObject::Create("Boot");
    Local* local = GameObject::Create("Controller", boot->transform())->AddComponent<Local>();
    // The scene-local variant also detaches from its parent; it differs from Keeper in going away
    // with its scene.
    EXPECT_EQ(local->transform()->parent(), nullptr);

    // Each load builds a new Local: the first is refused, the second, after the clear, registers.
    SceneManager::Register("Next", [] { GameObject::Create("Controller")->AddComponent<Local>(); });
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    Step();
    // The old instance went with its scene and the new one refused itself.
    EXPECT_TRUE(Local::HasInstance());
    EXPECT_EQ(Local::Instance(), nullptr);

    Local::ClearInstance();
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    Step();
    ASSERT_NE(Local::Instance(), nullptr);
}

TEST_F(SingletonTest, ASecondSaveSystemLeavesTheFirstServing) {
    auto* first = GameObject::Create("Save")->AddComponent<game::SaveSystem>();
    // The 25 marks the first system's data, so reading it back through Instance shows that the
    // second one did not take over.
    first->Data().Resources.Add(game::CurrencyType::Soft, 25);
    Ref<game::SaveSystem> second(GameObject::Create("Save (later scene)")->AddComponent<game::SaveSystem>());
    Step();
    EXPECT_FALSE(second);
    ASSERT_EQ(game::SaveSystem::Instance(), first);
    EXPECT_EQ(game::SaveSystem::Instance()->Data().Resources.SoftCurrency(), 25);
}

}  // namespace
