// The helicopter's engine and warning loops: warning volumes by fraction, the sound switch,
// pause muting, death and landing, and the pickup sounds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/pickups/FuelPickup.h"
#include "game/combat/pickups/HealthPickup.h"
#include "game/combat/sound/HelicopterSound.h"
#include "game/interface/PauseUI.h"
#include "tests/game/ui/UiScene.h"

using namespace engine;
using namespace game;

namespace {

// Checks the warning volume formula on its own, then drives a helicopter with three looping
// sources through the game's static events and reads volume, mute and play state back. Most tests
// invoke an event such as a health change, a pause or a death directly, so no real health or fuel
// component takes part. Time matters only for the engine fade, which the tests advance in
// simulated seconds. The sound switch is shared settings data that the component reads when a
// later event arrives.
struct VolumeCase {
    std::string name;
    float current;
    float maximum;
    float threshold;
    bool soundOn;
    float volume;
    friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }
};

class WarningVolume : public ::testing::TestWithParam<VolumeCase> {};

// The expected volume rises linearly from the low end of the range at the threshold to the high
// end at zero. For Halfway, 15 of 100 is 0.15, half of the threshold 0.3, so the volume is 0.2 +
// 0.5 * 0.6 = 0.5.
TEST_P(WarningVolume, GrowsFromTheThresholdToZero) {
    const VolumeCase& c = GetParam();
    EXPECT_NEAR(HelicopterSound::WarningVolume(c.current, c.maximum, c.threshold, {0.2f, 0.8f}, c.soundOn), c.volume, 1e-6f);
}

// The threshold itself is included: 30 of 100 already sounds at 0.2, while 31 is silent. The zero
// and negative cases need their own guard, since 10 of -100 is -0.1, which lies below the
// threshold and would otherwise sound, and 0 of 0 is not a number.
INSTANTIATE_TEST_SUITE_P(Fractions, WarningVolume,
                         ::testing::Values(VolumeCase{"AtTheThreshold", 30, 100, 0.3f, true, 0.2f},
                                           VolumeCase{"Halfway", 15, 100, 0.3f, true, 0.5f},
                                           VolumeCase{"AtZero", 0, 100, 0.3f, true, 0.8f},
                                           VolumeCase{"AboveTheThreshold", 31, 100, 0.3f, true, 0.0f},
                                           VolumeCase{"SoundOff", 0, 100, 0.3f, false, 0.0f},
                                           VolumeCase{"ZeroThreshold", 0, 100, 0.0f, true, 0.0f},
                                           VolumeCase{"NegativeThreshold", 0, 100, -0.5f, true, 0.0f},
                                           VolumeCase{"ZeroMaximum", 0, 0, 0.3f, true, 0.0f},
                                           VolumeCase{"NegativeMaximum", 10, -100, 0.3f, true, 0.0f}),
                         [](const auto& info) { return info.param.name; });

class HelicopterSoundTest : public heli::test::UiScene {
protected:
    // The warning loops start at volume 0 and the engine at 0.6, the level the fade tests compare
    // against. Health and fuel have different thresholds and ranges, so a handler that used the
    // other one's settings would give a wrong number.
    void SetUp() override {
        LoadScene(std::string(R"({"objects": [)") + heli::test::AudioObjects + R"(,
          {"name": "Heli", "id": "heli", "components": [{"type": "HelicopterSound", "fields": {
             "_motorSource": "#motor/AudioSource", "_lowHealthSource": "#health/AudioSource", "_lowFuelSource": "#fuel/AudioSource",
             "_addHealthClip": "art/audio/sfx/AddHealth.json", "_addFuelClip": "art/audio/sfx/AddFuel.json",
             "_lowHealthValue": 0.3, "_lowHealthVolume": [0.2, 0.8], "_lowFuelValue": 0.25, "_lowFuelVolume": [0.1, 0.9],
             "_disableDuration": 1.0}}],
           "children": [
             {"name": "Motor", "id": "motor", "components": [{"type": "AudioSource", "fields": {"clip": "art/audio/sfx/HelicopterRotor.json", "loop": true, "volume": 0.6}}]},
             {"name": "Health", "id": "health", "components": [{"type": "AudioSource", "fields": {"clip": "art/audio/sfx/HelicopterLowHealth.json", "loop": true, "volume": 0}}]},
             {"name": "Fuel", "id": "fuel", "components": [{"type": "AudioSource", "fields": {"clip": "art/audio/sfx/HelicopterLowFuel.json", "loop": true, "volume": 0}}]}]}]})");
        Step();
        sound = Find<HelicopterSound>("Heli");
        motor = Find<AudioSource>("Motor");
        health = Find<AudioSource>("Health");
        fuel = Find<AudioSource>("Fuel");
    }
    // This is not the opposite of `NoneMuted`: with only some of the sources muted both answer
    // false, so a partial mute fails either check.
    bool AllMuted() const { return motor->mute() && health->mute() && fuel->mute(); }
    bool NoneMuted() const { return !motor->mute() && !health->mute() && !fuel->mute(); }

    // The scene owns these objects. GoogleTest builds a new fixture for each test, so the pointers
    // are looked up again every time.
    HelicopterSound* sound = nullptr;
    AudioSource* motor = nullptr;
    AudioSource* health = nullptr;
    AudioSource* fuel = nullptr;
};

