/*
 * Reads the JSON documents under configs and reports, with the message of the matching table row,
 * each listed sound field that holds no clips.
 */
#include "game/battle/SoundListsCheck.h"

#include <string>

#include "game/foundation/AssetFiles.h"

namespace game {

namespace {

struct SoundList {
    const char* type;
    const char* field;
    const char* message;
};

constexpr SoundList Lists[] = {
    {"EnemyConfig", "ShotClips", "no shot clips: this enemy's shots are silent"},
    {"HelicopterHealthImpactConfig", "HitClips", "no hit clips: hits on the helicopter are silent"}};

}  // namespace

std::vector<engine::AssetError> CheckSoundLists(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    for (const AssetJsonFile& f : ReadAssetJsonFiles(root, "configs")) {
        // value() throws on anything but an object, hence this test and the one on fields below.
        if (!f.doc.is_object()) continue;
        const engine::Json type = f.doc.value("type", engine::Json());
        const engine::Json fields = f.doc.value("fields", engine::Json::object());
        if (!type.is_string() || !fields.is_object()) continue;
        for (const SoundList& list : Lists) {
            if (type.get_ref<const std::string&>() != list.type) continue;
            const engine::Json clips = fields.value(list.field, engine::Json());
            // A missing field arrives as null, which is not an array, so it is reported just like
            // an empty list. Entries of a filled list are not examined.
            if (!clips.is_array() || clips.empty()) problems.push_back({f.file, list.field, list.message});
        }
    }
    return problems;
}

}  // namespace game
