#include "game/interface/tutorial/TutorialListsCheck.h"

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
    // A file's stage lists are checked against that file's bindings once its walk is over.
    std::string file;
    FileContent content;
    auto checkLists = [&] {
        for (const auto& [objectName, listPath] : content.controllers)
            CheckList(file, objectName, listPath, content.boundIds, problems);
        content = {};
    };
    ForEachSceneComponent(root, [&](const std::string& componentFile, const std::string& objectName,
                                    const std::string& type, const engine::Json& fields) {
        if (componentFile != file) {
            checkLists();
            file = componentFile;
        }
        if (type == "SceneTutorialBindings") {
            const engine::Json bindings = fields.value("_bindings", engine::Json::array());
            if (!bindings.is_array()) return;
            for (size_t i = 0; i < bindings.size(); ++i) {
                const engine::Json& b = bindings[i];
                if (!b.is_object()) continue;
                const engine::Json target = b.value("Target", engine::Json());
                if (!target.is_string() || target.get<std::string>().empty()) {
                    problems.push_back({file, fmt::format("{}/SceneTutorialBindings._bindings[{}]", objectName, i),
                                        "no target: the id stays unbound"});
                    continue;
                }
                content.boundIds.insert(TextMember(b, "Id"));
            }
        } else if (type == "TutorialController") {
            if (FlagMember(fields, "_isTutorialDisabled")) return;
            const engine::Json list = fields.value("_stagesList", engine::Json());
            content.controllers.emplace_back(objectName, list.is_string() ? list.get<std::string>() : "");
        } else if (type == "Pointer") {
            CheckPointer(file, objectName, fields, problems);
        }
    });
    checkLists();
    engine::AssetDatabase::SetRoot(previous);
    return problems;
}

}  // namespace game
