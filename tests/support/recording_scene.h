// A scene for tests: records every call into a shared log and runs an
// optional per-frame script in its Update.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/base_scene.h"

// Entries stay in call order, so scenes sharing one log show how their calls interleave.
struct SceneLog {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    int Count(const std::string& entry) const;
    void Clear() { entries.clear(); }
};

// Keeps a reference to the log and writes to it even from the destructor, so the log must outlive
// the scene.
class RecordingScene : public BaseScene {
public:
    RecordingScene(SceneLog& log, std::string name) : log(log), name(std::move(name)) {
        // The parameter `name` has been moved from by now; this->name reads the member.
        log.Add(this->name + " constructed");
    }
    ~RecordingScene() override { log.Add(name + " destroyed"); }

    void Init() override { log.Add(name + " Init"); }
    void Release() override { log.Add(name + " Release"); }
    void Update() override {
        log.Add(name + " Update");
        // Runs after the entry is logged; an empty script is skipped.
        if (onUpdate) onUpdate();
    }
    void UpdateMatrix() override { log.Add(name + " UpdateMatrix"); }
    void Draw2D() override { log.Add(name + " Draw2D"); }
    void DrawOverlay() override { log.Add(name + " DrawOverlay"); }

    std::function<void()> onUpdate;

private:
    SceneLog& log;
    std::string name;
};
