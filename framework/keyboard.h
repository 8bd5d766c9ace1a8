// Per-frame states of the watched keys. (Filled in with the input layer.)
#pragma once

class GqKeyboard {
public:
    static GqKeyboard* GetInstance() {
        static GqKeyboard instance;
        return &instance;
    }

    void Init() {}
    void Update() {}
    // Empties the list of watched keys (shutdown).
    void Clear() {}
};
