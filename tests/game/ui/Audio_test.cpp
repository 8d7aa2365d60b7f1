// Sounds under the repeat guard, haptics under the real-time gap, mission sounds and music.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "game/battle/MissionConfig.h"
#include "game/battle/MissionController.h"
#include "game/foundation/audio/MusicSystem.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/audio/TapticTypes.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/interface/HubUI.h"
#include "game/interface/PauseUI.h"
#include "game/interface/windows/BuyInformationUI.h"
#include "tests/game/ui/UiScene.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using game::Settings;
using game::SoundSystem;
using game::TapticTypes;
using game::VibrateSystem;

namespace {

// Lets a test decide when a condition counts as done: IsCompleted() returns the public flag, so
// flipping it between two events moves the condition from open to finished.
class TestCondition final : public game::MissionCondition {
public:
    bool completed = false;
    bool IsCompleted() const override { return completed; }
};

// Shared base for the sound, haptic and music tests. The two pointers stay null until LoadAudio
// has run, so a test calls it before using sound or vibrate. A test that needs a different scene
// calls LoadScene itself and leaves them unset.
class AudioTest : public heli::test::UiScene {
protected:
    // The extra text is pasted straight after the last standard audio object inside the JSON
    // array, so a non-empty value has to begin with a comma and hold whole objects.
    void LoadAudio(const std::string& extra = "") {
        LoadScene(std::string(R"({"objects": [)") + heli::test::AudioObjects + extra + "]}");
        sound = SoundSystem::Instance();
        vibrate = VibrateSystem::Instance();
        // ASSERT macros return from the enclosing function without a value, so this helper has to
        // stay void.
        ASSERT_TRUE(sound && vibrate && Settings::Instance());
        // One frame runs before the recorder is cleared, so a sound recorded during loading or
        // that first frame does not count in the test.
        Step();
        AudioRecorder::Clear();
    }
    // Steps frames until at least `seconds` of scaled (or unscaled) time have passed.
    void Wait(double seconds, bool unscaled = false) {
        // Pass unscaled = true while the time scale is zero. Scaled time stands still then, and
        // the loop below would not end.
        const double start = unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
        // The loop allows 1e-9 s of slack because summed frame times can land a hair under the
        // target in floating point, which would cost one extra frame and blur tests that sit close
        // to a limit.
        auto now = [unscaled] { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); };
        while (now() - start < seconds - 1e-9) Step();
    }

    // Adds one per log entry that contains the fragment. An entry that holds it twice still counts
    // once, so the result is a number of messages rather than of matches.
    int Logged(std::string_view fragment) {
        int n = 0;
        for (const LogEntry& e : log().Entries()) n += e.text.find(fragment) != std::string::npos;
        return n;
    }

    SoundSystem* sound = nullptr;
    VibrateSystem* vibrate = nullptr;
};

