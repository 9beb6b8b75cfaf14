/*
 * Checks sound from the source down to the mixed samples. Sources keep their own clock, which
 * moves with the frames; the audio system hands their voices to a device at the end of a frame,
 * and the null back end lets a test render that device's output and read it. The first tests look
 * at the sources' state and time, the next at what the device hears, and the last at the mixer and
 * the synthesised clips without a world. Frames last 0.1 s in AudioWorld, so a source's expected
 * time is the number of frames divided by ten.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "support/test_world.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A clip whose samples count up (in saw teeth of 500), so a mixed buffer shows which
// samples were played.
float RampAt(int i) { return 0.001f * (i % 500 + 1); }
// Values run from 0.001 to 0.5 and then start over, so no sample is 0 and silence cannot be
// mistaken for a played one.
AudioClipPtr Ramp(std::string name, int samples, int rate) {
    std::vector<float> s(samples);
    for (int i = 0; i < samples; ++i) s[i] = RampAt(i);
    return std::make_shared<const AudioClip>(std::move(name), rate, std::move(s));
}

// At 1000 samples a second a length in seconds converts directly: 0.3 s is 300 samples.
AudioClipPtr Seconds(double seconds) { return Ramp("clip", static_cast<int>(seconds * 1000), 1000); }

// A world with the audio system on the null back end, at 10 frames a second.
struct AudioWorld {
    TestWorld w{0.1f};
    NullAudioBackend* device = nullptr;
    AudioWorld() {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move, because the system owns the back end from then on; device stays
        // usable only as long as the world does.
        device = backend.get();
        w.AddSystem<AudioSystem>(std::move(backend));
    }
    // The end of a frame in which the game started sounds.
    void EndFrame() { w.GetSystem<AudioSystem>()->EndFrame(); }
    AudioSource* Source(AudioClipPtr clip, bool loop = false) {
        auto* s = w.CreateObject("channel")->AddComponent<AudioSource>();
        // Off so that a test decides itself when the sound starts.
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
};

}  // namespace

TEST(AudioSource, PlayStartsFromTheBeginningEvenWhilePlaying) {
    AudioWorld a;
    AudioSource* s = a.Source(Seconds(1.0));
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    a.w.RunFrames(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4);
    s->Play();
    // The rewind is visible at once, with no frame in between.
    EXPECT_EQ(s->time(), 0.0f);
    a.w.RunFrames(2);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
}

TEST(AudioSource, EndsWithItsClipUnlessLoopingAndRunsOnRealTime) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        AudioWorld a;
        Time::SetTimeScale(0.0f);  // a frozen game does not freeze its sounds
        AudioSource* s = a.Source(Seconds(0.5), loop);
        s->Play();
        a.w.RunFrames(4);
        EXPECT_TRUE(s->isPlaying());
        a.w.RunFrames(2);  // 0.6 s: past the end
        EXPECT_EQ(s->isPlaying(), loop);
        // 0.6 s into a 0.5 s clip: the loop has wrapped to 0.1, and the finished source reads 0.
        EXPECT_NEAR(s->time(), loop ? 0.1f : 0.0f, 1e-4);
        a.w.RunFrames(20);
        EXPECT_EQ(s->isPlaying(), loop);
    }
}

TEST(AudioSource, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
    AudioWorld a;
    // A one-shot brings its own clip, so the source needs none to sound.
    AudioSource* s = a.Source(nullptr);
    s->PlayOneShot(Seconds(0.3));
    EXPECT_TRUE(s->isPlaying());
    s->clip = Seconds(1.0);
    s->Play();  // does not cut the one-shot
    a.w.RunFrames(2);
    std::vector<Voice> voices;
    s->CollectVoices(voices);
    EXPECT_EQ(voices.size(), 2u);
    // Now 0.4 s in: the 0.3 s one-shot has ended by itself, and only the source's clip is left.
    a.w.RunFrames(2);
    voices.clear();
    s->CollectVoices(voices);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, s->clip);
    s->PlayOneShot(Seconds(5.0));
    s->Stop();  // stops both
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST(AudioSource, ClearingOrSwappingTheClipSilencesTheChannel) {
    AudioWorld a;
    auto music = Seconds(10.0);
    AudioSource* s = a.Source(music, true);
    s->Play();
    a.w.RunFrames(3);
    s->clip = nullptr;  // the way music is stopped: clear the clip, start the empty channel
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    a.w.RunFrames(1);
    // Output is stereo, so 4 sample frames are 8 values.
    EXPECT_EQ(a.device->Render(4), std::vector<float>(8, 0.0f));
    s->clip = music;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->clip = Seconds(2.0);  // swapped without Play: the old clip no longer sounds
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, SwitchedOffSourceHoldsItsPlaceAndRefusesPlay) {
    AudioWorld a;
    AudioSource* s = a.Source(Seconds(2.0));
    s->Play();
    a.w.RunFrames(3);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    a.w.RunFrames(5);
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    // The three frames before switching off count; the five spent off do not.
    EXPECT_NEAR(s->time(), 0.3f, 1e-4);

    s->gameObject()->SetActive(false);
    // Ends the playback held from before; otherwise switching the object on would resume it and
    // hide whether the refused Play had any effect.
    s->Stop();
    s->Play();
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying()) << "Play on a switched-off channel must not start it later";
}

TEST(AudioSource, PlayOnAwakeStartsTheClipWhenSwitchedOn) {
    TestWorld w;
    w.AddSystem<AudioSystem>();
    AudioSource* s = nullptr;
    {
        // The clip is set inside the scope, so it is already there when the source switches on and
        // starts it.
        World::BuildScope scope(w);
        s = w.CreateObject("music")->AddComponent<AudioSource>();
        s->clip = Seconds(1.0);
    }
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSystem, PausedApplicationOrListenerHoldsPlayback) {
    AudioWorld a;
    AudioSource* s = a.Source(Seconds(2.0));
    s->Play();
    a.w.SetApplicationPaused(true);
    a.w.RunFrames(5);
    a.w.SetApplicationPaused(false);
    EXPECT_EQ(s->time(), 0.0f);
    AudioListener::SetPause(true);
    a.w.RunFrames(5);
    EXPECT_EQ(a.device->Render(2), std::vector<float>(4, 0.0f));
    // The listener's pause is shared and not tied to this world, so it has to be lifted again
    // before the test ends.
    AudioListener::SetPause(false);
    EXPECT_EQ(s->time(), 0.0f);
    a.w.RunFrames(1);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4);
}

TEST(AudioSystem, DeviceHearsPlayingSourcesAtVolumeTimesMaster) {
    struct Case {
        float volume, master;
        bool mute;
    };
    // Volume and master multiply, as in 0.5 · 0.5 = 0.25. The last case shows that a volume above
    // 1 counts as 1.
    for (Case c : {Case{1.0f, 1.0f, false}, Case{0.5f, 1.0f, false}, Case{0.5f, 0.5f, false}, Case{0.0f, 1.0f, false},
                   Case{1.0f, 1.0f, true}, Case{2.0f, 1.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " master " << c.master << " mute " << c.mute);
        AudioWorld a;
        AudioListener::SetVolume(c.master);
        // The clip runs at the device rate, so samples reach the device one for one.
        AudioSource* s = a.Source(Ramp("ramp", AudioSystem::kOutputRate, AudioSystem::kOutputRate));
        s->volume = c.volume;
        s->mute = c.mute;
        s->Play();
        // Hands the new playback to the device without moving the clock, so rendering begins at
        // the clip's sample 0.
        a.EndFrame();
        std::vector<float> out = a.device->Render(3);
        float gain = c.mute ? 0.0f : std::min(c.volume, 1.0f) * c.master;
        ASSERT_EQ(out.size(), 6u);
        for (int f = 0; f < 3; ++f) {
            EXPECT_FLOAT_EQ(out[2 * f], RampAt(f) * gain);
            // The clip has one channel, and left and right carry the same sample.
            EXPECT_FLOAT_EQ(out[2 * f + 1], out[2 * f]);
        }
        // The master volume is shared as well; left changed, it would scale the output of later
        // tests.
        AudioListener::SetVolume(1.0f);
    }
}

TEST(AudioSystem, DeviceKeepsItsPlaceAcrossFramesAndRestartsOnPlay) {
    AudioWorld a;
    AudioSource* s = a.Source(Ramp("ramp", AudioSystem::kOutputRate, AudioSystem::kOutputRate));
    s->Play();
    a.EndFrame();
    // Uses up samples 0 to 3. The frame that follows moves the source's clock by 0.1 s, but the
    // device must go on with sample 4 and not jump there.
    a.device->Render(4);
    a.w.RunFrames(1);  // the same playback again: the device's own position stands
    EXPECT_FLOAT_EQ(a.device->Render(1)[0], RampAt(4));
    // A new Play is a new playback, even of the same clip, so the device goes back to sample 0.
    s->Play();
    a.EndFrame();
    EXPECT_FLOAT_EQ(a.device->Render(1)[0], RampAt(0));
    s->Stop();
    a.w.RunFrames(1);
    EXPECT_EQ(a.device->Render(1), std::vector<float>(2, 0.0f));
    EXPECT_EQ(a.w.GetSystem<AudioSystem>()->mixer().soundingVoices(), 0u);

    // A playback the device has not begun yet (a resumed channel) starts where the game's
    // clock has got to: 0.1 s in.
    s->Play();
    a.w.RunFrames(1);
    EXPECT_FLOAT_EQ(a.device->Render(1)[0], RampAt(AudioSystem::kOutputRate / 10));
}

TEST(Mixer, KnownClipMixesToItsSamplesAndEnds) {
    auto clip = std::make_shared<const AudioClip>("k", 4, std::vector<float>{0.5f, -0.5f, 0.25f, 1.0f});
    std::vector<Voice> voices{{1, clip, 0.0, 0.5f, 1.0f, false, false}};
    // Filled with 9 so that the zeros expected after the clip's end prove that the mixer writes
    // the whole buffer.
    std::vector<float> out(12, 9.0f);
    // Gain 0.5 times master 0.8 is 0.4, so the sample 0.5 comes out as 0.2 and 1.0 as 0.4. Four
    // samples fill four of the six frames; the rest is silence and the voice is marked finished.
    MixVoices(voices, 0.8f, 4, out.data(), 6);
    const std::vector<float> want{0.2f, 0.2f, -0.2f, -0.2f, 0.1f, 0.1f, 0.4f, 0.4f, 0, 0, 0, 0};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(out[i], want[i]) << i;
    EXPECT_TRUE(voices[0].finished);

    // Looping wraps to the start; twice the clip's rate interpolates between samples.
    std::vector<Voice> looped{{2, clip, 2.0, 1.0f, 1.0f, true, false}};
    MixVoices(looped, 1.0f, 4, out.data(), 4);
    EXPECT_EQ((std::vector<float>{out[0], out[2], out[4], out[6]}), (std::vector<float>{0.25f, 1.0f, 0.5f, -0.5f}));
    EXPECT_FALSE(looped[0].finished);
    std::vector<Voice> fine{{3, clip, 0.0, 1.0f, 1.0f, false, false}};
    // Output at 8 from a clip at 4 advances half a sample per frame, so the middle value is
    // halfway between 0.5 and -0.5.
    MixVoices(fine, 1.0f, 8, out.data(), 3);
    EXPECT_EQ((std::vector<float>{out[0], out[2], out[4]}), (std::vector<float>{0.5f, 0.0f, -0.5f}));
}

TEST(Mixer, SumsVoicesClipsTheResultAndVolumeZeroIsSilence) {
    auto loud = std::make_shared<const AudioClip>("loud", 10, std::vector<float>(10, 0.8f));
    std::vector<Voice> voices{{1, loud, 0.0, 1.0f, 1.0f, false, false}, {2, loud, 0.0, 1.0f, 1.0f, false, false}};
    std::vector<float> out(4);
    MixVoices(voices, 1.0f, 10, out.data(), 2);
    // 0.8 + 0.8 = 1.6, which is cut to 1.
    EXPECT_EQ(out, std::vector<float>(4, 1.0f));
    for (Voice& v : voices) v.gain = 0.0f;
    // Only 2 of the clip's 10 samples are used so far, so the silence comes from the gain and not
    // from the voices having ended.
    MixVoices(voices, 1.0f, 10, out.data(), 2);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
    // Zero gain times NaN would still be NaN, so a master that is not a number has to be turned
    // into silence explicitly.
    MixVoices(voices, std::nanf(""), 10, out.data(), 2);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

TEST(ClipSynth, EveryClipIsMadeOnceAndSoundsWithinRange) {
    for (std::string_view name : ClipSynth::kNames) {
        SCOPED_TRACE(std::string(name));
        AudioClipPtr c = ClipSynth::Get(name);
        ASSERT_TRUE(c);
        // Compares pointers: a second request must return the same clip and not synthesise it
        // again.
        EXPECT_EQ(c, ClipSynth::Get(name));
        EXPECT_EQ(c->name(), name);
        EXPECT_EQ(c->frequency(), ClipSynth::kSampleRate);
        float peak = 0.0f;
        for (float x : c->samples()) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::fabs(x));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        bool music = name.starts_with("music_");
        // Holds both ways: music lasts more than 5 s, and every other clip at most 5 s.
        EXPECT_EQ(c->length() > 5.0f, music) << c->length();
    }
    EXPECT_EQ(ClipSynth::Get("no such sound"), nullptr);
    EXPECT_EQ(ClipSynth::Gunshot(5), ClipSynth::Get("gun_pistol"));  // a skin shares its gun's sound
    // A negative number is answered with the rocket's sound, not with null.
    EXPECT_EQ(ClipSynth::Gunshot(-1), ClipSynth::Get("gun_rocket"));
}
