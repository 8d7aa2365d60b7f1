#include "game/interface/tutorial/TutorialListsCheck.h"

#include <functional>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/data/AssetDatabase.h"
#include "game/foundation/AssetFiles.h"
#include "game/interface/tutorial/TutorialStagesList.h"

namespace game {

namespace {

struct FileContent {
    std::set<std::string> boundIds;
    std::vector<std::pair<std::string, std::string>> controllers;  // object name, stage list path
};

void ForEachComponent(const engine::Json& object,
                      const std::function<void(const std::string&, const std::string&, const engine::Json&)>& visit) {
    if (!object.is_object()) return;
    const std::string objectName = object.value("name", std::string("?"));
    const engine::Json components = object.value("components", engine::Json::array());
    if (components.is_array())
        for (const engine::Json& c : components) {
            if (!c.is_object()) continue;
            const engine::Json fields = c.value("fields", engine::Json::object());
            if (fields.is_object()) visit(objectName, c.value("type", std::string()), fields);
        }
    const engine::Json children = object.value("children", engine::Json::array());
    if (children.is_array())
        for (const engine::Json& child : children) ForEachComponent(child, visit);
}

void CheckPointer(const std::string& file, const std::string& objectName, const engine::Json& fields,
                  std::vector<engine::AssetError>& problems) {
    for (const char* field : {"_maxDistance", "_meterCoefficient"}) {
        const engine::Json value = fields.value(field, engine::Json());
        if (value.is_number() && !(value.get<double>() > 0.0))
            problems.push_back({file, fmt::format("{}/Pointer.{}", objectName, field),
                                "must be above 0: the pointer refuses it and stays hidden"});
    }
}

void CheckList(const std::string& file, const std::string& objectName, const std::string& listPath,
               const std::set<std::string>& bound, std::vector<engine::AssetError>& problems) {
    const std::string where = fmt::format("{}/TutorialController._stagesList", objectName);
    if (listPath.empty()) {
        problems.push_back({file, where, "no stage list: the tutorial of this scene never starts"});
        return;
    }
    std::vector<engine::AssetError> loadProblems;
    const engine::AssetRef<TutorialStagesList> list = engine::AssetDatabase::Load<TutorialStagesList>(listPath, loadProblems);
    if (!list) {
        problems.push_back({file, where, fmt::format("stage list '{}' does not load", listPath)});
        return;
    }
    if (list->Stages.empty()) problems.push_back({file, where, fmt::format("stage list '{}' has no stages", listPath)});
    for (size_t i = 0; i < list->Stages.size(); ++i) {
        const TutorialStageConfig* stage = list->Stages[i].TryGet();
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
        if (stage->ExpectedAction == TutorialActionTypes::PressButton && !(stage->UsePopupUI && stage->ShowPopupButton))
            problems.push_back({file, where,
                                fmt::format("{}: PressButton stage '{}' shows no popup button: it can never complete",
                                            at, stage->TutorialStageCode)});
    }
}

}  // namespace

std::vector<engine::AssetError> CheckTutorialLists(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    const std::filesystem::path previous = engine::AssetDatabase::Root();
    engine::AssetDatabase::SetRoot(root);
    for (const char* folder : {"prefabs", "scenes"}) {
        for (const AssetJsonFile& f : ReadAssetJsonFiles(root, folder)) {
            if (!f.doc.is_object()) continue;
            FileContent content;
            auto visit = [&](const std::string& objectName, const std::string& type, const engine::Json& fields) {
                if (type == "SceneTutorialBindings") {
                    const engine::Json bindings = fields.value("_bindings", engine::Json::array());
                    if (!bindings.is_array()) return;
                    for (size_t i = 0; i < bindings.size(); ++i) {
                        const engine::Json& b = bindings[i];
                        if (!b.is_object()) continue;
                        const engine::Json target = b.value("Target", engine::Json());
                        if (!target.is_string() || target.get<std::string>().empty()) {
                            problems.push_back({f.file, fmt::format("{}/SceneTutorialBindings._bindings[{}]", objectName, i),
                                                "no target: the id stays unbound"});
                            continue;
                        }
                        content.boundIds.insert(b.value("Id", std::string()));
                    }
                } else if (type == "TutorialController") {
                    if (fields.value("_isTutorialDisabled", false)) return;
                    const engine::Json list = fields.value("_stagesList", engine::Json());
                    content.controllers.emplace_back(objectName, list.is_string() ? list.get<std::string>() : "");
                } else if (type == "Pointer") {
                    CheckPointer(f.file, objectName, fields, problems);
                }
            };
            if (f.doc.contains("root")) ForEachComponent(f.doc["root"], visit);
            const engine::Json objects = f.doc.value("objects", engine::Json::array());
            if (objects.is_array())
                for (const engine::Json& o : objects) ForEachComponent(o, visit);
            for (const auto& [objectName, listPath] : content.controllers)
                CheckList(f.file, objectName, listPath, content.boundIds, problems);
        }
    }
    engine::AssetDatabase::SetRoot(previous);
    return problems;
}

}  // namespace game