// One pair of clicks: the gap is in seconds of game time, and clicks is the total expected after
// both, so 1 means the second was dropped and 2 means both played.
struct RepeatCase {
    std::string name;
    double gap;
    int clicks;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case name on a
    // failure instead of the raw bytes of the struct.
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

class SoundRepeatGuard : public AudioTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(SoundRepeatGuard, ASecondClickPlaysOnlyOnceTheGuardHasPassed) {
    LoadAudio();
    sound->Click();
    if (GetParam().gap > 0) Wait(GetParam().gap);
    sound->Click();
    EXPECT_EQ(AudioRecorder::Count("Click"), GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Gaps, SoundRepeatGuard,
                         ::testing::Values(RepeatCase{"SameFrame", 0.0, 1}, RepeatCase{"Apart0_1s", 0.1, 1},
                                           RepeatCase{"Apart0_3s", 0.3, 2}),
                         [](const auto& info) { return info.param.name; });

// The guard must not be shared between different sounds: Buy follows Click with no frame in
// between and both are still recorded, in call order.
TEST_F(AudioTest, ClickAndBuyInOneFrameBothPlayAtTheirVolumes) {
    LoadAudio();
    sound->Click();
    sound->Buy();
    const auto& played = AudioRecorder::Entries();
    // Stops the test here if a sound is absent, since the indexing below needs two entries.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Click");
    EXPECT_FLOAT_EQ(played[0].volume, 0.3f);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_EQ(played[1].clip, "Buy");
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
}

TEST_F(AudioTest, TheGuardRunsOnGameTimeSoAPausedRepeatIsDropped) {
    LoadAudio();
    Time::SetTimeScale(0.0f);
    sound->Click();
    // A full second of real time passes, well beyond the 0.3 s after which a repeat plays, yet
    // game time has not moved. The second click therefore still falls inside the guard.
    Wait(1.0, true);
    sound->Click();
    EXPECT_EQ(AudioRecorder::Count("Click"), 1);
}

TEST_F(AudioTest, WithSoundOffNothingPlaysAndTheGuardIsNotTouched) {
    LoadAudio();
    Settings::Instance()->UpdateSound(false);
    sound->Click();
    sound->PlaySound({}, 1.0f);
    EXPECT_TRUE(AudioRecorder::Entries().empty());
    Settings::Instance()->UpdateSound(true);
    // No frame has been stepped since the muted click. Had that click started the guard, this one
    // would be dropped as a same-frame repeat and the count would be 0.
    sound->Click();
    EXPECT_EQ(AudioRecorder::Count("Click"), 1);
}

TEST_F(AudioTest, SettingsWriteTheLiveRecordsSwitches) {
    LoadAudio();
    Settings* settings = Settings::Instance();
    settings->UpdateMusic(false);
    settings->UpdateVibrate(false);
    // The value passed here is the one MusicVolume() returns below. Sound is left alone on
    // purpose, to show that changing the other settings does not disturb its switch.
    settings->UpdateSensitivty(3);
    EXPECT_FALSE(Settings::Data().Music);
    EXPECT_FALSE(Settings::Data().Vibrate);
    EXPECT_TRUE(Settings::Data().Sound);
    EXPECT_EQ(settings->MusicVolume(), 3);
}

TEST_F(AudioTest, ClosingTheBuyWindowPlaysThePurchaseSound) {
    LoadAudio();
    // Raising the static event is enough: no window exists in this scene, so the sound depends on
    // the event and not on a BuyInformationUI object.
    game::BuyInformationUI::OnCloseBuyWindow.Invoke();
    ASSERT_EQ(AudioRecorder::Count("IAP"), 1);
    EXPECT_FLOAT_EQ(AudioRecorder::ForClip("IAP")[0].volume, 1.0f);
}

TEST_F(AudioTest, AConditionSoundOnlyWhileSomeConditionIsOpen) {
    // The holder starts without components. The two conditions are added at run time because the
    // test needs pointers to them to change their flags.
    LoadAudio(R"(, {"name": "Conditions"})");
    GameObject* holder = GameObject::Find("Conditions");
    auto* a = holder->AddComponent<TestCondition>();
    auto* b = holder->AddComponent<TestCondition>();
    a->completed = true;
    game::MissionController::Conditions list{Ref<game::MissionCondition>(a), Ref<game::MissionCondition>(b)};
    // One condition is done and one is open, so progress was made but the mission is not won, and
    // the sound plays.
    game::MissionController::OnUpdateWinConditions.Invoke(list);
    EXPECT_EQ(AudioRecorder::Count("MissionConditionComplete"), 1);
    // Moves on by the gap after which a repeated click plays again, so that the silence after the
    // next event comes from every condition being done and not from the repeat guard.
    Wait(0.3);
    b->completed = true;
    game::MissionController::OnUpdateWinConditions.Invoke(list);
    EXPECT_EQ(AudioRecorder::Count("MissionConditionComplete"), 1) << "all done: the win sound follows instead";
}

// Brackets the one-second delay: nothing at 0.9 s, and the win sound is there after 0.9 + 0.2 =
// 1.1 s. The lose sound gets the same 1.1 s in a single wait.
TEST_F(AudioTest, TheWinAndLoseSoundsPlayASecondOfGameTimeLater) {
    LoadAudio();
    game::MissionController::OnMissionCompleted.Invoke();
    Wait(0.9);
    EXPECT_EQ(AudioRecorder::Count("Win_01"), 0);
    Wait(0.2);
    ASSERT_EQ(AudioRecorder::Count("Win_01"), 1);
    EXPECT_FLOAT_EQ(AudioRecorder::ForClip("Win_01")[0].volume, 0.2f);
    game::MissionController::OnMissionFailed.Invoke(game::LoseReasonTypes{});
    Wait(1.1);
    EXPECT_EQ(AudioRecorder::Count("Lose_01"), 1);
}

TEST_F(AudioTest, EmptyWinAndLoseListsAreReportedOnceAndPlayNothing) {
    // This scene leaves out _winSounds and _loseSounds, which LoadAudio's objects would supply.
    // The source is still wired up, so the missing lists are the reason nothing plays.
    LoadScene(R"({"objects": [
      {"name": "SoundSystem", "id": "sound", "components": [
         {"type": "AudioSource", "fields": {"playOnAwake": false}},
         {"type": "SoundSystem", "fields": {"_playerAudioSource": "#sound/AudioSource"}}]}]})");
    Step();
    // Drops messages from loading, so the counts below cover the mission events alone.
    log().Clear();
    // Three rounds show that each empty list is reported once in total, not once per event.
    for (int i = 0; i < 3; ++i) {
        game::MissionController::OnMissionCompleted.Invoke();
        game::MissionController::OnMissionFailed.Invoke(game::LoseReasonTypes{});
    }
    // Longer than the one-second delay of the end sounds, so a sound that had been scheduled would
    // have been recorded by now.
    Wait(1.5);
    EXPECT_TRUE(AudioRecorder::Entries().empty());
    EXPECT_EQ(Logged("_winSounds is empty"), 1);
    EXPECT_EQ(Logged("_loseSounds is empty"), 1);
}

