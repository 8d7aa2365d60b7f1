/*
 * Feeds deliberately broken scene files to the loader, one per case, and checks that each is
 * refused with a message naming the file, the place and the problem. The fixture writes the files
 * of a case to a temporary folder, points the asset database there and registers a sound scene
 * built in code. The test then tries the broken scene through a check, a direct load and an
 * asynchronous load, and makes sure that the sound scene is still in place. A new case needs just
 * another entry in the table.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <fstream>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "tests/engine/data/DataTestTypes.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace datatest;

namespace {

// One broken scene (plus the files it uses) and the problem the load must report.
struct BadInput {
    // Also becomes the test's name, with characters other than letters and digits turned into '_',
    // so names must still differ after that change.
    const char* name;
    std::map<std::string, std::string> files;  // scenes/S.json and what it needs
    // Names the file that holds the mistake, which need not be the scene: a bad field in an asset
    // is reported against the asset's file, but an asset of the wrong type against the scene that
    // refers to it.
    const char* problem;                        // "FILE: PATH: message" (a prefix of it)
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

// The text is pasted in unchecked between the brackets, so a caller can pass several objects
// separated by commas, or something that is not an object.
std::string Scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// Columns count from 1 and point at the character where parsing stopped. In the first case, column
// 18 is the brace after the trailing comma; in the second, column 16 is the last digit of 1e400,
// which is too large for a double. In the nesting case, the opening text takes 13 columns and two
// levels, so the bracket in column 268 is the 255th and opens level 257, one more than allowed.
// Places inside a scene are written as object names joined by '/', then component and field, as in
// A/B.Health._hp.
const BadInput kBadInputs[] = {
    {"malformed JSON",
     {{"scenes/S.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"}},
     "scenes/S.json: line 3, column 18: malformed JSON: syntax error while parsing object key"},
    {"number too large for JSON",
     {{"scenes/S.json", "{\"objects\": [\n  {\"name\": 1e400}\n]}"}},
     "scenes/S.json: line 2, column 16: malformed JSON: number overflow parsing '1e400'"},
    {"children nested beyond reason",
     {{"scenes/S.json", Scene(std::string(3000, '[') + std::string(3000, ']'))}},
     "scenes/S.json: line 1, column 268: malformed JSON: nested deeper than 256 levels"},
    {"two transform components on one object",
     {{"scenes/S.json", Scene(R"({"name": "A", "components": [{"type": "PivotTransform", "fields": {"pivot": [1, 1]}}, {"type": "PivotTransform", "fields": {"pivot": [2, 2]}}]})")}},
     "scenes/S.json: A.components[1].type: PivotTransform would replace the object's other transform component"},
    {"unknown component type",
     {{"scenes/S.json", Scene(R"({"name": "A", "components": [{"type": "Tracer"}, {"type": "Nope"}]})")}},
     "scenes/S.json: A.components[1].type: unknown component type 'Nope'"},
    {"unknown field",
     {{"scenes/S.json", Scene(R"({"name": "A", "components": [{"type": "Tracer", "fields": {"lable": "x"}}]})")}},
     "scenes/S.json: A.Tracer.lable: unknown field 'lable' (Tracer has no such field)"},
    {"unknown object member",
     {{"scenes/S.json", Scene(R"({"name": "A", "posiiton": [0, 0, 0]})")}},
     "scenes/S.json: A.posiiton: unknown member 'posiiton' of an object"},
    {"wrong field type",
     {{"scenes/S.json", Scene(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Health", "fields": {"_hp": "lots"}}]}]})")}},
     "scenes/S.json: A/B.Health._hp: expected a whole number, got a string \"lots\""},
    {"dangling reference",
     {{"scenes/S.json", Scene(R"({"name": "A", "components": [{"type": "Linker", "fields": {"_tracer": "#ghost"}}]})")}},
     "scenes/S.json: A.Linker._tracer: no object with id 'ghost' in this file"},
    {"dangling asset path",
     {{"scenes/S.json", Scene(R"({"name": "A", "components": [{"type": "Health", "fields": {"_settings": "configs/Missing.json"}}]})")}},
     "scenes/S.json: A.Health._settings: asset 'configs/Missing.json' not found"},
    {"dangling prefab path",
     {{"scenes/S.json", Scene(R"({"prefab": "prefabs/Nope.json"})")}},
     "scenes/S.json: objects[0].prefab: prefab 'prefabs/Nope.json' not found"},
    {"reference to a component of the wrong type",
     {{"scenes/S.json", Scene(R"({"name": "A", "id": "a", "components": [{"type": "Tracer"}, {"type": "Linker", "fields": {"_other": "#a/Tracer"}}]})")}},
     "scenes/S.json: A.Linker._other: '#a/Tracer' is a Tracer, not a Linker"},
    {"reference to an object without that component",
     {{"scenes/S.json", Scene(R"({"name": "A", "components": [{"type": "Linker", "fields": {"_tracer": "#b"}}]}, {"name": "B", "id": "b"})")}},
     "scenes/S.json: A.Linker._tracer: object '#b' has no Tracer component"},
    {"cycle of prefab instances",
     {{"scenes/S.json", Scene(R"({"prefab": "prefabs/P.json"})")},
      {"prefabs/P.json", R"({"root": {"name": "P", "children": [{"prefab": "prefabs/Q.json"}]}})"},
      {"prefabs/Q.json", R"({"root": {"name": "Q", "children": [{"prefab": "prefabs/P.json"}]}})"}},
     "prefabs/Q.json: Q.children[0].prefab: prefab instance cycle: prefabs/P.json -> prefabs/Q.json -> prefabs/P.json"},
    {"binding to a method that is not registered",
     {{"scenes/S.json", Scene(R"({"name": "A", "id": "a", "components": [{"type": "Tracer"}, {"type": "ClickSource", "fields": {"_onClick": [{"target": "#a/Tracer", "method": "Ping"}]}}]})")}},
     "scenes/S.json: A.ClickSource._onClick[0].method: Tracer has no bindable method 'Ping'"},
    {"binding with an argument of the wrong type",
     {{"scenes/S.json", Scene(R"({"name": "A", "id": "a", "components": [{"type": "Receiver"}, {"type": "ClickSource", "fields": {"_onClick": [{"target": "#a/Receiver", "method": "SetCount", "argument": "three"}]}}]})")}},
     "scenes/S.json: A.ClickSource._onClick[0].argument: expected a whole number for Receiver.SetCount, got a string \"three\""},
    {"binding without the argument the method needs",
     {{"scenes/S.json", Scene(R"({"name": "A", "id": "a", "components": [{"type": "Receiver"}, {"type": "ClickSource", "fields": {"_onClick": [{"target": "#a/Receiver", "method": "SetLabel"}]}}]})")}},
     "scenes/S.json: A.ClickSource._onClick[0]: Receiver.SetLabel takes a string argument: give it an \"argument\""},
    {"unknown layer",
     {{"scenes/S.json", Scene(R"({"name": "A", "layer": "Swamp"})")}},
     "scenes/S.json: A.layer: unknown layer 'Swamp'"},
    {"id used twice",
     {{"scenes/S.json", Scene(R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})")}},
     "scenes/S.json: B.id: id 'x' is used twice in this file"},
    {"override of a field the component lacks",
     {{"scenes/S.json", Scene(R"({"prefab": "prefabs/P.json", "overrides": {"/Health": {"_mana": 3}}})")},
      {"prefabs/P.json", R"({"root": {"name": "P", "components": [{"type": "Health"}]}})"}},
     "scenes/S.json: P.overrides./Health._mana: unknown field '_mana' (Health has no such field)"},
    {"bad asset behind a reference",
     {{"scenes/S.json", Scene(R"({"name": "A", "components": [{"type": "Health", "fields": {"_settings": "configs/Bad.json"}}]})")},
      {"configs/Bad.json", R"({"type": "TestSettings", "fields": {"speed": true}})"}},
     "configs/Bad.json: speed: expected a number, got true"},
    {"unknown asset type",
     {{"scenes/S.json", Scene(R"({"name": "A", "components": [{"type": "Health", "fields": {"_settings": "configs/Bad.json"}}]})")},
      {"configs/Bad.json", R"({"type": "Nope", "fields": {}})"}},
     "configs/Bad.json: type: unknown asset type 'Nope'"},
    {"asset of the wrong type",
     {{"scenes/S.json", Scene(R"({"name": "A", "components": [{"type": "Health", "fields": {"_settings": "configs/O.json"}}]})")},
      {"configs/O.json", R"({"type": "OtherSettings"})"}},
     "scenes/S.json: A.Health._settings: asset 'configs/O.json' is a OtherSettings, not a TestSettings"},
};

class BadInputs : public heli::test::EngineTest, public ::testing::WithParamInterface<BadInput> {
protected:
    // GoogleTest sets the parameter and the current test before it constructs the fixture, so both
    // can be used here.
    BadInputs() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        // The process id and the test name together keep tests that run in parallel out of each
        // other's folders.
        _root = std::filesystem::temp_directory_path() / ("heli_data_" + std::to_string(::getpid()) + "_" + name);
        // An earlier process with the same id may have left files behind, and a leftover could
        // supply one that the case needs to be absent.
        std::filesystem::remove_all(_root);
        for (const auto& [path, text] : GetParam().files) {
            const auto full = _root / path;
            // Opening an ofstream does not create folders, so the parent must exist first.
            std::filesystem::create_directories(full.parent_path());
            // The temporary stream is closed at the end of the statement, so the text is on disk
            // before a load reads it.
            std::ofstream(full) << text;
        }
        AssetDatabase::SetRoot(_root);
        SceneFiles::Install();
        // Built in code, this scene needs no file and so does not depend on the broken folder.
        SceneManager::Register("Current", [] { GameObject::Create("Keep"); });
    }
    // Undoes the setup in reverse order, deleting the files last, when the database no longer
    // holds anything loaded from them.
    ~BadInputs() override {
        SceneManager::Unregister("Current");
        SceneFiles::Uninstall();
        AssetDatabase::Clear();
        std::filesystem::remove_all(_root);
    }
    std::filesystem::path _root;
};

TEST_P(BadInputs, RefuseTheSceneWithAClearProblemAndKeepTheCurrentOne) {
    const BadInput& c = GetParam();
    // Fatal on failure, because the last two checks mean nothing unless this scene was active
    // beforehand.
    ASSERT_TRUE(SceneManager::LoadScene("Current"));

    std::vector<AssetError> problems = SceneFiles::Check("S");
    ASSERT_FALSE(problems.empty());
    const std::string all = JoinErrors(problems);
    // The problems are searched as one joined text, so the expected one may stand anywhere among
    // them and may go on with further detail.
    EXPECT_NE(all.find(c.problem), std::string::npos) << "expected: " << c.problem << "\nreported:\n" << all;

    EXPECT_FALSE(SceneManager::LoadScene("S"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.problem));
    // An asynchronous load of a broken scene is expected to fail at the request, before a frame
    // has passed, and to carry the same problem in its error.
    auto op = SceneManager::LoadSceneAsync("S");
    EXPECT_TRUE(op->Failed());
    EXPECT_NE(op->error().find(c.problem), std::string::npos);
    // Gives a load that was wrongly left pending the chance to replace the scene before the checks
    // below.
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Current");
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
}

// The test name takes this form after the slash: "unknown layer" becomes unknown_layer.
INSTANTIATE_TEST_SUITE_P(Table, BadInputs, ::testing::ValuesIn(kBadInputs), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
