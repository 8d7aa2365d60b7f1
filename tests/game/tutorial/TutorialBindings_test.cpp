// The scene's binding map: built when the bindings are created, later entries win, and the
// editor's rule that ids follow their targets' names.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "tests/game/tutorial/TutorialScene.h"

using namespace engine;
using namespace game;

namespace {

// Loads small scenes whose Bindings object carries SceneTutorialBindings fields, then reads the
// result back in two ways: through the static Get, which answers for the scene loaded last, and
// through the component's own Bindings list, which the rename edits in place.
class BindingsTest : public heli::test::TutorialScene {};

TEST_F(BindingsTest, ALaterEntryWithTheSameIdWinsAndANewSceneReplacesTheMap) {
    LoadScene(R"({"objects": [
      {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [
         {"Id": "Point", "Target": "#a/Transform"}, {"Id": "Point", "Target": "#b/Transform"},
         {"Id": "Old", "Target": "#a/Transform"}]}}]},
      {"name": "A", "id": "a"}, {"name": "B", "id": "b"}]})");
    EXPECT_EQ(SceneTutorialBindings::Get("Point"), GameObject::Find("B")->transform());
    // The second scene binds Point again and leaves out Old, so a null for Old shows that the map
    // was replaced and not merged with the earlier entries.
    LoadScene(R"({"objects": [
      {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [
         {"Id": "Point", "Target": "#c/Transform"}]}}]},
      {"name": "C", "id": "c"}]})");
    EXPECT_EQ(SceneTutorialBindings::Get("Point"), GameObject::Find("C")->transform());
    EXPECT_EQ(SceneTutorialBindings::Get("Old"), nullptr);
}

TEST_F(BindingsTest, EditingTakesEachTargetsNameAsItsId) {
    LoadScene(R"({"objects": [
      {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [
         {"Id": "stale", "Target": "#a/Transform"}, {"Id": "KeptWithoutTarget"}]}}]},
      {"name": "TutorialPoint_01", "id": "a"}]})");
    auto* bindings = Find<SceneTutorialBindings>("Bindings");
    // The entry without a target has no name to take, so its id must come through unchanged.
    bindings->RenameFromTargets();
    EXPECT_EQ(bindings->Bindings()[0].Id, "TutorialPoint_01");
    EXPECT_EQ(bindings->Bindings()[1].Id, "KeptWithoutTarget");
}

}  // namespace