struct SoundListCase {
    const char* name;
    const char* scene;  // objects of scenes/S.json
    // Expected findings as "file: path" strings. The comparison is between vectors, so their order
    // matters as well.
    std::vector<std::string> paths;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const SoundListCase& c, std::ostream* os) { *os << c.name; }

class SoundListCheck : public ::testing::TestWithParam<SoundListCase> {};

TEST_P(SoundListCheck, EmptyWinAndLoseListsAreListedByTheAssetCheck) {
    heli::test::TempAssetRoot root{"heli-sound-lists"};
    // Written for every case, even those whose scene does not use it. Both lists are filled, so
    // the prefab adds no finding of its own and each expected entry comes from the scene.
    root.Write("prefabs/Sound.json", R"({"root": {"name": "Sound", "components": [{"type": "SoundSystem", "fields": {
        "_winSounds": ["art/audio/sfx/Win_01.json"], "_loseSounds": ["art/audio/sfx/Lose_01.json"]}}]}})");
    root.Write("scenes/S.json", std::string(R"({"objects": [)") + GetParam().scene + "]}");
    std::vector<std::string> paths;
    // Joins each finding into one string, so that a mismatch prints readable text and a single
    // comparison covers file and location together.
    for (const auto& p : game::CheckMissionEndSounds(root.path())) paths.push_back(p.file + ": " + p.path);
    EXPECT_EQ(paths, GetParam().paths);
}

