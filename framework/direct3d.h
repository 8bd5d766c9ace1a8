// The GPU device, its immediate context, swap chain and depth buffer.
// (Filled in with the GPU layer; until then it creates nothing.)
#pragma once

#include <string>

#include "platform/win_types.h"

class GqDirect3D {
public:
    static GqDirect3D* GetInstance() {
        static GqDirect3D instance;
        return &instance;
    }

    bool Init(platform::HWND, int, int, bool, std::string&) { return true; }
    void Release() {}

    // The main loop's clear of the back buffer and depth buffer, and present.
    void ClearFrame() {}
    void Present() {}
};
