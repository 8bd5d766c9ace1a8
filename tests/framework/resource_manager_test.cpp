// The cache of textures and sounds by path, and what a scene change drops.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio_manager.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "framework/texture.h"
#include "platform/audio/testing.h"
#include "tests/support/gpu_test.h"
#include "tests/support/image_files.h"
#include "tests/support/sound_fixtures.h"

namespace {

// Runs the sound cache on a loopback device, so sounds are loaded and played without audio
// hardware. The cache is a singleton that outlives each test, so TearDown has to empty it.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::audio::testing::ForceLoopbackDevice(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
    }

    void TearDown() override {
        // By now the test body's pointers are gone, so its cached sounds can be dropped. This
        // happens while the audio manager is still up, because sounds should not outlive it.
        cache->ReleaseUnused();
        GqAudioManager::GetInstance()->Release();
        platform::audio::testing::Reset();
    }

    std::string WriteTone(const std::string& name) const {
        return folder.Write(name, test_support::ToneWav({.seconds = 0.1}));
    }

    // Lists the paths in the cache's own order, which the tests expect to be the order of first
    // request.
    std::vector<std::string> SoundPaths() const {
        std::vector<std::string> paths;
        for (const auto& entry : cache->GetSounds()) paths.push_back(entry.path);
        return paths;
    }

    GqResourceManager* cache = GqResourceManager::GetInstance();
    TempFolder folder;
};

TEST_F(ResourceManagerTest, SoundIsLoadedOnceAndShared) {
    const std::string path = WriteTone("tone.wav");
    auto first = cache->GetSound(path.c_str());
    ASSERT_FALSE(first->IsEmpty());
    std::filesystem::remove(path);  // a second read could only fail now
    auto second = cache->GetSound(path.c_str());
    EXPECT_EQ(first, second);
    EXPECT_FALSE(second->IsEmpty());
    EXPECT_EQ(SoundPaths(), std::vector<std::string>{path});
}

TEST_F(ResourceManagerTest, MissingSoundIsTriedOnceAndStaysEmpty) {
    // Only the path is built here; the file must not exist at the first request.
    const std::string path = (folder.Path() / "late.wav").string();
    auto first = cache->GetSound(path.c_str());
    EXPECT_TRUE(first->IsEmpty());
    WriteTone("late.wav");
    // The failed load is remembered as an empty sound under its path, so a file that appears later
    // is not picked up while the entry lives.
    auto second = cache->GetSound(path.c_str());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->IsEmpty());
    // An empty sound still hands out an instance, just one without a voice, so a caller can use it
    // without a null check.
    EXPECT_FALSE(second->CreateInstance(false)->HasVoice());
}

TEST_F(ResourceManagerTest, PathsAreKeysAsSpelled) {
    const std::string path = WriteTone("tone.wav");
    // The doubled slash names the same file but is a different string, so the file is loaded a
    // second time. Callers share a sound only if they spell its path alike.
    const std::string otherSpelling = folder.Path().string() + "//tone.wav";
    auto first = cache->GetSound(path.c_str());
    auto second = cache->GetSound(otherSpelling.c_str());
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->IsEmpty());
    EXPECT_EQ(SoundPaths(), (std::vector<std::string>{path, otherSpelling}));
}

TEST_F(ResourceManagerTest, ReleaseUnusedKeepsWhatOthersHoldAndErasesTheRest) {
    const std::string kept = WriteTone("kept.wav");
    const std::string playing = WriteTone("playing.wav");
    auto keptSound = cache->GetSound(kept.c_str());
    std::weak_ptr<GqSoundEffect> dropped;
    // These unheld entries stand next to each other between the two that stay, so a loop that
    // skipped the neighbour of an erased entry would leave one behind.
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
        dropped = cache->GetSound(WriteTone(name).c_str());
    }
    // The pointer to the sound ends with this statement. From here on the instance alone keeps the
    // sound in use.
    auto instance = cache->GetSound(playing.c_str())->CreateInstance(false);

    cache->ReleaseUnused();
    EXPECT_EQ(SoundPaths(), (std::vector<std::string>{kept, playing}));
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(cache->GetSound(kept.c_str()), keptSound);

    // With the instance and the pointer both gone, nothing outside the cache holds either sound,
    // and both entries go.
    instance.reset();
    keptSound.reset();
    cache->ReleaseUnused();
    EXPECT_TRUE(cache->GetSounds().empty());

    // A dropped path loads again as a new object.
    EXPECT_FALSE(cache->GetSound(kept.c_str())->IsEmpty());
}

// A scene that plays looping music from the cache, as the title and game do.
class MusicScene : public BaseScene {
public:
    // The factory builds the scene out of the test's reach, so the path goes in and the music
    // comes out through static members.
    static inline std::string path;
    // Weak, so that watching the music does not keep it alive and distort the check.
    static inline std::weak_ptr<GqSoundInstance> lastMusic;

