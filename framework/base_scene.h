// The interface every scene implements. The manager calls the operations in
// the frame order of the main loop; each has an empty default.
#pragma once

class BaseScene {
public:
    virtual ~BaseScene() = default;

    virtual void Init() {}
    virtual void Release() {}
    virtual void Update() {}
    virtual void UpdateMatrix() {}
    virtual void Draw2D() {}
    virtual void DrawOverlay() {}
    // Developers' debug windows; nothing in the game calls them.
    virtual void ImGuiWindow() {}
    virtual void ImGuiDebug() {}
};
