// Writes the reference picture of every scene of the pixel test: what the
// program draws today through the reference path, which draws every call
// whole. Run it under a virtual display and commit the pictures, only when a
// change of the game's look is meant:
//
//   cd build/test-release/tests/frames
//   xvfb-run -a -s "-screen 0 1920x1080x24" ./record_frames ../../../../tests/frames/reference_frames
#include <cstdio>
#include <vector>

#include "tests/frames/game_frames.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_frames OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(out);
    game_frames::Session session;
    std::string error;
    if (!session.Open(game_frames::Session::BuiltRunDir(), &error)) {
        std::fprintf(stderr, "record_frames: %s\n", error.c_str());
        return 1;
    }
    for (const game_frames::SceneInfo& info : game_frames::AllScenes()) {
        std::vector<std::uint8_t> rgba;
        if (!session.Play(info.scene, gpu::DrawPath::Reference, &error) || !session.ReadFrame(&rgba)) {
            std::fprintf(stderr, "record_frames: %s: %s\n", info.name, error.c_str());
            return 1;
        }
        const std::filesystem::path file = out / (std::string(info.name) + ".png");
        if (!game_frames::SaveFrame(file, rgba, game_frames::kFrameWidth, game_frames::kFrameHeight)) {
            std::fprintf(stderr, "record_frames: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