    void Init() override {
        music = GqResourceManager::GetInstance()->GetSound(path.c_str())->CreateInstance(false);
        music->Play(true, true);
        lastMusic = music;
    }

private:
    std::shared_ptr<GqSoundInstance> music;
};

TEST_F(ResourceManagerTest, SceneChangeStopsSoundsThenDropsWhatNobodyHolds) {
    MusicScene::path = WriteTone("music.wav");
    SceneManager* scenes = SceneManager::GetInstance();
    scenes->SetSceneFactory([](SceneId) -> std::unique_ptr<BaseScene> {
        return std::make_unique<MusicScene>();
    });
    scenes->Start();
    // Copied now, because the next scene's Init overwrites lastMusic.
    auto oldMusic = MusicScene::lastMusic;
    GqAudioManager::GetInstance()->Update();
    ASSERT_TRUE(oldMusic.lock()->IsPlaying());

    scenes->ChangeScene(kSceneGame);
    // The old music is stopped; only the manager's map still holds it, and it
    // holds its sound, which therefore survives this change.
    ASSERT_FALSE(oldMusic.expired());
    EXPECT_FALSE(oldMusic.lock()->IsPlaying());
    EXPECT_TRUE(MusicScene::lastMusic.lock()->IsPlaying());
    // The audio update removes the stopped instance from the manager's map, and with it the last
    // holder of the old music.
    GqAudioManager::GetInstance()->Update();
    EXPECT_TRUE(oldMusic.expired());
    // Both scenes asked for the same path, so one entry serves the old and the new music.
    EXPECT_EQ(cache->GetSounds().size(), 1u);

    // Ends the scene, and its hold on the music, before TearDown empties the cache and shuts the
    // audio down. The default factory is then restored, since the scene manager is shared with
    // other tests.
    scenes->Release();
    scenes->SetSceneFactory(&SceneManager::CreateScene);
}

// Textures in the cache need the GPU device: a real context under the virtual
// display.

class TextureCacheTest : public GpuTest {
protected:
    void TearDown() override {
        // Textures are dropped first, while the GPU device still exists; the base TearDown
        // follows.
        cache->ReleaseUnused();
        GpuTest::TearDown();
    }

    std::string WriteImage(const std::string& name) const {
        return folder.Write(name, EncodePng(SolidPicture(2, 2, 255, 255, 255, 255)));
    }

    std::vector<std::string> TexturePaths() const {
        std::vector<std::string> paths;
        for (const auto& entry : cache->GetTextures()) paths.push_back(entry.path);
        return paths;
    }

    GqResourceManager* cache = GqResourceManager::GetInstance();
    TempFolder folder;
};

TEST_F(TextureCacheTest, TextureIsLoadedOnceAndShared) {
    const std::string path = WriteImage("tile.png");
    auto first = cache->GetTexture(path.c_str());
    ASSERT_FALSE(first->IsEmpty());
    std::filesystem::remove(path);  // a second read could only fail now
    auto second = cache->GetTexture(path.c_str());
    EXPECT_EQ(first, second);
    EXPECT_FALSE(second->IsEmpty());
    EXPECT_EQ(TexturePaths(), std::vector<std::string>{path});
}

TEST_F(TextureCacheTest, MissingPngIsTriedOnceAndStaysEmpty) {
    // As with sounds, a failed load is kept as an empty texture, and writing the file afterwards
    // does not change it.
    const std::string path = (folder.Path() / "late.png").string();
    auto first = cache->GetTexture(path.c_str());
    EXPECT_TRUE(first->IsEmpty());
    WriteImage("late.png");
    auto second = cache->GetTexture(path.c_str());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->IsEmpty());
}

TEST_F(TextureCacheTest, ReleaseUnusedReleasesUnheldTexturesAndKeepsHeldOnesLoaded) {
    auto kept = cache->GetTexture(WriteImage("kept.png").c_str());
    // Watches the GPU textures inside the cached objects, so the test sees the GPU resource itself
    // go and not just the cache entry.
    std::vector<std::weak_ptr<gpu::Texture2D>> released;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        released.push_back(cache->GetTexture(WriteImage(name).c_str())->texture);
    }
    // The temporary pointers from the loop are gone, so these textures live only through the
    // cache. Without this check, a load that had failed would pass as released below.
    for (const auto& gpuTexture : released) ASSERT_FALSE(gpuTexture.expired());

    cache->ReleaseUnused();
    EXPECT_EQ(TexturePaths(), std::vector<std::string>{kept->path});
    for (const auto& gpuTexture : released) EXPECT_TRUE(gpuTexture.expired());
    EXPECT_FALSE(kept->IsEmpty());
}

}  // namespace
