/*
 * Loads scene and prefab files from the good fixture tree and checks the live objects that result:
 * hook order, resolved references, prefab overrides, event bindings, replaced transforms and
 * asynchronous loading. A test loads a scene by name, finds objects in it, then reads their
 * components or the shared Journal. Loading runs Awake and OnEnable, whereas Start and pending
 * loads wait for Step, which runs a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/data/DataTestTypes.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace datatest;
using Strings = std::vector<std::string>;

namespace {

class Scenes : public heli::test::EngineTest {
protected:
    Scenes() {
        AssetDatabase::SetRoot(Fixtures() / "good");
        SceneFiles::Install();
        // The journal outlives each test, so entries of an earlier one must go first.
        Journal().clear();
    }
    ~Scenes() override {
        SceneFiles::Uninstall();
        AssetDatabase::Clear();
    }

    // Splits at the first slash: for Squad/Right, Squad is found by name and the rest goes to its
    // transform. A path without a slash is looked up whole, and null comes back when either part
    // is not found.
    static GameObject* Find(std::string_view path) {
        const auto slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(Scenes, HooksRunObjectByObjectInFileOrderThenStartsBeforeTheFirstUpdate) {
    ASSERT_TRUE(SceneManager::LoadScene("Order"));
    // A2 stands before A1 in the file, so order follows the file and not the names. B has only
    // Awake, since its Tracer is disabled, and for the same reason is missing from the starts
    // below.
    EXPECT_EQ(Journal(), (Strings{"A:Awake", "A:OnEnable", "A2:Awake", "A2:OnEnable", "A1:Awake", "A1:OnEnable",
                                  "B:Awake", "B2:Awake", "B2:OnEnable", "shell:Awake", "shell:OnEnable"}));
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (Strings{"A:Start", "A2:Start", "A1:Start", "B2:Start", "shell:Start"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Order");
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 3);
    EXPECT_FALSE(GameObject::Find("B")->GetComponent<Tracer>()->enabled());
    EXPECT_EQ(GameObject::Find("C")->name(), "C");  // a prefab instance renamed by the scene
}

TEST_F(Scenes, ReferencesResolveForwardAndBackwardBeforeAnyHook) {
    ASSERT_TRUE(SceneManager::LoadScene("Refs"));
    GameObject* first = GameObject::Find("First");
    GameObject* second = GameObject::Find("Second");
    ASSERT_TRUE(first && second);
    auto* a = first->GetComponent<Linker>();
    auto* b = second->GetComponent<Linker>();
    // Forward: First names objects that come after it in the file.
    EXPECT_EQ(a->object.TryGet(), second);
    EXPECT_EQ(a->transformRef.TryGet(), second->transform());
    EXPECT_EQ(a->tracer.TryGet(), second->GetComponent<Tracer>());
    EXPECT_EQ(a->other.TryGet(), b);
    // An unset reference keeps its place, so the list has three items and not two.
    ASSERT_EQ(a->tracers.size(), 3u);
    EXPECT_EQ(a->tracers[0].TryGet(), second->GetComponent<Tracer>());
    EXPECT_EQ(a->tracers[1].TryGet(), first->GetComponent<Tracer>());
    EXPECT_FALSE(a->tracers[2].Assigned());
    ASSERT_TRUE(a->damageable);  // an interface: the first component that implements it
    EXPECT_EQ(a->damageable->Armour(), 2);
    // Backward.
    EXPECT_EQ(b->object.TryGet(), first);
    EXPECT_EQ(b->other.TryGet(), a);
    EXPECT_EQ(b->tracer.TryGet(), first->GetComponent<Tracer>());
    // a points at a Tracer on a later object, so this holds only if that object exists and the
    // reference is filled before the first Awake.
    EXPECT_TRUE(a->sawTracerInAwake);
    EXPECT_TRUE(b->sawTracerInAwake);
    // Object properties.
    EXPECT_EQ(second->layer(), 8);
    EXPECT_EQ(second->tag(), "Player");
    EXPECT_EQ(second->transform()->localPosition(), Vector3(1, 2, 3));
    // Compared with a tolerance, since turning degrees into a quaternion rounds.
    EXPECT_TRUE(NearlyEqual(second->transform()->localRotation(), Euler(0, 90, 0)));
    EXPECT_EQ(second->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(Scenes, PrefabInstancesTakeTheirOverridesAndKeepTheRest) {
    ASSERT_TRUE(SceneManager::LoadScene("Battle"));
    GameObject* player = Find("Player");
    GameObject* e1 = Find("Enemy 1");
    GameObject* e2 = Find("Enemy 2");
    ASSERT_TRUE(player && e1 && e2);
    // Enemy 1 overrides hp; Enemy 2 shows that the change did not reach the other instance.
    EXPECT_EQ(e1->GetComponent<Health>()->hp, 150);
    EXPECT_EQ(e2->GetComponent<Health>()->hp, 100);
    EXPECT_EQ(e1->tag(), "Enemy");
    EXPECT_EQ(e1->transform()->localPosition(), Vector3(5, 0, 0));

    // The child is renamed in one instance only, so the other still answers to Gun.
    GameObject* gun1 = Find("Enemy 1/BigGun");
    GameObject* gun2 = Find("Enemy 2/Gun");
    ASSERT_TRUE(gun1 && gun2);
    EXPECT_FLOAT_EQ(gun1->GetComponent<Gun>()->damage, 25.0f);
    EXPECT_EQ(gun1->GetComponent<Gun>()->target.TryGet(), player->transform());  // into the scene
    EXPECT_EQ(gun1->GetComponent<Gun>()->kind, Weapon::Rocket);                  // not overridden
    EXPECT_FLOAT_EQ(gun2->GetComponent<Gun>()->damage, 10.0f);
    EXPECT_EQ(gun2->GetComponent<Gun>()->target.TryGet(), e2->transform());      // inside its own instance
    EXPECT_EQ(gun2->transform()->localPosition(), Vector3(0, 1, 0.5f));
    EXPECT_NE(Find("Enemy 1/Marker"), nullptr);

    // Both instances share one settings asset.
    EXPECT_EQ(e1->GetComponent<Health>()->settings, e2->GetComponent<Health>()->settings);
    // Loading the path again must return the asset already in use, not a second copy.
    EXPECT_EQ(e1->GetComponent<Health>()->settings, AssetDatabase::Load<TestSettings>("configs/Fast.json"));

    // Nested instances.
    EXPECT_EQ(Find("Squad/Left")->GetComponent<Health>()->hp, 100);
    EXPECT_EQ(Find("Squad/Right")->GetComponent<Health>()->hp, 60);
    EXPECT_EQ(Find("Squad/Right")->transform()->localPosition(), Vector3(2, 0, 0));

    // References into instances from outside.
    auto* watcher = Find("Watcher")->GetComponent<Linker>();
    // These three reach a child of an instance, an instance nested in another, and an instance's
    // root.
    EXPECT_EQ(watcher->tracer.TryGet(), gun1->GetComponent<Tracer>());
    EXPECT_EQ(watcher->transformRef.TryGet(), Find("Squad/Right")->transform());
    EXPECT_EQ(watcher->object.TryGet(), e2);
}

TEST_F(Scenes, PrefabFieldsInstantiateFromTheirFiles) {
    ASSERT_TRUE(SceneManager::LoadScene("Battle"));
    Gun* gun = Find("Enemy 2/Gun")->GetComponent<Gun>();
    ASSERT_TRUE(gun->shell);
    // Drops the entries of the scene load, so only the new shell's hooks remain to compare.
    Journal().clear();
    GameObject* shell = Instantiate(gun->shell, Vector3(1, 2, 3), Euler(0, 45, 0));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->transform()->position(), Vector3(1, 2, 3));
    // Both hooks run inside Instantiate; Start is absent, as no frame has passed.
    EXPECT_EQ(Journal(), (Strings{"shell:Awake", "shell:OnEnable"}));

    // Each instance of a prefab resolves its own internal references.
    PrefabRef enemy = AssetDatabase::LoadPrefabRef("prefabs/Enemy.json");
    GameObject* a = Instantiate(enemy, Vector3(0, 0, 9), QuaternionIdentity);
    GameObject* b = Instantiate(enemy);
    ASSERT_TRUE(a && b);
    // With two instances alive, a target shared through the prefab would show up as the wrong root
    // in one of them.
    EXPECT_EQ(a->transform()->Find("Gun")->GetComponent<Gun>()->target.TryGet(), a->transform());
    EXPECT_EQ(b->transform()->Find("Gun")->GetComponent<Gun>()->target.TryGet(), b->transform());
}

TEST_F(Scenes, PersistentBindingsSurviveRemoveAllListenersAndPassTheirArgument) {
    ASSERT_TRUE(SceneManager::LoadScene("Bindings"));
    auto* source = Find("Button")->GetComponent<ClickSource>();
    auto* receiver = Find("Panel")->GetComponent<Receiver>();
    int codeCalls = 0;
    source->onClick.AddListener([&] { ++codeCalls; });
    // Removes the listener added in code but not the bindings that came from the file.
    source->onClick.RemoveAllListeners();
    source->onClick.Invoke();
    EXPECT_EQ(codeCalls, 0);
    EXPECT_EQ(receiver->calls, (Strings{"Ping", "SetCount 3", "SetScale 0.500000", "SetLabel shop", "SetFlag true"}));
    EXPECT_EQ(source->onClick.Persistent().front().description, "Receiver.Ping");

    receiver->calls.clear();
    source->onChanged.RemoveAllListeners();
    source->onChanged.Invoke(false);  // the first binding takes the toggle's value
    // The second binding ignores the event's value and passes its stored 9.
    EXPECT_EQ(receiver->calls, (Strings{"SetFlag false", "SetCount 9"}));
}

TEST_F(Scenes, ABindingWhoseTargetIsGoneIsLoggedAndTheOthersStillRun) {
    ASSERT_TRUE(SceneManager::LoadScene("Bindings"));
    auto* source = Find("Button")->GetComponent<ClickSource>();
    Object::Destroy(Find("Panel"));
    // Lets a frame pass so the panel is gone when the event fires.
    Step();
    // Must return normally: an exception from a binding belongs in the log, and one that escaped
    // would fail the test.
    source->onClick.Invoke();
    EXPECT_GE(log().Count(LogLevel::Exception), 1);
}

TEST_F(Scenes, TransformComponentsReplaceTheObjectsTransform) {
    ASSERT_TRUE(SceneManager::LoadScene("UI"));
    const auto* rect = TypeRegistry::FindComponent("RectTransform");
    ASSERT_NE(rect, nullptr);  // registered by the UI module
    GameObject* canvas = Find("Canvas");
    GameObject* label = Find("Canvas/Label");
    ASSERT_TRUE(canvas && label);
    EXPECT_TRUE(rect->isInstance(*canvas->transform()));
    EXPECT_TRUE(rect->isInstance(*label->transform()));
    EXPECT_EQ(label->transform()->parent(), canvas->transform());

    GameObject* pivoted = Find("Pivoted");
    auto* pivot = dynamic_cast<PivotTransform*>(pivoted->transform());
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->pivot, Vector2(0, 1));
    // Position and children must end up on the replacement, whichever transform was in place
    // first.
    EXPECT_EQ(pivot->localPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(Find("Pivoted/Child")->transform()->parent(), pivot);
    EXPECT_EQ(pivoted->GetComponent<Linker>()->transformRef.TryGet(), label->transform());
}

TEST_F(Scenes, AsyncLoadsFindSceneFilesByName) {
    SceneManager::Register("Start", [] { GameObject::Create("Start object"); });
    SceneManager::LoadScene("Start");
    auto op = SceneManager::LoadSceneAsync("Refs");
    // The call only queues the load; the work is done by the time the next frame ends.
    EXPECT_FALSE(op->IsDone());
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Refs");
    // The new scene replaces the old one along with its objects.
    EXPECT_EQ(GameObject::Find("Start object"), nullptr);
    // A scene file counts as existing by its name alone, without being loaded or registered here.
    EXPECT_TRUE(SceneManager::Exists("Battle"));
    EXPECT_FALSE(SceneManager::Exists("Nowhere"));
    // Registrations are static state, so the name is taken out again.
    SceneManager::Unregister("Start");
}

}  // namespace
