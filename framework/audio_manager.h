// The audio engine and the voices it keeps alive while they play.
// (Filled in with the sound layer.)
#pragma once

class GqAudioManager {
public:
    static GqAudioManager* GetInstance() {
        static GqAudioManager instance;
        return &instance;
    }

    bool Init() { return true; }
    void Update() {}
    void StopAll() {}
    void Release() {}
};