TEST_F(HelicopterSoundTest, HealthAndFuelChangesSetTheWarningVolumes) {
    EXPECT_TRUE(motor->isPlaying() && health->isPlaying() && fuel->isPlaying());
    HelicopterHealth::OnHealthChanged.Invoke(30.0f, 100.0f);
    EXPECT_FLOAT_EQ(health->volume(), 0.2f);
    HelicopterHealth::OnHealthChanged.Invoke(0.0f, 100.0f);
    EXPECT_FLOAT_EQ(health->volume(), 0.8f);
    // The maximum is 20 here to show that the fraction counts and not the raw amount: 10 of 20 is
    // 0.5, above the fuel threshold of 0.25, so the loop stays silent.
    HelicopterFuel::OnFuelChanged.Invoke(10.0f, 20.0f);
    EXPECT_FLOAT_EQ(fuel->volume(), 0.0f);
    // An empty tank reaches the top of the fuel range, 0.9, where health would have stopped at
    // 0.8.
    HelicopterFuel::OnFuelChanged.Invoke(0.0f, 20.0f);
    EXPECT_FLOAT_EQ(fuel->volume(), 0.9f);
    EXPECT_TRUE(health->isPlaying()) << "only the volume changes";
}

TEST_F(HelicopterSoundTest, SoundOffInThePauseActsOnTheNextChangeAndMutesWhenThePauseCloses) {
    HelicopterHealth::OnHealthChanged.Invoke(0.0f, 100.0f);
    PauseUI::OnEnterPauseUI.Invoke();
    EXPECT_TRUE(AllMuted());
    // Changing the setting raises no event, so the volume of 0.8 from before the pause is still
    // there on the next line.
    Settings::Data().Sound = false;
    EXPECT_FLOAT_EQ(health->volume(), 0.8f) << "not before the next change";
    // Closing the pause would normally unmute. With the sound off the sources have to stay muted.
    PauseUI::OnExitPauseUI.Invoke();
    EXPECT_TRUE(AllMuted());
    HelicopterHealth::OnHealthChanged.Invoke(0.0f, 100.0f);
    EXPECT_FLOAT_EQ(health->volume(), 0.0f);
    Settings::Data().Sound = true;
    // A second pause is needed because the component looks at the switch again when the pause
    // closes; setting it back to true does not unmute by itself.
    PauseUI::OnEnterPauseUI.Invoke();
    PauseUI::OnExitPauseUI.Invoke();
    EXPECT_TRUE(NoneMuted());
}

TEST_F(HelicopterSoundTest, DeathStopsTheWarningsForGoodAndWindsTheEngineDown) {
    HelicopterHealth::OnHealthChanged.Invoke(10.0f, 100.0f);
    HelicopterHealth::OnPlayerDied.Invoke();
    EXPECT_FALSE(health->isPlaying());
    EXPECT_FALSE(fuel->isPlaying());
    // The death event carries no duration, so the configured `_disableDuration` of 1.0 is used.
    EXPECT_FLOAT_EQ(sound->LandingDuration(), 1.0f);
    // Half way through the fade only the bounds are checked, below the starting 0.6 and above
    // silence, so the test does not tie the fade to one curve.
    rt().StepSeconds(0.5);
    EXPECT_GT(motor->volume(), 0.0f);
    EXPECT_LT(motor->volume(), 0.6f);
    // The total is now 1.1 s, just past the 1.0 s fade.
    rt().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(motor->volume(), 0.0f);
    // 5 of 100 lies far below the 0.3 threshold, so this change would call for a loud warning if
    // the helicopter were alive.
    HelicopterHealth::OnHealthChanged.Invoke(5.0f, 100.0f);
    EXPECT_FALSE(health->isPlaying()) << "stays stopped after death";
}

TEST_F(HelicopterSoundTest, LandingFadesTheEngineOverTheGlideAndAnEmptyTankDoesTheSame) {
    // The glide time passed in takes the place of the configured 1.0 s, so the engine must still
    // be heard after 1.0 s and be silent after 2.1 s.
    sound->StartLanding(2.0f);
    EXPECT_FLOAT_EQ(sound->LandingDuration(), 2.0f);
    EXPECT_FALSE(health->isPlaying());
    rt().StepSeconds(1.0);
    EXPECT_GT(motor->volume(), 0.0f);
    rt().StepSeconds(1.1);
    EXPECT_FLOAT_EQ(motor->volume(), 0.0f);
    // The engine is already silent by now, so the test reads the duration instead: it goes back
    // from 2.0 to the configured 1.0.
    HelicopterFuel::OnEmptyFuel.Invoke();
    EXPECT_FLOAT_EQ(sound->LandingDuration(), 1.0f);
}

TEST_F(HelicopterSoundTest, PickupsPlayTheirClipsAtHalfVolume) {
    // The recorder is static, so sounds recorded before this point are dropped to make the counts
    // below exact.
    AudioRecorder::Clear();
    HealthPickup::OnHealthPickup.Invoke(25.0f);
    FuelPickup::OnFuelPickup.Invoke(10.0f);
    // These are fatal assertions because the volume check reads element 0, which exists only if
    // the clip was recorded.
    ASSERT_EQ(AudioRecorder::Count("AddHealth"), 1);
    ASSERT_EQ(AudioRecorder::Count("AddFuel"), 1);
    EXPECT_FLOAT_EQ(AudioRecorder::ForClip("AddHealth")[0].volume, 0.5f);
}

}  // namespace
