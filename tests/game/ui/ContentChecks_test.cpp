// Content errors the asset checker reports in this feature's data files.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetDatabase.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempAssetRoot.h"

namespace {

// Writes small JSON assets into a temporary root, loads them through the asset database and checks
// that a bad field yields no asset and a problem naming that field. Each test also loads a valid
// file of the same type, so a rejection points at the field and not at the type. The database is
// static and is cleared around every test. The clearing in the destructor body runs before `root`
// is destroyed, while the files still exist.
class ContentChecks : public heli::test::EngineTest {
protected:
    ContentChecks() { engine::AssetDatabase::Clear(); }
    ~ContentChecks() override { engine::AssetDatabase::Clear(); }

    // Loads `path` and answers whether it failed with a problem on `field`.
    bool FailsOn(const char* path, const std::string& field) {
        const auto r = engine::AssetDatabase::LoadAsset(path);
        // A load that gave an asset counts as a success here, whatever problems it may also have
        // listed.
        if (r.asset) return false;
        // The field is searched as a substring of the whole message, so pass a name that no
        // unrelated problem would contain.
        for (const engine::AssetError& p : r.problems)
            if (p.ToString().find(field) != std::string::npos) return true;
        return false;
    }

    heli::test::TempAssetRoot root{"heli-ui-content"};
};

TEST_F(ContentChecks, ARadarMarkerConfigWithoutAnIconTemplateIsReported) {
    // good.json names this file in its UIPrefab, so it has to be in the root before that load.
    root.Write("icon.json", R"({"root": {"name": "Icon", "components": [{"type": "RadarMarkerView"}]}})");
    root.Write("good.json", R"({"type": "RadarMarkerConfig", "fields": {"MarkerType": "Fuel", "UIPrefab": "icon.json", "Priority": 3}})");
    root.Write("bare.json", R"({"type": "RadarMarkerConfig", "fields": {"MarkerType": "Fuel"}})");
    EXPECT_TRUE(engine::AssetDatabase::LoadAsset("good.json").asset);
    EXPECT_TRUE(FailsOn("bare.json", "UIPrefab"));
}

TEST_F(ContentChecks, TheDevelopersSiteMustBeHttpsAndTheReceiptAnAddress) {
    root.Write("good.json", R"({"type": "DeveloperLinks", "fields": {"SiteAddress": "https://site.example", "DefaultMail": "a@site.example"}})");
    root.Write("http.json", R"({"type": "DeveloperLinks", "fields": {"SiteAddress": "http://site.example"}})");
    root.Write("mail.json", R"({"type": "DeveloperLinks", "fields": {"DefaultMail": "nobody"}})");
    EXPECT_TRUE(engine::AssetDatabase::LoadAsset("good.json").asset);
    EXPECT_TRUE(FailsOn("http.json", "SiteAddress"));
    EXPECT_TRUE(FailsOn("mail.json", "DefaultMail"));
}

}  // namespace
