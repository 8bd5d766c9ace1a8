// Textures and sounds shared by path. (Filled in with the sound layer.)
#pragma once

class GqResourceManager {
public:
    static GqResourceManager* GetInstance() {
        static GqResourceManager instance;
        return &instance;
    }

    void ReleaseUnused() {}
};
