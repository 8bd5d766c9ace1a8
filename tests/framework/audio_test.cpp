// Sound through the loopback device: every Update renders 1/60 s, which the
// tests read back to hear what played.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/audio_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "platform/audio/testing.h"
#include "platform/file_bytes.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/image_files.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/watchdog.h"

namespace {

namespace audio_testing = platform::audio::testing;
using test_support::Tone;
using test_support::WavSampleFormat;

// Samples are interleaved, so one update covers this many floats over all channels; stepping by
// the channel count stays on the left one.
constexpr int kFrameSamples = audio_testing::kFramesPerUpdate * audio_testing::kLoopbackChannels;

// Left channel of rendered frames [first, first + count) as heard.
struct Heard {
    double frequency = 0.0;
    double rms = 0.0;
};

// Frequency comes from counting upward zero crossings: a 440 Hz tone over 3 updates (0.05 s) rises
// 22 times, and 22 / 0.05 gives 440. One crossing more or less shifts that by 60 / updates Hz, so
// short windows are only good for the level. Updates count from the last clearing of the samples,
// and a window past their end gives zeros.
Heard Listen(int firstUpdate, int updates) {
    const std::vector<float>& samples = audio_testing::RenderedSamples();
    const std::size_t begin = static_cast<std::size_t>(firstUpdate) * kFrameSamples;
    const std::size_t end =
        std::min(samples.size(), begin + static_cast<std::size_t>(updates) * kFrameSamples);
    int rises = 0;
    double energy = 0.0;
    std::size_t frames = 0;
    for (std::size_t i = begin; i < end; i += audio_testing::kLoopbackChannels, ++frames) {
        energy += samples[i] * samples[i];
        // The first frame of the window has no earlier one to compare with; with begin at 0 the
        // index would wrap below zero.
        if (i >= begin + audio_testing::kLoopbackChannels &&
            samples[i - audio_testing::kLoopbackChannels] < 0.0f && samples[i] >= 0.0f) {
            ++rises;
        }
    }
    if (frames == 0) return {};
    return {rises * static_cast<double>(audio_testing::kLoopbackRate) / frames,
            std::sqrt(energy / frames)};
}

// Sounds written into a folder of the test's, and what the manager holds.
class Voices : public ::testing::Test {
protected:
    std::shared_ptr<GqSoundEffect> Sound(const Tone& tone, const std::string& name = "tone.wav") {
        auto sound = GqSoundEffect::Create();
        EXPECT_TRUE(sound->Load(folder.Write(name, test_support::ToneWav(tone))));
        return sound;
    }

    bool Held(const GqSoundInstance* instance) const {
        // The pointer is compared as a key and not followed, so the question can be asked about an
        // instance that is already gone.
        return manager->GetPlaying().count(const_cast<GqSoundInstance*>(instance)) == 1;
    }

    // Updates until the manager lets the instance go; the count of updates.
    int UpdatesUntilDropped(const GqSoundInstance* instance, int limit = 400) {
        // Gives the number of the update that dropped the instance, starting at 1, or -1 once the
        // limit is reached, which fails the callers' range checks. The default of 400 leaves room
        // for the longest case, about 120 updates.
        for (int n = 1; n <= limit; ++n) {
            manager->Update();
            if (!Held(instance)) return n;
        }
        return -1;
    }

    GqAudioManager* manager = GqAudioManager::GetInstance();
    TempFolder folder;
};

class AudioTest : public Voices {
protected:
    void SetUp() override {
        // The hooks are set before Init because the device is opened there. TearDown goes the
        // other way and releases the engine before the hooks are lifted.
        audio_testing::ForceLoopbackDevice(true);
        audio_testing::CaptureRenderedSamples(true);
        ASSERT_TRUE(manager->Init());
    }

