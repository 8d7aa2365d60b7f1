/*
 * Puts the static state that UI code depends on into a known condition for each test and restores
 * it afterwards, because the asset root, the device, the single instances and the time scale would
 * otherwise leak into the next test. A derived fixture hands JSON to LoadScene, which registers
 * and loads it under one fixed name, and then reaches the components by object name through Find.
 * AudioObjects is a bare run of objects without brackets, meant to be spliced into a scene's
 * object list.
 */
#pragma once
// A fresh runtime with the game's assets as the asset root, a fake device, no registered
// single instances, and scenes built from JSON text written in the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "engine/net/Json.h"
#include "game/foundation/audio/Settings.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/save/SaveSystem.h"
#include "tests/support/EngineTest.h"

namespace heli::test {

class UiScene : public EngineTest {
protected:
    UiScene() {
        const char* src = std::getenv("HELI_SOURCE_DIR");
        // A fatal assertion cannot be used in a constructor, so a missing variable is reported
        // here and the path falls back to the current folder instead of being built from null.
        EXPECT_TRUE(src && *src) << "HELI_SOURCE_DIR names the source tree";
        engine::AssetDatabase::SetRoot(std::filesystem::path(src ? src : ".") / "assets");
        engine::Device::Use(&device);
        ClearSingletons();
        engine::AudioRecorder::Clear();
        engine::Time::SetTimeScale(1.0f);
    }
    ~UiScene() override {
        engine::Time::SetTimeScale(1.0f);
        engine::SceneManager::Unregister("UiTest");
        ClearSingletons();
        engine::Device::Use(nullptr);
        engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    }

    static void ClearSingletons() {
        game::Settings::ClearInstance();
        game::SoundSystem::ClearInstance();
        game::VibrateSystem::ClearInstance();
        game::SaveSystem::ClearInstance();
        // The settings values are static and separate from the instance, so clearing the instance
        // alone would keep switches flipped by an earlier test.
        game::Settings::Data() = game::SettingsData{};
    }

    // Loads `json` as the scene "UiTest"; every problem the loader finds fails the test.
    void LoadScene(const std::string& json) {
        // The parsed document is moved into the callback by value, so it does not depend on the
        // caller's string.
        engine::SceneManager::Register("UiTest", [doc = engine::Json::parse(json)] {
            const engine::SceneLoader::Result r = engine::SceneLoader::BuildScene(doc, "UiTest.json");
            for (const engine::AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
        });
        ASSERT_TRUE(engine::SceneManager::LoadScene("UiTest"));
    }

    template <class T>
    static T* Find(const char* object) {
        // A missing object fails the test and gives null; a missing component is not reported
        // here.
        engine::GameObject* g = engine::GameObject::Find(object);
        EXPECT_TRUE(g) << object;
        return g ? g->GetComponent<T>() : nullptr;
    }

    engine::FakeDevice device;
};

// The boot audio objects as the start-up scene carries them.
inline constexpr const char* AudioObjects = R"(
  {"name": "Settings", "components": [{"type": "Settings"}]},
  {"name": "SoundSystem", "id": "sound", "components": [
     {"type": "AudioSource", "fields": {"playOnAwake": false}},
     {"type": "SoundSystem", "fields": {"_playerAudioSource": "#sound/AudioSource",
        "_buySound": "art/audio/sfx/Buy.json", "_iap": "art/audio/sfx/IAP.json",
        "_missionConditionComplete": "art/audio/sfx/MissionConditionComplete.json",
        "_winSounds": ["art/audio/sfx/Win_01.json"], "_loseSounds": ["art/audio/sfx/Lose_01.json"],
        "_click": "art/audio/sfx/Click.json"}}]},
  {"name": "VibrateSystem", "components": [{"type": "VibrateSystem", "fields": {"_minTimeBwTaptic": 0.1}}]}
)";

}  // namespace heli::test
