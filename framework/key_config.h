// Bindings of the eleven game actions. (Filled in with the input layer.)
#pragma once

class KeyConfig {
public:
    static KeyConfig* GetInstance() {
        static KeyConfig instance;
        return &instance;
    }

    void Init() {}
    void Update() {}
};
