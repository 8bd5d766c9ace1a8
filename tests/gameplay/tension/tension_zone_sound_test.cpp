// The zone sound, with a real WAV on the loopback device. A file of its own:
// the cache must not have tried the sound's path before this test.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/audio_manager.h"
#include "framework/resource_manager.h"
#include "framework/sound_instance.h"
#include "gameplay/tension/tension_manager.h"
#include "platform/audio/testing.h"
#include "tests/support/image_files.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/sound_fixtures.h"

namespace {

// Runs the tension manager against a real audio manager on the loopback device, in a temporary
// folder that holds the sound under its relative path.
class TensionSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the loopback device is chosen before the audio manager starts, and
        // the WAV and the working directory are in place before the tension manager is
        // initialised.
        platform::audio::testing::ForceLoopbackDevice(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
        std::filesystem::create_directories(folder.Path() / "Data/Sound/Player");
        folder.Write("Data/Sound/Player/GetZone.wav", test_support::ToneWav({}));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        tension->Init();
        tension->SetEnabled(true);
        tension->Update();
    }
    void TearDown() override {
        tension->Reset();
        // Leaves the temporary folder before the member that owns it is destroyed.
        std::filesystem::current_path(previous);
        GqAudioManager::GetInstance()->Release();
        platform::audio::testing::Reset();
    }

    bool SoundStarted() const {
        // Looks the zone's own instance up by address, so other sounds playing do not count.
        return GqAudioManager::GetInstance()->GetPlaying().count(tension->GetZoneSoundInstance().get()) == 1;
    }
    // Clears the earlier start, so that a later SoundStarted can only mean a new one.
    void Silence() {
        GqAudioManager::GetInstance()->StopAll();
        GqAudioManager::GetInstance()->Update();
        ASSERT_FALSE(SoundStarted());
    }

    TempFolder folder;
    std::filesystem::path previous;
    CTensionManager* tension = CTensionManager::GetInstance();
};

TEST_F(TensionSoundTest, PlaysOnceOnEachEntryIntoTheZone) {
    // Confirms that the sound was loaded; without a voice, the checks for silence below would
    // prove nothing.
    ASSERT_TRUE(tension->GetZoneSoundInstance()->HasVoice());
    for (int i = 0; i < 5; ++i) tension->OnEnemyHit();
    tension->Update();
    EXPECT_FALSE(SoundStarted()) << "90 opens nothing";
    tension->OnEnemyHit();
    tension->Update();
    ASSERT_TRUE(tension->IsInZone());
    EXPECT_TRUE(SoundStarted());

    Silence();
    tension->OnEnemyHit();
    tension->Update();
    EXPECT_FALSE(SoundStarted()) << "a gain inside the zone";

    // The hit ends the zone at 90 and the Update decays it to 89.8. Two enemy hits then lift it to
    // 125.8, which counts as a new entry.
    tension->OnPlayerDamaged();
    tension->Update();
    tension->OnEnemyHit();
    tension->OnEnemyHit();
    tension->Update();
    ASSERT_TRUE(tension->IsInZone());
    EXPECT_TRUE(SoundStarted()) << "a new entry after a hit";
}

TEST_F(TensionSoundTest, TheZoneIsHeardAtThreeTenths) {
    // The reference level is taken before the zone opens, so the zone's own sound cannot add to
    // it. Comparing the two as a ratio makes the result independent of how loud the test tone is.
    const double full = test_support::HearAtFullVolume("Data/Sound/Player/GetZone.wav", 1).level;
    // Keeps the division below from running on near silence, where the ratio would mean nothing.
    ASSERT_GT(full, 0.1);
    for (int i = 0; i < 6; ++i) tension->OnEnemyHit();
    tension->Update();
    ASSERT_TRUE(SoundStarted());
    EXPECT_NEAR(test_support::HearUpdates(1).level / full, 0.3, 0.015);
}

}  // namespace