// A list made up of holes is reported like an empty one. In the last case the prefab fills both
// lists and the scene empties one, so there is a single finding, located at the override in the
// scene and not in the prefab.
INSTANTIATE_TEST_SUITE_P(
    Lists, SoundListCheck,
    ::testing::Values(
        SoundListCase{"both lists filled", R"({"prefab": "prefabs/Sound.json"})", {}},
        SoundListCase{"no lists", R"({"name": "Bare", "components": [{"type": "SoundSystem"}]})",
                      {"scenes/S.json: Bare/SoundSystem._winSounds", "scenes/S.json: Bare/SoundSystem._loseSounds"}},
        SoundListCase{"empty and holes only",
                      R"({"name": "Holes", "components": [{"type": "SoundSystem", "fields": {"_winSounds": [],
                          "_loseSounds": [null, ""]}}]})",
                      {"scenes/S.json: Holes/SoundSystem._winSounds", "scenes/S.json: Holes/SoundSystem._loseSounds"}},
        SoundListCase{"an override emptying one list",
                      R"({"prefab": "prefabs/Sound.json", "name": "Sound", "overrides": {"/SoundSystem": {"_loseSounds": []}}})",
                      {"scenes/S.json: Sound.overrides[/SoundSystem]._loseSounds"}}),
    heli::test::ByCaseName{});

TEST(SoundListCheck, TheGamesAssetsAreClean) {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    // getenv gives null for an unset variable, and a path cannot be built from null. Unset and
    // blank both fail the test here rather than letting it check the wrong folder.
    ASSERT_TRUE(src && *src);
    EXPECT_TRUE(game::CheckMissionEndSounds(std::filesystem::path(src) / "assets").empty());
}

// Haptics.

TEST_F(AudioTest, HapticsKeepTheirGapOnRealTimeAlsoAtTimeScaleZero) {
    LoadAudio();
    Time::SetTimeScale(0.0f);
    Wait(0.2, true);  // past the first gap after start
    // Forgets haptics from startup, so the exact list comparisons below start from nothing.
    device.haptics.clear();
    vibrate->Click();
    Wait(0.05, true);
    // Only 0.05 s after the click, so this one is dropped. The later attempt comes 0.05 + 0.1 =
    // 0.15 s after the click and goes through. The time scale is zero throughout, so the gap must
    // be measured in real time.
    vibrate->TryToTaptic(TapticTypes::Heavy);
    EXPECT_EQ(device.haptics, (std::vector<HapticTypes>{HapticTypes::LightImpact}));
    Wait(0.1, true);
    vibrate->TryToTaptic(TapticTypes::Heavy);
    EXPECT_EQ(device.haptics, (std::vector<HapticTypes>{HapticTypes::LightImpact, HapticTypes::HeavyImpact}));
}

TEST_F(AudioTest, EveryKindHasItsOwnDeviceHapticAndVibrationOffSilencesThem) {
    LoadAudio();
    std::vector<HapticTypes> seen;
    for (TapticTypes kind : EnumValues<TapticTypes>()) {
        // Spaces the calls by the 0.15 s that is enough to clear the gap. Without it later kinds
        // would be dropped and the count of eight below would fail.
        Wait(0.15, true);
        vibrate->TryToTaptic(kind);
    }
    ASSERT_EQ(device.haptics.size(), 8u);
    for (size_t i = 0; i < device.haptics.size(); ++i)
        for (size_t j = i + 1; j < device.haptics.size(); ++j) EXPECT_NE(device.haptics[i], device.haptics[j]);
    // Indexing by the enum value works because the loop fired the kinds in enum order and none was
    // dropped. This kind gives Selection, whereas VibrateSystem::Click() gives LightImpact in the
    // test above.
    EXPECT_EQ(device.haptics[static_cast<int>(TapticTypes::Click)], HapticTypes::Selection);
    Settings::Instance()->UpdateVibrate(false);
    // Past the gap again, so the count staying at 8 is due to the switch.
    Wait(0.15, true);
    vibrate->Click();
    EXPECT_EQ(device.haptics.size(), 8u);
}

// Music.

