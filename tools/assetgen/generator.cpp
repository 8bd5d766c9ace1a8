/*
 * Makes every asset as an independent job on a thread pool and writes it under the run folder.
 * GenerateAll queues the jobs, creates the save folder, then lets the workers claim jobs through a
 * shared counter until none are left. A failed job is reported under a lock and turns the overall
 * result false, while the other jobs still run.
 */
#include "tools/assetgen/generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/file_io.h"

namespace assetgen {
namespace {

// Exactly one pointer is set. Both kinds point into the lists owned by GenerateAll, so those lists
// must stay unchanged until the threads are joined.
struct Job {
    const TextureAsset* texture = nullptr;
    const SoundAsset* sound = nullptr;
};

std::mutex g_reportMutex;

bool Fail(const std::string& path, const char* what) {
    std::lock_guard<std::mutex> lock(g_reportMutex);
    std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), what);
    return false;
}

bool MakeTexture(const TextureAsset& t, const std::string& runDir) {
    const Image img = t.make();
    if (img.Width() != t.width || img.Height() != t.height) return Fail(t.path, "drawn at the wrong size");
    if (!WritePng(runDir + "/" + t.path, img)) return Fail(t.path, "cannot write");
    return true;
}

bool MakeSound(const SoundAsset& s, const std::string& runDir) {
    const std::vector<float> samples = s.make();
    if (samples.empty()) return Fail(s.path, "no samples");
    if (!WriteWav(runDir + "/" + s.path, samples)) return Fail(s.path, "cannot write");
    return true;
}

}  // namespace

bool GenerateAll(const std::string& runDir, int threads) {
    const TextureList textures = AllTextures();
    const SoundList sounds = AllSounds();
    std::vector<Job> jobs;
    // Music first: the longest jobs start early so that the threads finish together.
    for (const SoundAsset& s : sounds)
        if (s.music) jobs.push_back({nullptr, &s});
    for (const SoundAsset& s : sounds)
        if (!s.music) jobs.push_back({nullptr, &s});
    for (const TextureAsset& t : textures) jobs.push_back({&t, nullptr});

    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(runDir) / "Data" / "SaveData", ec);
    if (ec) return Fail(runDir + "/Data/SaveData", "cannot create");

    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // next++ hands out the old value, so no two workers get the same job. Three jobs and two
        // workers leave the counter at 5, because each worker's last claim misses.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const bool made = jobs[i].texture ? MakeTexture(*jobs[i].texture, runDir) : MakeSound(*jobs[i].sound, runDir);
            if (!made) ok = false;
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, threads); ++i) pool.emplace_back(worker);
    // The workers use the locals by reference, so the join must come before the result is read and
    // the function returns.
    for (std::thread& t : pool) t.join();
    return ok;
}

}  // namespace assetgen
