/*
 * Steps the engine in fixed frames and checks what audio sources report: whether they play, at
 * which position, and what the recorder noted about each start. A test builds its sources with
 * MakeSource, changes volume, pitch, pause or time scale, advances with Step and reads the state
 * back. The time scale, the listener and the recorder are reached through static calls, so a
 * change to them concerns all sources of a test at once.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Quarter-second frames keep every sum exact in float.
class Audio : public heli::test::EngineTest {
protected:
    Audio() { rt().SetFrameDelta(0.25); }

    // The object stays inactive while the source is set up. Play on awake acts when the source
    // becomes enabled, so on an active object that moment would pass before the flag and the clip
    // are set.
    AudioSource* MakeSource(const char* name, AudioClipRef clip = nullptr, bool playOnAwake = false) {
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->SetPlayOnAwake(playOnAwake);
        s->SetClip(std::move(clip));
        go->SetActive(true);
        return s;
    }

    // Lasts four frames at normal speed and pitch.
    AudioClipRef oneSecond = MakeAudioClip("beep", 1.0f);
};

TEST_F(Audio, RecorderListsWhatPlayedWhenAndHowLoud) {
    auto* engineSrc = MakeSource("Engine", MakeAudioClip("rotor", 3.0f));
    auto* gun = MakeSource("Gun");
    engineSrc->SetVolume(0.8f);
    Step(2);  // time 0.5
    engineSrc->Play();
    gun->SetVolume(0.5f);
    gun->PlayOneShot(oneSecond, 0.5f);
    Time::SetTimeScale(0.0f);
    Step(2);  // scaled time stays at 0.5, real time moves to 1.0
    // Muting does not keep a start out of the record: the entry is written with its volume of 0.5
    // and the muted flag set.
    gun->SetMute(true);
    gun->PlayOneShot(oneSecond);
    Time::SetTimeScale(1.0f);

    struct Expected {
        double time, realtime;
        const char* clip;
        const char* source;
        float volume;
        bool oneShot, muted;
    };
    // In the second row the source volume and the one-shot's own scale multiply, 0.5 * 0.5 = 0.25.
    // The third has the same scaled time but a later real time, because the two frames before it
    // ran at time scale 0.
    const Expected expected[] = {
        {0.5, 0.5, "rotor", "Engine", 0.8f, false, false},
        {0.5, 0.5, "beep", "Gun", 0.25f, true, false},
        {0.5, 1.0, "beep", "Gun", 0.5f, true, true},
    };
    const auto& entries = AudioRecorder::Entries();
    // An ASSERT, because the loop below indexes the expected table by the number of entries.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& e = entries[i];
        EXPECT_DOUBLE_EQ(e.time, expected[i].time);
        EXPECT_DOUBLE_EQ(e.realtime, expected[i].realtime);
        EXPECT_EQ(e.clip, expected[i].clip);
        EXPECT_EQ(e.source, expected[i].source);
        EXPECT_FLOAT_EQ(e.volume, expected[i].volume);
        EXPECT_EQ(e.oneShot, expected[i].oneShot);
        EXPECT_EQ(e.muted, expected[i].muted);
    }
    EXPECT_EQ(AudioRecorder::Count("beep"), 2);
    AudioRecorder::Clear();
    EXPECT_TRUE(AudioRecorder::Entries().empty());
}

TEST_F(Audio, PlaybackTimeFollowsScaledTimeAndPitchAndStopsOrWrapsAtTheEnd) {
    struct Case {
        const char* name;
        float length, pitch, timeScale;
        bool loop;
        int frames;
        bool playing;
        float time;
    };
    // The position is frames * 0.25 * pitch * time scale: three frames at pitch 2 give 1.5.
    // Reaching the length exactly already counts as the end, so four frames of a one-second clip
    // stop and rewind it, while a looping one wraps to 0 and plays on; five frames give 1.25,
    // which wraps to 0.25.
    const Case cases[] = {
        {"mid clip", 2.0f, 1.0f, 1.0f, false, 3, true, 0.75f},
        {"reaches the end: stops", 1.0f, 1.0f, 1.0f, false, 4, false, 0.0f},
        {"one frame short of the end", 1.0f, 1.0f, 1.0f, false, 3, true, 0.75f},
        {"loop wraps", 1.0f, 1.0f, 1.0f, true, 5, true, 0.25f},
        {"loop at exactly the end", 1.0f, 1.0f, 1.0f, true, 4, true, 0.0f},
        {"double pitch", 2.0f, 2.0f, 1.0f, false, 3, true, 1.5f},
        {"double pitch ends sooner", 2.0f, 2.0f, 1.0f, false, 4, false, 0.0f},
        {"half time scale", 2.0f, 1.0f, 0.5f, false, 4, true, 0.5f},
        {"time scale 0 freezes", 1.0f, 1.0f, 0.0f, false, 10, true, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = MakeSource(c.name, MakeAudioClip("clip", c.length));
        s->SetPitch(c.pitch);
        s->SetLoop(c.loop);
        s->Play();
        Time::SetTimeScale(c.timeScale);
        Step(c.frames);
        Time::SetTimeScale(1.0f);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(s->time(), c.time);
        // Sources of earlier cases stay alive, and the looping ones would otherwise keep playing
        // through the later cases.
        s->Stop();
    }
}

TEST_F(Audio, ListenerPauseFreezesEverySourceUnlessItIgnoresThePause) {
    auto* a = MakeSource("A", MakeAudioClip("long", 10.0f));
    auto* ui = MakeSource("UI", MakeAudioClip("long", 10.0f));
    ui->SetIgnoreListenerPause(true);
    a->Play();
    ui->Play();
    a->PlayOneShot(oneSecond);
    Step(1);
    AudioListener::SetPause(true);
    // Eight frames are 2 s, far more than the 0.75 s the one-shot has left, so it would be over if
    // the pause did not hold it. The UI source moves on from 0.25 to 2.25.
    Step(8);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FLOAT_EQ(a->time(), 0.25f);
    EXPECT_EQ(a->OneShotsPlaying(), 1);  // frozen too
    EXPECT_FLOAT_EQ(ui->time(), 2.25f);
    AudioListener::SetPause(false);
    // Three frames add the missing 0.75 s: the clip goes on from 0.25 to 1.0 and the one-shot
    // reaches its end.
    Step(3);
    EXPECT_FLOAT_EQ(a->time(), 1.0f);
    EXPECT_EQ(a->OneShotsPlaying(), 0);
}

TEST_F(Audio, PauseKeepsThePositionAndStopRewinds) {
    auto* s = MakeSource("S", MakeAudioClip("long", 10.0f));
    s->Play();
    Step(2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    Step(4);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->UnPause();
    Step(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    s->Play();  // restarts
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->PlayOneShot(oneSecond);
    // Stop ends the running one-shot together with the main clip.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->OneShotsPlaying(), 0);
}

TEST_F(Audio, OneShotKeepsTheSourcePlayingUntilItEnds) {
    // The source has no clip of its own, so isPlaying is true here through the one-shots alone.
    // The short one ends after two frames, the other after four.
    auto* s = MakeSource("S");
    s->PlayOneShot(oneSecond);
    s->PlayOneShot(MakeAudioClip("short", 0.5f));
    EXPECT_TRUE(s->isPlaying());
    Step(2);
    EXPECT_EQ(s->OneShotsPlaying(), 1);
    Step(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
    auto* s = MakeSource("S", oneSecond, true);
    // True without a Step: playback begins as the object is activated.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioRecorder::Count("beep"), 1);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // The first activation and the reactivation were each recorded. Both ways of disabling,
    // through the object and through the component, stopped playback.
    EXPECT_EQ(AudioRecorder::Count("beep"), 2);
}

TEST_F(Audio, PlayingADisabledSourceIsRefusedWithAWarning) {
    auto* s = MakeSource("S", oneSecond);
    s->SetEnabled(false);
    s->Play();
    s->PlayOneShot(oneSecond);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(AudioRecorder::Entries().empty());
    // One warning for each refused call, Play and PlayOneShot.
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
}

TEST_F(Audio, SettingsAreClamped) {
    struct Case {
        float in, volume;
    };
    // NaN compares false with both ends of the range, so a plain min and max could let it through;
    // the expected result is silence.
    const Case cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
    auto* s = MakeSource("S", oneSecond);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        s->SetVolume(c.in);
        EXPECT_FLOAT_EQ(s->volume(), c.volume);
        AudioListener::SetVolume(c.in);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume);
    }
    // A position past the end is held at the clip's length of 1 s.
    s->SetTime(5.0f);
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    // A negative length becomes 0 and logs an error that contains the clip's name.
    EXPECT_FLOAT_EQ(MakeAudioClip("bad", -2.0f)->length(), 0.0f);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "bad"));
}

TEST_F(Audio, DestroyedSourcesLeaveTheSystem) {
    auto* s = MakeSource("S", oneSecond);
    s->Play();
    auto& sys = rt().System<AudioSystem>();
    EXPECT_EQ(sys.SourceCount(), 1u);
    Object::Destroy(s->gameObject());
    // The count is read after a full frame, so removal at once or at the end of the frame would
    // both pass. The last Step runs the system again with the source gone, when a leftover pointer
    // to it would be used.
    Step();
    EXPECT_EQ(sys.SourceCount(), 0u);
    Step();
}

}  // namespace