constexpr const char* MusicObject = R"(,
  {"name": "Music", "id": "music", "components": [
     {"type": "AudioSource", "fields": {"loop": true, "playOnAwake": false, "volume": 1}},
     {"type": "MusicSystem", "fields": {"_musicSource": "#music/AudioSource",
        "_hubMusic": "art/audio/music/Hub.json", "_musicVolume": 0.5}}]})";

// Adds a music player to the standard audio scene for each test.
class MusicTest : public AudioTest {
protected:
    void SetUp() override {
        // GoogleTest skips the test body after a fatal failure in SetUp, so a failed assertion
        // inside LoadAudio ends the test before source is used.
        LoadAudio(MusicObject);
        source = Find<AudioSource>("Music");
    }
    AudioSource* source = nullptr;
};

TEST_F(MusicTest, TheHubTrackFadesInAndSceneChangesFadeItOut) {
    // The scene sets the AudioSource volume to 1, so a zero here shows that the music system has
    // already taken control of it.
    EXPECT_EQ(source->volume(), 0.0f) << "silent from the start";
    game::HubUI::OnLoadHub.Invoke();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), "Hub");
    // Samples the fade part-way: the volume must lie strictly between silence and the configured
    // 0.5. After 0.1 + 0.15 = 0.25 s the fade has to be complete.
    Wait(0.1);
    EXPECT_GT(source->volume(), 0.1f);
    EXPECT_LT(source->volume(), 0.4f);
    Wait(0.15);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    game::GameSceneController::OnStartLoadScene.Invoke();
    Wait(0.25);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "the clip runs on silently";
}

TEST_F(MusicTest, AMissionPlaysItsOwnTrackAndAMissionWithoutMusicStaysSilent) {
    // The configs are built in memory, so the test depends on one real clip but on no mission
    // asset.
    auto withMusic = engine::MakeAsset<game::MissionConfig>();
    withMusic->Music.push_back(AssetDatabase::Load<AudioClipAsset>("art/audio/music/Battle_01.json"));
    auto silent = engine::MakeAsset<game::MissionConfig>();
    game::MissionController::OnInitializeMission.Invoke(game::MissionData(withMusic), {});
    Wait(0.25);
    EXPECT_EQ(source->clip()->name(), "Battle_01");
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    game::MissionController::OnMissionCompleted.Invoke();
    Wait(0.25);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);

    // Brings the hub track back to full volume first, so the silent mission below has something to
    // fade out.
    game::HubUI::OnLoadHub.Invoke();
    Wait(0.25);
    game::MissionController::OnInitializeMission.Invoke(game::MissionData(silent), {});
    Wait(0.25);
    // A mission without music does not swap or clear the clip: the hub track stays assigned and
    // just its volume goes to zero.
    EXPECT_EQ(source->clip()->name(), "Hub");
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

TEST_F(MusicTest, AMusicSwitchChangedInPauseActsWhenThePauseCloses) {
    game::HubUI::OnLoadHub.Invoke();
    Wait(0.25);
    game::PauseUI::OnEnterPauseUI.Invoke();
    // Entering the pause mutes the source whatever the setting says, as music is still switched on
    // here.
    EXPECT_TRUE(source->mute());
    Settings::Instance()->UpdateMusic(false);
    game::PauseUI::OnExitPauseUI.Invoke();
    // Leaving the pause applies the setting as it is now. Music was switched off meanwhile, so the
    // mute stays.
    EXPECT_TRUE(source->mute());
    game::PauseUI::OnEnterPauseUI.Invoke();
    Settings::Instance()->UpdateMusic(true);
    EXPECT_TRUE(source->mute()) << "not before the pause closes";
    game::PauseUI::OnExitPauseUI.Invoke();
    EXPECT_FALSE(source->mute());
}

TEST_F(MusicTest, WithMusicOffATrackStartIsMuted) {
    Settings::Instance()->UpdateMusic(false);
    game::HubUI::OnLoadHub.Invoke();
    EXPECT_TRUE(source->mute());
    // The track is not started at all, which differs from a fade-out, where the clip keeps running
    // at zero volume.
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