    void TearDown() override {
        manager->Release();
        audio_testing::Reset();
    }
};

TEST_F(AudioTest, OneSecondToneIsHeldWhilePlayingAndOutlivesItsOwner) {
    // The sound effect is a temporary that is let go at the end of this statement, so the instance
    // has to play without the caller holding its sound.
    auto instance = Sound({})->CreateInstance(false);
    instance->Play(false, true);
    std::weak_ptr<GqSoundInstance> watch = instance;
    const GqSoundInstance* address = instance.get();
    instance.reset();  // the owner goes; the manager keeps the sound playing

    for (int n = 0; n < 3; ++n) {
        manager->Update();
        ASSERT_FALSE(watch.expired());
        EXPECT_TRUE(watch.lock()->IsPlaying());
    }
    EXPECT_GT(Listen(0, 3).rms, 0.2);

    // One second is 60 updates of 1/60 s, and the three above count toward them. The bounds leave
    // a little room for the update in which the end is noticed.
    const int updates = 3 + UpdatesUntilDropped(address);
    EXPECT_GE(updates, 59);
    EXPECT_LE(updates, 62);
    EXPECT_TRUE(watch.expired());
    EXPECT_NEAR(Listen(0, updates - 2).frequency, 440.0, 5.0);
    manager->Update();
    EXPECT_LT(Listen(updates, 1).rms, 1e-3);
}

TEST_F(AudioTest, PitchInOctavesScalesFrequencyAndLength) {
    struct Case {
        float octaves;
        double frequency;
        int updates;
    };
    // An octave up doubles the frequency and halves the length: 440 x 2 = 880 Hz in 60 / 2 = 30
    // updates. An octave down gives 220 Hz in 120.
    const Case cases[] = {{0.0f, 440.0, 60}, {1.0f, 880.0, 30}, {-1.0f, 220.0, 120}};
    auto sound = Sound({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.octaves);
        auto instance = sound->CreateInstance(false);
        instance->SetPitch(c.octaves);
        audio_testing::ClearRenderedSamples();
        instance->Play(false, true);
        const int updates = UpdatesUntilDropped(instance.get());
        EXPECT_NEAR(updates, c.updates, 2);
        // The window stops two updates short of the expected end, so silence after a slightly
        // early finish does not pull the frequency down.
        EXPECT_NEAR(Listen(0, c.updates - 2).frequency, c.frequency, c.frequency * 0.02);
    }
}

TEST_F(AudioTest, VolumeScalesTheLevel) {
    auto sound = Sound({});
    auto instance = sound->CreateInstance(false);
    instance->Play(false, true);
    manager->Update();
    const double full = Listen(0, 1).rms;
    instance->SetVolume(0.25f);
    // Play starts the tone over, so both updates render the same first 1/60 s and their levels
    // differ by the volume alone.
    instance->Play(false, true);
    manager->Update();
    EXPECT_NEAR(Listen(1, 1).rms / full, 0.25, 0.02);
}

TEST_F(AudioTest, StopSilencesAtOnce) {
    auto instance = Sound({})->CreateInstance(false);
    instance->Play(true, true);
    for (int n = 0; n < 5; ++n) manager->Update();
    instance->Stop();
    EXPECT_FALSE(instance->IsPlaying());
    manager->Update();
    EXPECT_LT(Listen(5, 1).rms, 1e-3);
    EXPECT_FALSE(Held(instance.get()));
}

TEST_F(AudioTest, LoopingVoicePlaysUntilStopped) {
    auto instance = Sound({.seconds = 0.25})->CreateInstance(false);
    instance->Play(true, true);
    // The sound lasts 15 updates, so 120 take it through eight rounds.
    for (int n = 0; n < 120; ++n) {
        manager->Update();
        ASSERT_TRUE(instance->IsPlaying()) << "update " << n;
        ASSERT_TRUE(Held(instance.get()));
    }
    EXPECT_GT(Listen(119, 1).rms, 0.2);
    instance->Stop();
    EXPECT_EQ(UpdatesUntilDropped(instance.get()), 1);
}

TEST_F(AudioTest, StopAllStopsLoopingMusicAndTheNextUpdateDropsIt) {
    auto music = Sound({})->CreateInstance(false);
    music->Play(true, true);
    manager->Update();
    manager->StopAll();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(Held(music.get()));
    manager->Update();
    EXPECT_FALSE(Held(music.get()));
    EXPECT_LT(Listen(1, 1).rms, 1e-3);
}

TEST_F(AudioTest, PlayingTwiceInOneFrameRestartsAndIsHeldOnce) {
    auto instance = Sound({})->CreateInstance(false);
    instance->Play(false, true);
    // This is half of the tone's 60 updates. Without a restart the count below would come to about
    // 30 and not 60.
    for (int n = 0; n < 30; ++n) manager->Update();
    instance->Play(false, true);
    instance->Play(false, true);
    EXPECT_EQ(manager->GetPlaying().size(), 1u);
    EXPECT_NEAR(UpdatesUntilDropped(instance.get()), 60, 2);
}

TEST_F(AudioTest, SampleFormatsAndRatesSdlReadsAllPlay) {
    // Rate and format must not change what is heard: about 60 updates at 440 Hz for each row. Read
    // as 44100 without conversion, the 11025 Hz tone would end after 15 updates and sound at 1760
    // Hz.
    const Tone tones[] = {
        {.rate = 11025, .format = WavSampleFormat::kU8},
        {.rate = 44100, .channels = 2, .format = WavSampleFormat::kS16},
        {.rate = 48000, .format = WavSampleFormat::kF32},
    };
    for (const Tone& tone : tones) {
        SCOPED_TRACE(tone.rate);
        auto instance = Sound(tone)->CreateInstance(false);
        audio_testing::ClearRenderedSamples();
        instance->Play(false, true);
        EXPECT_NEAR(UpdatesUntilDropped(instance.get()), 60, 2);
        EXPECT_NEAR(Listen(0, 50).frequency, 440.0, 10.0);
        EXPECT_GT(Listen(0, 50).rms, 0.2);
    }
}

// Asset paths are Shift-JIS text; the file on disk has the same name in UTF-8.
TEST_F(AudioTest, ShiftJisPathOpensTheFileByItsName) {
    folder.Write("\u97f3.wav", test_support::ToneWav({}));  // 音
    auto sound = GqSoundEffect::Create();
    // The bytes 0x89 0xB9 are the Shift-JIS form of the character whose UTF-8 name was written
    // above. The folder part is joined on unconverted, which works while it is plain ASCII, the
    // same in both encodings.
    EXPECT_TRUE(sound->Load(folder.Path().string() + "/\x89\xb9.wav"));
    EXPECT_FALSE(sound->IsEmpty());
}

TEST_F(AudioTest, UnreadableFilesGiveSilentInstances) {
    std::vector<std::uint8_t> tone = test_support::ToneWav({});
    std::vector<std::uint8_t> truncated(tone.begin(), tone.begin() + tone.size() / 2);
    std::vector<std::uint8_t> unknownCodec = tone;
    unknownCodec[20] = 0x55;  // format tag: MPEG layer 3
    // The first 44 bytes are the header alone, with the data length in bytes 40 to 43. Set to 0,
    // it gives a file that promises no samples, unlike the truncated one, whose header promises
    // more than follows.
    std::vector<std::uint8_t> noSamples(tone.begin(), tone.begin() + 44);
    noSamples[40] = noSamples[41] = noSamples[42] = noSamples[43] = 0;
    const std::string text = "not a sound at all";

    const std::vector<std::string> paths = {
        (folder.Path() / "missing.wav").string(),
        folder.Write("empty.wav", {}),
        folder.Write("truncated.wav", truncated),
        folder.Write("text.wav", {text.begin(), text.end()}),
        folder.Write("mp3.wav", unknownCodec),
        folder.Write("no-samples.wav", noSamples),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ::testing::internal::CaptureStderr();
        auto sound = GqSoundEffect::Create();
        EXPECT_FALSE(sound->Load(path));
        EXPECT_TRUE(sound->IsEmpty());
        EXPECT_EQ(sound->GetPath(), "");
        auto instance = sound->CreateInstance(false);
        EXPECT_FALSE(instance->HasVoice());
        // An instance without a voice takes each of these calls without effect, so a caller need
        // not check first whether its sound loaded.
        instance->SetVolume(0.5f);
        instance->SetPitch(1.0f);
        instance->Play(true, true);
        EXPECT_FALSE(instance->IsPlaying());
        EXPECT_TRUE(manager->GetPlaying().empty());
        instance->Stop();
        manager->Update();
        // Reads the capture and ends it. The checks since its start are EXPECT, because an ASSERT
        // would return with stderr still redirected.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

int g_reads = 0;
// A result of 0 lets the file step go on, and an errno value makes it fail. Reads 1 to 2000 pass,
// and the 2001st gives EIO.
int CountReads(platform::testing::FileStep step, const std::string&) {
    if (step != platform::testing::FileStep::Read) return 0;
    return ++g_reads > 2000 ? EIO : 0;  // a read that never ends is stopped here
}

// A FIFO without a writer would hold the game up for ever, an endless device
// fill its memory: each is left unread, and sounds nothing.
TEST_F(AudioTest, ASoundThatIsNoPlainFileIsNotReadAndStaysSilent) {
    const std::string fifo = (folder.Path() / "fifo.wav").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = (folder.Path() / "zero.wav").string();
    std::filesystem::create_symlink("/dev/zero", zero);
    platform::testing::SetFileHook(&CountReads);
    for (const std::string& path : {fifo, zero}) {
        SCOPED_TRACE(path);
        // Code 1 means the sound was taken as loaded, 2 that it was refused only after a read, and
        // 0 that it was refused unread. The time limit matters for the FIFO, whose open can block
        // until a writer comes.
        const int code = test_support::ExitCodeWithin(std::chrono::seconds(10), [&] {
            g_reads = 0;
            auto sound = GqSoundEffect::Create();
            if (sound->Load(path) || !sound->IsEmpty()) return 1;
            return g_reads == 0 ? 0 : 2;
        });
        EXPECT_EQ(code, 0);
    }
    platform::testing::SetFileHook(nullptr);
}

TEST_F(AudioTest, WithoutAnEngineEverythingIsSilent) {
    // SetUp has already started an engine, which has to go before a failing Init can show
    // anything. TearDown's Release later meets a manager without one.
    manager->Release();
    audio_testing::FailEngineCreation(true);
    EXPECT_FALSE(manager->Init());
    EXPECT_EQ(manager->GetEngine(), nullptr);

    auto sound = GqSoundEffect::Create();
    EXPECT_FALSE(sound->Load(folder.Write("tone.wav", test_support::ToneWav({}))));
    auto instance = sound->CreateInstance(false);
    instance->Play(false, true);
    EXPECT_FALSE(instance->IsPlaying());
    manager->Update();
    manager->StopAll();
    EXPECT_TRUE(manager->GetPlaying().empty());
}

TEST_F(AudioTest, InstancesOutlivingTheEngineStaySilent) {
    auto sound = Sound({});
    auto instance = sound->CreateInstance(false);
    instance->Play(true, true);
    manager->Update();
    manager->Release();
    EXPECT_TRUE(manager->GetPlaying().empty());
    EXPECT_FALSE(instance->IsPlaying());
    instance->Play(true, true);
    instance->SetVolume(1.0f);
    instance->Stop();
    EXPECT_FALSE(instance->IsPlaying());

    // A new engine plays new sounds; the old ones are gone with the old engine.
    ASSERT_TRUE(manager->Init());
    // An effect stays tied to the engine it was loaded under. Even with a new one running it gives
    // instances without a voice, and the file has to be loaded again.
    EXPECT_FALSE(sound->CreateInstance(false)->HasVoice());
    auto fresh = Sound({}, "fresh.wav")->CreateInstance(false);
    fresh->Play(false, true);
    manager->Update();
    EXPECT_TRUE(fresh->IsPlaying());
}

}  // namespace

namespace {

// What the game itself does at start-up: no hooks.
TEST(AudioDefaultDeviceTest, NoSoundCardIsNoFailureAndPrintsNothing) {
    GqAudioManager* manager = GqAudioManager::GetInstance();
    ::testing::internal::CaptureStderr();
    const bool started = manager->Init();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(started);
    if (manager->GetEngine()->HasOutputDevice()) {
        // GTEST_SKIP returns from the test, so the engine has to be released before it.
        manager->Release();
        GTEST_SKIP() << "this machine has a sound card";
    }

    TempFolder folder;
    auto sound = GqSoundEffect::Create();
    ASSERT_TRUE(sound->Load(folder.Write("tone.wav", test_support::ToneWav({.seconds = 0.5}))));
    auto instance = sound->CreateInstance(false);
    instance->Play(false, true);
    int updates = 0;
    while (!manager->GetPlaying().empty() && updates < 100) {
        // Without a device it is Update that moves the voices on, 1/60 s a call, so half a second
        // ends after about 30 calls however fast this loop runs.
        manager->Update();
        ++updates;
    }
    EXPECT_NEAR(updates, 30, 2);
    manager->Release();
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Room for a loaded machine on top of the engine's own bound.
constexpr milliseconds kStartLimit = platform::audio::kDeviceOpenBound + milliseconds(3000);

// A sound system that never answers: every device open waits for ever.
class StuckDeviceTest : public Voices {
protected:
    void SetUp() override {
        audio_testing::BlockDeviceOpen(true);
        audio_testing::CaptureRenderedSamples(true);
        const auto start = Clock::now();
        {
            test_support::Watchdog watchdog(kStartLimit, "the audio engine's start");
            started = manager->Init();
        }
        startTime = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    }

    void TearDown() override {
        {
            // Release has to return while the open is still blocked; the hook is lifted only
            // afterwards, so waiting for the open here would hang.
            test_support::Watchdog watchdog(milliseconds(2000), "the audio engine's release");
            manager->Release();
        }
        // The abandoned open goes on and ends here, not in the program's exit.
        audio_testing::Reset();
        EXPECT_TRUE(audio_testing::WaitForDeviceOpens(kStartLimit)) << "the abandoned open did not end";
    }

    std::shared_ptr<GqSoundInstance> Instance(const test_support::Tone& tone) {
        return Sound(tone)->CreateInstance(false);
    }

    bool started = false;
    milliseconds startTime{0};
};

TEST_F(StuckDeviceTest, TheEngineComesUpSilentAfterTheBoundAndItsVoicesStillAdvanceAndEnd) {
    ASSERT_TRUE(started);
    EXPECT_GE(startTime, platform::audio::kDeviceOpenBound - milliseconds(50));
    EXPECT_FALSE(manager->GetEngine()->HasOutputDevice());

    // The length of a one-second tone at each pitch, as on the loopback device.
    struct Case {
        float octaves;
        int updates;
    };
    const Case cases[] = {{0.0f, 60}, {1.0f, 30}, {-1.0f, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.octaves);
        auto instance = Instance({});
        ASSERT_TRUE(instance->HasVoice());
        instance->SetVolume(0.3f);
        instance->SetPitch(c.octaves);
        instance->Play(false, true);
        EXPECT_TRUE(instance->IsPlaying());
        EXPECT_NEAR(UpdatesUntilDropped(instance.get()), c.updates, 2);
        EXPECT_FALSE(instance->IsPlaying());
    }

    // A pitch change half way plays the rest at the new pitch.
    auto halfway = Instance({});
    halfway->Play(false, true);
    for (int n = 0; n < 30; ++n) manager->Update();
    // Of 60 updates 30 are played, and the remaining half takes 30 / 2 = 15 at double speed.
    halfway->SetPitch(1.0f);
    EXPECT_NEAR(UpdatesUntilDropped(halfway.get()), 15, 2);

    // A loop plays until stopped; playing twice restarts; StopAll stops.
    auto loop = Instance({.seconds = 0.25});
    loop->Play(true, true);
    for (int n = 0; n < 120; ++n) {
        manager->Update();
        ASSERT_TRUE(loop->IsPlaying()) << "update " << n;
    }
    loop->Stop();
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_EQ(UpdatesUntilDropped(loop.get()), 1);

    auto restarted = Instance({});
    restarted->Play(false, true);
    for (int n = 0; n < 30; ++n) manager->Update();
    restarted->Play(false, true);
    restarted->Play(false, true);
    EXPECT_EQ(manager->GetPlaying().size(), 1u);
    EXPECT_NEAR(UpdatesUntilDropped(restarted.get()), 60, 2);

    auto music = Instance({});
    music->Play(true, true);
    manager->Update();
    manager->StopAll();
    EXPECT_FALSE(music->IsPlaying());
    manager->Update();
    EXPECT_TRUE(manager->GetPlaying().empty());

    // Nothing went through the library.
    EXPECT_TRUE(audio_testing::RenderedSamples().empty());
}

TEST_F(StuckDeviceTest, ADeviceThatOpensLateIsNeverUsed) {
    ASSERT_TRUE(started);
    // Loopback is chosen while the open is still blocked; the other way round, the open could
    // reach a real sound card.
    audio_testing::ForceLoopbackDevice(true);
    audio_testing::BlockDeviceOpen(false);  // the late open now gets its loopback device
    // The open ends on another thread, so this gives it time to finish before the tone plays. Too
    // short a wait would let the test pass without a late device.
    std::this_thread::sleep_for(milliseconds(300));

    auto instance = Instance({});
    instance->Play(false, true);
    EXPECT_NEAR(UpdatesUntilDropped(instance.get()), 60, 2);
    EXPECT_FALSE(manager->GetEngine()->HasOutputDevice());
    EXPECT_TRUE(audio_testing::RenderedSamples().empty()) << "the late device rendered";
}

// A program whose sound device never opened ends as usual: nothing at its exit
// (the engine's release, the library's own teardown) waits for the open.
TEST(StuckDeviceExitTest, AProgramWhoseDeviceNeverOpensStillExits) {
    TempFolder folder;
    const std::string tone = folder.Write("tone.wav", test_support::ToneWav({}));
    // The fork comes before this test starts an engine, since a child gets a copy of the calling
    // thread alone and the engine's own threads would be missing in it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        audio_testing::BlockDeviceOpen(true);
        GqAudioManager* manager = GqAudioManager::GetInstance();
        // _Exit skips static destructors, so a failure here reports its code without going through
        // the shutdown being tested.
        if (!manager->Init()) std::_Exit(2);
        auto sound = GqSoundEffect::Create();
        if (!sound->Load(tone)) std::_Exit(3);
        auto instance = sound->CreateInstance(false);
        instance->Play(true, true);
        manager->Update();
        // std::exit destroys static objects but not locals, so the child does not run the
        // destructor of folder, which the parent still uses.
        std::exit(0);  // the manager is released by the exit's destructors
    }
    const auto limit = Clock::now() + kStartLimit + milliseconds(3000);
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid gives 0 while the child runs, its pid once it has ended, and -1 on an
    // error, which also leaves the loop and then fails the ASSERT_EQ below.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < limit) {
        std::this_thread::sleep_for(milliseconds(20));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the program still runs " << kStartLimit.count() + 3000 << " ms after its start";
    }
    ASSERT_EQ(ended, child);
    // A child ended by a signal has no exit code, so this is checked before the code is read. A
    // code of 0 then rules out the 2 and 3 given above.
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
