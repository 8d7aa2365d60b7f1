// What `heli check-assets` says about sound lists the game plays from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/battle/SoundListsCheck.h"
#include "tests/support/TempAssetRoot.h"

namespace {

// An empty list and an absent one are both reported. Odd.json has a number as its type and must be
// passed over without failing the run. The whole vector is compared, so the order counts too:
// "configs/Hits.json" comes before "configs/enemies" because capitals sort first.
TEST(SoundListsCheck, ListsEnemiesWithoutShotClipsAndAFeedbackTableWithoutHitClips) {
    heli::test::TempAssetRoot root{"heli-sound-lists"};
    root.Write("configs/enemies/Quiet.json", R"({"type": "EnemyConfig", "fields": {"ShotClips": []}})");
    root.Write("configs/enemies/Unset.json", R"({"type": "EnemyConfig", "fields": {}})");
    // The clip named here is never written to the root, so one entry is enough to pass, whether or
    // not its file exists.
    root.Write("configs/enemies/Loud.json", R"({"type": "EnemyConfig", "fields": {"ShotClips": ["art/a.json"]}})");
    root.Write("configs/Hits.json", R"({"type": "HelicopterHealthImpactConfig", "fields": {"HitClips": []}})");
    root.Write("configs/Odd.json", R"({"type": 5, "fields": {"ShotClips": []}})");
    std::vector<std::string> texts;
    for (const auto& p : game::CheckSoundLists(root.path())) texts.push_back(p.ToString());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "configs/Hits.json: HitClips: no hit clips: hits on the helicopter are silent",
                         "configs/enemies/Quiet.json: ShotClips: no shot clips: this enemy's shots are silent",
                         "configs/enemies/Unset.json: ShotClips: no shot clips: this enemy's shots are silent"}));
}

TEST(SoundListsCheck, TheGamesAssetsAreClean) {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    // Stops the test before a null pointer could be turned into a path.
    ASSERT_TRUE(src && *src);
    EXPECT_TRUE(game::CheckSoundLists(std::filesystem::path(src) / "assets").empty());
}

}  // namespace
