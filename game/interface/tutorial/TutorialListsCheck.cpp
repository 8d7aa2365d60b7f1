/*
 * Walks the components of scenes and prefabs and collects tutorial content problems. While the
 * walk stays in one file, it gathers the file's bound ids and the stage list paths of its enabled
 * controllers; when the file changes, and once more at the end, those lists are loaded and their
 * stages compared with the bindings. Pointer fields are checked on the spot, since they depend on
 * nothing else in the file. Pickup targets are followed from the file into the prefabs it
 * instantiates, through a document cache shared by the whole run. Stage lists load through the
 * AssetDatabase, so its root is switched to the checked one for the duration.
 */
#include "game/interface/tutorial/TutorialListsCheck.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Registry.h"
#include "engine/data/AssetDatabase.h"
#include "game/combat/pickups/Pickupable.h"
#include "game/foundation/AssetFiles.h"
#include "game/interface/tutorial/TutorialStagesList.h"

namespace game {

namespace {

// What the walk has gathered from the current file. It is emptied after the file's lists are
// checked, so ids bound in one scene never satisfy a stage of another.
struct FileContent {
    std::set<std::string> boundIds;
    std::map<std::string, std::string> targets;                     // bound id -> its "#id/Type" reference
    std::vector<std::pair<std::string, std::string>> controllers;  // object name, stage list path
};

// The scene and prefab files a reference is followed through, each read once.
class Documents {
public:
    explicit Documents(std::filesystem::path root) : _root(std::move(root)) {}
    // Returns null for an empty name and for a file that cannot be read. The failure is cached as
    // a null entry, so the file is not read again. The documents sit behind unique_ptr and are
    // never dropped, so pointers into them stay valid as long as this object lives.
    const engine::Json* Get(const std::string& file) {
        if (file.empty()) return nullptr;
        auto it = _docs.find(file);
        if (it == _docs.end()) {
            std::vector<engine::AssetError> unreadable;  // reported by the asset checker
            std::optional<engine::Json> doc = engine::ReadJsonFile(_root / file, file, unreadable);
            it = _docs.emplace(file, doc ? std::make_unique<engine::Json>(std::move(*doc)) : nullptr).first;
        }
        return it->second.get();
    }

private:
    std::filesystem::path _root;
    std::map<std::string, std::unique_ptr<engine::Json>> _docs;
};

// Depth-first search that tests the object itself before its children, so with duplicate ids the
// first one in document order wins. The result points into the given document and must not outlive
// it.
const engine::Json* FindById(const engine::Json& object, std::string_view id) {
    if (!object.is_object()) return nullptr;
    if (const auto it = object.find("id"); it != object.end() && it->is_string() && it->get_ref<const std::string&>() == id)
        return &object;
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array()) return nullptr;
    for (const engine::Json& child : *children)
        if (const engine::Json* found = FindById(child, id)) return found;
    return nullptr;
}

// Searches the single "root" tree first and then the "objects" array, so callers need not know
// which of the two layouts the file has.
const engine::Json* FindInDocument(const engine::Json& doc, std::string_view id) {
    if (const auto root = doc.find("root"); root != doc.end())
        if (const engine::Json* found = FindById(*root, id)) return found;
    if (const auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
        for (const engine::Json& object : *objects)
            if (const engine::Json* found = FindById(object, id)) return found;
    return nullptr;
}

// An object that instantiates no prefab gives an empty string, which Documents::Get turns into
// null; that is how the walks below come to their end.
std::string PrefabOf(const engine::Json& object) {
    const auto it = object.find("prefab");
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Whether the object a "#a.b/Type" reference of `file` names carries a Pickupable: "a" is found
// in the file, "b" in the prefab that "a" instantiates, and an instance carries its prefab
// root's components besides its own. No answer for a reference that does not resolve (the
// loader reports those).
std::optional<bool> CarriesAPickupable(Documents& docs, const std::string& file, const std::string& reference) {
    if (!reference.starts_with('#')) return std::nullopt;
    // Cuts the ids out from between '#' and '/': for "#a.b/Type" the slash is at 4, so 3
    // characters from position 1 give "a.b".
    const std::string_view ids = std::string_view(reference).substr(1, reference.find('/') - 1);
    const engine::Json* doc = docs.Get(file);
    const engine::Json* object = nullptr;
    // One pass per dotted id. With "a.b" the first pass looks up "a" in the file and moves to its
    // prefab with start at 2; the second finds no further dot and looks up "b" there. If "a"
    // instantiates no prefab, doc becomes null and the next pass gives no answer.
    for (size_t start = 0;;) {
        if (!doc) return std::nullopt;
        const size_t dot = ids.find('.', start);
        object = FindInDocument(*doc, ids.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (!object) return std::nullopt;
        if (dot == std::string_view::npos) break;
        doc = docs.Get(PrefabOf(*object));
        start = dot + 1;
    }
    // Goes from the object to its prefab's root, then to that root's own prefab, and so on. The
    // limit of 16 objects ends the loop even when prefabs instantiate each other in a circle.
    for (int depth = 0; object && depth < 16; ++depth) {
        const auto components = object->find("components");
        if (components != object->end() && components->is_array())
            for (const engine::Json& c : *components) {
                const auto type = c.find("type");
                if (type == c.end() || !type->is_string()) continue;
                const engine::TypeRegistry::ComponentType* registered = engine::TypeRegistry::FindComponent(type->get<std::string>());
                if (!registered) continue;
                // A throwaway instance is created because the file holds just a type name: the
                // cast also accepts classes derived from Pickupable, which comparing names would
                // miss.
                const std::unique_ptr<engine::Component> instance = registered->create();
                if (dynamic_cast<const Pickupable*>(instance.get())) return true;
            }
        const std::string prefab = PrefabOf(*object);
        object = nullptr;
        if (const engine::Json* prefabDoc = docs.Get(prefab))
            if (const auto root = prefabDoc->find("root"); root != prefabDoc->end()) object = &*root;
    }
    return false;
}

void CheckPointer(const std::string& file, const std::string& objectName, const engine::Json& fields,
                  std::vector<engine::AssetError>& problems) {
    // A field that is absent or not a number is passed over, so just values written in the file
    // are judged: 0 and -1 are reported, 0.5 is not.
    for (const char* field : {"_maxDistance", "_meterCoefficient"}) {
        const engine::Json value = fields.value(field, engine::Json());
        if (value.is_number() && !(value.get<double>() > 0.0))
            problems.push_back({file, fmt::format("{}/Pointer.{}", objectName, field),
                                "must be above 0: the pointer refuses it and stays hidden"});
    }
}

// Checks one controller's list against the finished content of its file. It must run after the
// file's walk, because a bindings component may come later than the controller that needs it.
void CheckList(const std::string& file, const std::string& objectName, const std::string& listPath,
               const FileContent& content, Documents& docs, std::vector<engine::AssetError>& problems) {
    const std::set<std::string>& bound = content.boundIds;
    const std::string where = fmt::format("{}/TutorialController._stagesList", objectName);
    if (listPath.empty()) {
        problems.push_back({file, where, "no stage list: the tutorial of this scene never starts"});
        return;
    }
    // The loader's own messages are collected here and not passed on; the single problem added
    // below points at the controller's field instead.
    std::vector<engine::AssetError> loadProblems;
    const engine::AssetRef<TutorialStagesList> list = engine::AssetDatabase::Load<TutorialStagesList>(listPath, loadProblems);
    if (!list) {
        problems.push_back({file, where, fmt::format("stage list '{}' does not load", listPath)});
        return;
    }
    if (list->Stages.empty()) problems.push_back({file, where, fmt::format("stage list '{}' has no stages", listPath)});
    for (size_t i = 0; i < list->Stages.size(); ++i) {
        const TutorialStageConfig* stage = list->Stages[i].TryGet();
        // Names a stage by list path and zero-based index, so the third entry is shown as
        // "path[2]".
        const std::string at = fmt::format("{}[{}]", listPath, i);
        if (!stage) {
            problems.push_back({file, where, fmt::format("{}: empty stage entry: the game skips it", at)});
            continue;
        }
        for (const TutorialStageConfig::UsedId& used : stage->UsedIds())
            if (!bound.contains(*used.id))
                problems.push_back({file, where,
                                    fmt::format("{}: stage '{}' uses {} '{}', which the scene does not bind", at,
                                                stage->TutorialStageCode, used.field, *used.id)});
        // An id without a binding has no target to follow, so it is passed over here.
        if (stage->ExpectedAction == TutorialActionTypes::Pickup)
            if (const auto target = content.targets.find(stage->TargetPointId); target != content.targets.end()) {
                const std::optional<bool> carries = CarriesAPickupable(docs, file, target->second);
                // An empty answer means the reference did not resolve, which is not the same as a
                // missing Pickupable; a problem is added just for a definite no.
                if (carries && !*carries)
                    problems.push_back({file, where,
                                        fmt::format("{}: Pickup stage '{}' binds TargetPointId '{}' to an object without a "
                                                    "Pickupable: it can never complete",
                                                    at, stage->TutorialStageCode, stage->TargetPointId)});
            }
        // A PressButton stage waits for the popup's click event, so it needs both flags: the popup
        // itself and the button in it.
        if (stage->ExpectedAction == TutorialActionTypes::PressButton && !(stage->UsePopupUI && stage->ShowPopupButton))
            problems.push_back({file, where,
                                fmt::format("{}: PressButton stage '{}' shows no popup button: it can never complete",
                                            at, stage->TutorialStageCode)});
    }
}

}  // namespace

// The database root is global state: it is saved here and put back before the return. An early
// return added in between would have to restore it too.
std::vector<engine::AssetError> CheckTutorialLists(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    const std::filesystem::path previous = engine::AssetDatabase::Root();
    engine::AssetDatabase::SetRoot(root);
    // A file's stage lists are checked against that file's bindings once its walk is over.
    std::string file;
    FileContent content;
    Documents docs(root);
    // Reads file by reference, so it must run while file still names the document the content came
    // from. The first call, before anything is gathered, finds no controllers and does nothing.
    auto checkLists = [&] {
        for (const auto& [objectName, listPath] : content.controllers)
            CheckList(file, objectName, listPath, content, docs, problems);
        content = {};
    };
    ForEachSceneComponent(root, [&](const std::string& componentFile, const std::string& objectName,
                                    const std::string& type, const engine::Json& fields) {
        // A changed name is taken as the end of the previous file, which relies on the walk
        // delivering a file's components together. The check comes before the assignment so that
        // problems are filed under the right name.
        if (componentFile != file) {
            checkLists();
            file = componentFile;
        }
        if (type == "SceneTutorialBindings") {
            const engine::Json bindings = fields.value("_bindings", engine::Json::array());
            // Leaves the callback for this component alone; the walk goes on with the next one.
            if (!bindings.is_array()) return;
            for (size_t i = 0; i < bindings.size(); ++i) {
                const engine::Json& b = bindings[i];
                if (!b.is_object()) continue;
                const engine::Json target = b.value("Target", engine::Json());
                // Such an entry is left out of boundIds, so a stage using its id is reported as
                // well, unless another entry binds the same id.
                if (!target.is_string() || target.get<std::string>().empty()) {
                    problems.push_back({file, fmt::format("{}/SceneTutorialBindings._bindings[{}]", objectName, i),
                                        "no target: the id stays unbound"});
                    continue;
                }
                content.boundIds.insert(TextMember(b, "Id"));
                content.targets[TextMember(b, "Id")] = target.get<std::string>();  // a later entry wins
            }
        } else if (type == "TutorialController") {
            // A disabled controller is not recorded, so neither a missing list nor a broken one is
            // reported for it.
            if (FlagMember(fields, "_isTutorialDisabled")) return;
            const engine::Json list = fields.value("_stagesList", engine::Json());
            // A list that is absent or not a string is stored as an empty path, which CheckList
            // reports as no stage list.
            content.controllers.emplace_back(objectName, list.is_string() ? list.get<std::string>() : "");
        } else if (type == "Pointer") {
            CheckPointer(file, objectName, fields, problems);
        }
    });
    // No later file follows the last one to trigger its check, so it is run here, while the
    // database still has the checked root.
    checkLists();
    engine::AssetDatabase::SetRoot(previous);
    return problems;
}

}  // namespace game
