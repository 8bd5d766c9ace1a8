// A record of every DrawTex, DrawRect and DrawCircle call, for tests: most
// widgets and game objects are checked through what they draw, with or without
// a GPU. Off unless a test starts it.
//
//     DrawLogScope log;                 // starts an empty log, stops it at scope end
//     widget.Draw();
//     ASSERT_EQ(log.Records().size(), 3u);
//     EXPECT_EQ(log.Records()[0].texture, iconTexture.get());
#pragma once

#include <vector>

#include "framework/render_states.h"
#include "framework/sprite_shader.h"
#include "platform/gpu/gpu.h"
#include "platform/simple_math.h"

class GqTexture;

enum class DrawKind { Texture, Rect, Circle };

struct DrawRecord {
    DrawKind kind = DrawKind::Texture;
    // DrawTex's texture as passed (also an empty one, or null); the white
    // texture for shapes (null without a device).
    const GqTexture* texture = nullptr;
    Matrix world;  // the world matrix in force
    int x = 0;
    int y = 0;
    // DrawTex: width and height; DrawRect: the half extents; DrawCircle: the
    // radius in both.
    int width = 0;
    int height = 0;
    bool hasSource = false;
    SpriteRect source;
    bool colourGiven = false;
    Float4 colour;  // the colour the draw uses: the given one or the one kept
    Float2 pivot;
    bool filled = false;
    BlendMode blendMode = kBlendAlpha;
    // False when the call draws nothing by its own rule (a null texture, a
    // radius below 1).
    bool drawn = true;
    gpu::PrimitiveTopology topology = gpu::PRIMITIVE_TOPOLOGY_UNDEFINED;
    std::vector<SpriteVertex> vertices;  // as sent, before the world matrix
};

class DrawLog {
public:
    static DrawLog* GetInstance();

    void Start();  // empties the log and records from now on
    void Stop();
    bool IsRecording() const { return recording; }
    void Clear() { records.clear(); }
    const std::vector<DrawRecord>& Records() const { return records; }
    void Add(DrawRecord record);

private:
    DrawLog() = default;
    bool recording = false;
    std::vector<DrawRecord> records;
};

// Records for as long as it lives.
class DrawLogScope {
public:
    DrawLogScope() { DrawLog::GetInstance()->Start(); }
    ~DrawLogScope() { DrawLog::GetInstance()->Stop(); }
    DrawLogScope(const DrawLogScope&) = delete;
    DrawLogScope& operator=(const DrawLogScope&) = delete;

    const std::vector<DrawRecord>& Records() const { return DrawLog::GetInstance()->Records(); }
    void Clear() { DrawLog::GetInstance()->Clear(); }
};
